#pragma once

#include <QByteArrayView>

// Splits Rich Text Format bytes into groups, control words, control symbols,
// hexadecimal bytes and runs of text. One pass, no recursion, no copies:
// every token refers into the input.
namespace rtf {

struct Token {
    enum class Kind { End, GroupOpen, GroupClose, ControlWord, ControlSymbol, HexByte, Text };

    Kind kind = Kind::End;
    QByteArrayView word; // ControlWord: the letters; Text: the bytes
    bool hasParameter = false;
    int parameter = 0;      // ControlWord: saturated to the int range
    char symbol = 0;        // ControlSymbol: the character after the backslash
    unsigned char byte = 0; // HexByte

    static Token of(Kind kind) {
        Token token;
        token.kind = kind;
        return token;
    }
};

class Tokenizer {
public:
    explicit Tokenizer(QByteArrayView input) : m_input(input) {}

    Token next();

    // The raw bytes that follow \binN, at most what is left of the input.
    QByteArrayView takeBinary(qint64 count);

    // The code page of the text that follows. In a double-byte code page a
    // lead byte and the byte after it are one character, even when that
    // byte is a brace or a backslash.
    void setCodePage(int codePage) { m_codePage = codePage; }

private:
    Token readControl();

    QByteArrayView m_input;
    qsizetype m_pos = 0;
    int m_codePage = 0;
};

// Whether the byte starts a two-byte character in the code page.
bool isLeadByte(int codePage, unsigned char byte);

// The value of a hexadecimal digit (either case), or -1 for any other
// character: the digits of \'hh and of picture data.
int hexDigitValue(char c);

} // namespace rtf
