/*
 * Splits Rich Text Format bytes into tokens by moving one position forward through the input; each
 * token's bytes are views into the input. next() reads braces, runs of text and line ends, and
 * hands backslashes to readControl. readControl reads hex bytes, control symbols, and control
 * words with their optional signed parameter. The caller sets the code page so that double-byte
 * text keeps each lead byte with its trail byte. The caller also calls takeBinary after \bin to
 * step over raw data.
 */
#include "platform/rtf/rtf_tokenizer.h"

#include "platform/rtf/rtf_limits.h"

#include <limits>

namespace rtf {

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Only the listed code pages have lead bytes. Any other code page, including every single-byte
// one, gives false.
bool isLeadByte(int codePage, unsigned char byte) {
    switch (codePage) {
    case 932: // Shift-JIS
        return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    case 936: // GBK
    case 949: // Unified Hangul
    case 950: // Big5
        return byte >= 0x81 && byte <= 0xFE;
    case 1361: // Johab
        return (byte >= 0x84 && byte <= 0xD3) || (byte >= 0xD8 && byte <= 0xF9);
    default:
        return false;
    }
}

namespace {

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

Token Tokenizer::next() {
    const qsizetype size = m_input.size();
    while (m_pos < size) {
        const char c = m_input[m_pos];
        switch (c) {
        case '{':
            ++m_pos;
            return Token::of(Token::Kind::GroupOpen);
        case '}':
            ++m_pos;
            return Token::of(Token::Kind::GroupClose);
        case '\\': {
            Token token = readControl();
            if (token.kind != Token::Kind::End)
                return token;
            // readControl has already moved past the backslash, so the loop goes on reading what
            // follows instead of stopping.
            continue; // a lone or malformed escape: nothing to report
        }
        case '\r':
        case '\n':
            ++m_pos; // line ends in the file are not text
            continue;
        default: {
            const qsizetype start = m_pos;
            while (m_pos < size) {
                const char t = m_input[m_pos];
                if (t == '{' || t == '}' || t == '\\' || t == '\r' || t == '\n')
                    break;
                // A lead byte takes its trail byte with it even when that byte is a brace, a
                // backslash or a line end. A lead byte that is the last byte of the input stands
                // alone.
                if (isLeadByte(m_codePage, static_cast<unsigned char>(t)) && m_pos + 1 < size)
                    ++m_pos;
                ++m_pos;
            }
            Token token = Token::of(Token::Kind::Text);
            // A text run is never empty: its first byte is none of the stop characters, so the
            // inner loop advances at least once.
            token.word = m_input.sliced(start, m_pos - start);
            return token;
        }
        }
    }
    return Token{};
}

// Reads what follows a backslash. Returns an End token when the escape
// carries nothing (backslash at the end of the input, \' without digits).
Token Tokenizer::readControl() {
    const qsizetype size = m_input.size();
    ++m_pos; // the backslash
    // A backslash as the last byte of the input gives End.
    if (m_pos >= size)
        return Token{};
    const char c = m_input[m_pos];
    if (!isLetter(c)) {
        ++m_pos;
        // \' reads at most two hex digits. \'4 followed by a non-digit gives byte 4, and any digit
        // after the second one is left as text.
        if (c == '\'') {
            int value = 0;
            int digits = 0;
            while (digits < 2 && m_pos < size && hexDigitValue(m_input[m_pos]) >= 0) {
                value = value * 16 + hexDigitValue(m_input[m_pos]);
                ++m_pos;
                ++digits;
            }
            if (digits == 0)
                return Token{};
            Token token = Token::of(Token::Kind::HexByte);
            token.byte = static_cast<unsigned char>(value);
            return token;
        }
        Token token = Token::of(Token::Kind::ControlSymbol);
        // A backslash before \r or \n ends a paragraph. Both become '\n' so callers test for one
        // symbol.
        token.symbol = c == '\r' ? '\n' : c; // backslash before a line end is \par
        return token;
    }

    const qsizetype start = m_pos;
    while (m_pos < size && isLetter(m_input[m_pos]))
        ++m_pos;
    Token token = Token::of(Token::Kind::ControlWord);
    // Letters beyond maxControlWordLength are still consumed, but they are left out of the word.
    token.word =
        m_input.sliced(start, qMin<qsizetype>(m_pos - start, limits::maxControlWordLength));

    bool negative = false;
    // A '-' counts as a sign only when a digit follows it. Otherwise it is left for the next
    // token.
    if (m_pos + 1 < size && m_input[m_pos] == '-' && isDigit(m_input[m_pos + 1])) {
        negative = true;
        ++m_pos;
    }
    if (m_pos < size && isDigit(m_input[m_pos])) {
        qint64 value = 0;
        constexpr qint64 ceiling = qint64(std::numeric_limits<int>::max()) + 1;
        while (m_pos < size && isDigit(m_input[m_pos])) {
            // Capping at int max + 1 stops overflow on long runs of digits and lets -2147483648
            // come out exact. The bound below brings positive values back to int max, so
            // \fs99999999999 gives 2147483647.
            value = qMin(value * 10 + (m_input[m_pos] - '0'), ceiling);
            ++m_pos;
        }
        if (negative)
            value = -value;
        token.hasParameter = true;
        token.parameter = static_cast<int>(qBound(qint64(std::numeric_limits<int>::min()), value,
                                                  qint64(std::numeric_limits<int>::max())));
    }
    // Only one space is the delimiter, so any further spaces are read as text.
    if (m_pos < size && m_input[m_pos] == ' ')
        ++m_pos; // the delimiting space belongs to the control word
    return token;
}

QByteArrayView Tokenizer::takeBinary(qint64 count) {
    const qsizetype available = m_input.size() - m_pos;
    // A count of zero or less takes nothing, and a count beyond the rest of the input takes only
    // what remains.
    const qsizetype length = count <= 0 ? 0 : qsizetype(qMin<qint64>(count, available));
    QByteArrayView data = m_input.sliced(m_pos, length);
    m_pos += length;
    return data;
}

} // namespace rtf
