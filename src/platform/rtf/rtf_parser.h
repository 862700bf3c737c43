#pragma once

#include "platform/rtf/rtf_border_reader.h"
#include "platform/rtf/rtf_code_page.h"
#include "platform/rtf/rtf_control_words.h"
#include "platform/rtf/rtf_document_builder.h"
#include "platform/rtf/rtf_picture.h"
#include "platform/rtf/rtf_regions.h"
#include "platform/rtf/rtf_shape_reader.h"
#include "platform/rtf/rtf_state.h"
#include "platform/rtf/rtf_tables.h"
#include "platform/rtf/rtf_tokenizer.h"

#include <QByteArray>

#include <vector>

class QTextDocument;

// Walks the tokens of a Rich Text Format document once, keeping the group
// state on an explicit stack, and hands text, pictures, paragraph and table
// marks to the document builder. Group depth is capped: braces nested
// deeper are counted and their content read as part of the deepest kept
// group. A pass reads either the body or one page header or footer (that of
// the first section); the tables of the document's head (fonts, colours,
// lists, styles) are read by every pass.
namespace rtf {

class Parser {
public:
    Parser(QByteArrayView input, DocumentBuilder& builder, Tables& tables,
           Region region = Region::Body);
    void run();

private:
    GroupState& top() { return m_stack.back(); }
    Destination destination() const { return m_stack.back().destination; }

    void openGroup();
    void closeGroup();
    void controlWord(const Token& token);
    void controlSymbol(char symbol);
    void text(QByteArrayView bytes);
    void byte(unsigned char value);
    void flushBytes();
    void appendCharacters(QStringView characters);
    void appendUnicode(int value);

    bool destinationWord(Word word, bool starred);
    bool documentWord(Word word, const Token& token);
    bool regionWord(Word word);
    void styleWord(Word word, bool hasParameter, int parameter);
    bool borderWord(Word word, int parameter);
    bool shapeWord(Word word);
    bool rowWord(Word word, int parameter);
    void applyStyle(int number);
    void syncTable();
    bool characterWord(Word word, bool hasParameter, int parameter);
    bool paragraphWord(Word word, bool hasParameter, int parameter);
    void specialWord(Word word);
    void tableWord(Word word, int parameter);
    void pictureWord(Word word, int parameter);
    void numberingWord(Word word, int parameter);
    void binary(int length);

    void finishFontEntry();
    void finishPicture();
    void insertPicture(const Picture& picture);
    void finishGroup(const GroupState& closed);

    Tokenizer m_tokens;
    Tables& m_tables;
    DocumentBuilder& m_builder;
    CodePageDecoder m_decoder;
    RegionPass m_pass;

    std::vector<GroupState> m_stack;
    GroupState m_lastState; // of the root group once it has closed
    int m_overflowDepth = 0;
    bool m_started = false;
    bool m_finished = false;
    bool m_starPending = false;
    int m_skipCharacters = 0; // fallback characters after \uN still to skip
    QByteArray m_pendingBytes;
    bool m_afterCarriageReturn = false; // the last token was \'0d
    int m_footnotes = 0;

    BorderReader m_borders;
    ShapeReader m_shape;

    // the table row definition being read
    int m_rowLevel = 1;
    CellDefinition m_cell;

    int m_styleNumber = 0; // the style sheet entry being read

    // the font table entry being read
    int m_fontIndex = -1;
    bool m_fontNameDone = false;
    QString m_fontName;
    int m_fontCodePage = 0;

    // the colour table entry being read
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
    bool m_colorGiven = false;

    // the list table entry being read
    int m_listId = 0;
    QList<ListLevel> m_listLevels;
    ListLevel m_level;
    int m_overrideListId = 0;
    int m_overrideNumber = 0;

    Picture m_picture;
    qsizetype m_pictureBytes = 0;
    int m_pictures = 0;
};

} // namespace rtf
