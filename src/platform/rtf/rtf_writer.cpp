/*
 * Writes a QTextDocument as Rich Text Format bytes. The Writer first walks every block to number
 * fonts and colours in order of first use. It then writes the body into a separate buffer, walking
 * frames, tables and blocks recursively and adding any further fonts, colours and lists it meets.
 * Only after that does it write the header tables, which go before the body because the body can
 * extend them. Paragraphs carry their formats and list markers, text fragments each become one
 * group with their character format, and pictures become hex-encoded PNG data.
 */
#include "platform/rtf/rtf_writer.h"

#include "platform/rtf/rich_text_images.h"
#include "platform/rtf/rich_text_indents.h"
#include "platform/rtf/rich_text_lists.h"
#include "platform/rtf/rich_text_paragraph_lines.h"
#include "platform/rtf/rich_text_units.h"
#include "platform/rtf/rtf_code_page.h"

#include <QBuffer>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>

#include <cmath>

namespace {

// Writes \uN the way the format wants it: a signed 16-bit number.
void appendUnicodeEscape(QByteArray& out, char16_t unit) {
    const int value = unit > 0x7FFF ? int(unit) - 0x10000 : int(unit);
    out += "\\u" + QByteArray::number(value) + '?';
}

void appendEscaped(QByteArray& out, QStringView text) {
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        switch (c) {
        case u'\\':
            out += "\\\\";
            continue;
        case u'{':
            out += "\\{";
            continue;
        case u'}':
            out += "\\}";
            continue;
        case u'\t':
            out += "\\tab ";
            continue;
        case 0x2028:
            out += "\\line ";
            continue;
        case 0x00A0:
            out += "\\~";
            continue;
        case 0x00AD:
            out += "\\-";
            continue;
        case 0x2011:
            out += "\\_";
            continue;
        case 0xFFFC:
            continue; // a picture placeholder outside a picture carries nothing
        default:
            break;
        }
        // Control characters below space that were not handled above, a line feed for example, are
        // dropped.
        if (c < 0x20)
            continue;
        if (c < 0x80) {
            out += char(c);
            continue;
        }
        const int byte = rtf::cp1252Byte(c);
        if (byte >= 0) {
            // The high nibble is written first, then the low one. Byte 0xE9 is written as \'e9.
            static const char hex[] = "0123456789abcdef";
            out += "\\'";
            out += hex[byte >> 4];
            out += hex[byte & 15];
        } else {
            appendUnicodeEscape(out, c);
        }
    }
}

QByteArray number(qint64 value) {
    return QByteArray::number(value);
}

// Rounds to half-points and clamps the result into 2..3276. 10.5 pt gives 21, and 0.4 pt rounds to
// 1 and is raised to 2.
int halfPoints(double points) {
    return qBound(2, int(std::lround(points * 2)), 3276);
}

// Holds the state of one write. Fonts, colours and lists are numbered as they are first met and
// looked up by hash, and m_out collects the output. RtfWriter::write builds a new Writer for each
// call.
class Writer {
public:
    explicit Writer(const QTextDocument& document) : m_document(document) {}
    QByteArray write();

private:
    void collectTables();
    int fontIndex(const QTextCharFormat& format);
    int colorIndex(const QColor& color);
    QString familyOf(const QTextCharFormat& format) const;
    double pointSizeOf(const QTextCharFormat& format) const;

    void writeHeader();
    void writeListTables();
    void writeFrame(const QTextFrame& frame, int level);
    void writeCellContent(const QTextTableCell& cell, int level);
    void writeTable(const QTextTable& table, int level);
    void writeRowDefinition(const QTextTable& table, int row);
    void writeBlock(const QTextBlock& block, int level, const char* endMark);
    void writeParagraphFormat(const QTextBlock& block, int level);
    void writeLine(const char* side, const richtext::ParagraphLine& line);
    void writeListMarker(const QTextBlock& block);
    void writeCharacterFormat(const QTextCharFormat& format);
    void writeFragment(const QTextFragment& fragment);
    void writePicture(const QTextImageFormat& format);

    const QTextDocument& m_document;
    QByteArray m_out;
    // m_fonts gives the family for each index, and m_fontIndexes gives the index for each family.
    // fontIndex keeps the two in step.
    QStringList m_fonts;
    QHash<QString, int> m_fontIndexes;
    QList<QColor> m_colors; // index 0 is "automatic", written as an empty entry
    QHash<QRgb, int> m_colorIndexes;
    QHash<const QTextList*, int> m_itemNumbers; // items of each list written so far
    QList<const QTextList*> m_lists;            // numbered \ls 1, 2 ... in order of use
    // The index of the Symbol font in m_fonts, or -1 when collectTables found no disc, circle or
    // square list.
    int m_symbolFont = -1;
};

// Uses the format's first family, or else the document's default family, so fragments without a
// font of their own share the default's entry in the table.
QString Writer::familyOf(const QTextCharFormat& format) const {
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        return families.first();
    return m_document.defaultFont().family();
}

// Falls back to the document's default size when the format sets no positive size. It falls back
// to 10 points when the default has no point size either, since a pixel-sized QFont reports -1.
double Writer::pointSizeOf(const QTextCharFormat& format) const {
    if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0)
        return format.fontPointSize();
    const double fallback = m_document.defaultFont().pointSizeF();
    return fallback > 0 ? fallback : 10.0;
}

// Families are matched as exact strings, and a new family is appended, so indexes follow first
// use. Fonts A, B, A give indexes 0, 1, 0.
int Writer::fontIndex(const QTextCharFormat& format) {
    const QString family = familyOf(format);
    const auto found = m_fontIndexes.constFind(family);
    if (found != m_fontIndexes.constEnd())
        return *found;
    const int index = int(m_fonts.size());
    m_fonts.append(family);
    m_fontIndexes.insert(family, index);
    return index;
}

// Colours are keyed by their QRgb value. Index 0 is the automatic entry that collectTables adds
// first, so the first real colour gets index 1.
int Writer::colorIndex(const QColor& color) {
    const QRgb rgb = color.rgb();
    const auto found = m_colorIndexes.constFind(rgb);
    if (found != m_colorIndexes.constEnd())
        return *found;
    const int index = int(m_colors.size());
    m_colors.append(QColor(rgb));
    m_colorIndexes.insert(rgb, index);
    return index;
}

// Fonts and colours are numbered in the order of first use, so that a
// document read back writes the same tables.
void Writer::collectTables() {
    // Entry 0 is automatic. writeHeader writes it as the empty entry before the first ';'.
    m_colors.append(QColor());
    bool bullets = false;
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
        // The block's own character format is registered as well, because writeBlock writes it
        // before the fragments.
        fontIndex(block.charFormat());
        if (const QTextList* list = block.textList()) {
            const auto style = list->format().style();
            // Only disc, circle and square lists set the flag that adds the Symbol font.
            bullets = bullets || style == QTextListFormat::ListDisc ||
                      style == QTextListFormat::ListCircle || style == QTextListFormat::ListSquare;
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            fontIndex(format);
            if (format.hasProperty(QTextFormat::ForegroundBrush) &&
                format.foreground().style() != Qt::NoBrush)
                colorIndex(format.foreground().color());
            if (format.hasProperty(QTextFormat::BackgroundBrush) &&
                format.background().style() != Qt::NoBrush)
                colorIndex(format.background().color());
        }
    }
    if (bullets)
        m_symbolFont = fontIndex([] {
            QTextCharFormat symbol;
            symbol.setFontFamilies({QStringLiteral("Symbol")});
            return symbol;
        }());
}

void Writer::writeHeader() {
    // Every font is declared \fnil with charset 0, except the Symbol font, which gets charset 2.
    // \deff0 makes the first font collected the default.
    m_out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033\r\n{\\fonttbl";
    for (qsizetype i = 0; i < m_fonts.size(); ++i) {
        m_out += "{\\f" + number(i) + "\\fnil\\fcharset" + (i == m_symbolFont ? "2 " : "0 ");
        appendEscaped(m_out, m_fonts.at(i));
        m_out += ";}";
    }
    m_out += "}\r\n{\\colortbl ;";
    // The loop starts at 1 because the ';' written just before stands for entry 0.
    for (qsizetype i = 1; i < m_colors.size(); ++i) {
        const QColor& color = m_colors.at(i);
        m_out += "\\red" + number(color.red()) + "\\green" + number(color.green()) + "\\blue" +
                 number(color.blue()) + ';';
    }
    m_out += "}\r\n";
    writeListTables();
    m_out += "{\\*\\generator Velloran;}\\viewkind4\\uc1\r\n";
}

// Each list of the document as a list of nine levels in its style, so that
// readers keep its level (\ilvl) and go on counting across other lists.
void Writer::writeListTables() {
    // writeHeader calls this after the body has filled m_lists. When the document has no lists, no
    // list tables are written.
    if (m_lists.isEmpty())
        return;
    m_out += "{\\*\\listtable";
    for (qsizetype i = 0; i < m_lists.size(); ++i) {
        const QTextListFormat::Style style = m_lists.at(i)->format().style();
        int numberFormat = 23; // a bullet
        switch (style) {
        case QTextListFormat::ListDecimal:
            numberFormat = 0;
            break;
        case QTextListFormat::ListUpperRoman:
            numberFormat = 1;
            break;
        case QTextListFormat::ListLowerRoman:
            numberFormat = 2;
            break;
        case QTextListFormat::ListUpperAlpha:
            numberFormat = 3;
            break;
        case QTextListFormat::ListLowerAlpha:
            numberFormat = 4;
            break;
        default:
            break;
        }
        // List i gets \listid i + 1 and \ls i + 1. This matches the index + 1 that
        // writeParagraphFormat writes from m_lists.
        const QByteArray id = number(i + 1);
        m_out += "\r\n{\\list\\listtemplateid" + id;
        for (int level = 0; level < 9; ++level) {
            m_out += "{\\listlevel\\levelnfc" + number(numberFormat) + "\\levelnfcn" +
                     number(numberFormat) + "\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat1";
            // Bullet levels get a one-character level text with no number. Numbered levels get the
            // level's number placeholder (\'0N, with N the level) followed by a full stop, and
            // \levelnumbers points at the placeholder.
            if (numberFormat == 23)
                m_out += "{\\leveltext\\'01\\u8226 ?;}{\\levelnumbers;}";
            else
                m_out += "{\\leveltext\\'02\\'0" + number(level) + ".;}{\\levelnumbers\\'01;}";
            // Each level hangs by 360 twips and indents 720 twips more than the one before: level
            // 0 sits at 720 and level 8 at 6480.
            m_out += "\\fi-360\\li" + number(720 * (level + 1)) + '}';
        }
        m_out += "{\\listname ;}\\listid" + id + '}';
    }
    m_out += "}\r\n{\\*\\listoverridetable";
    for (qsizetype i = 0; i < m_lists.size(); ++i) {
        const QByteArray id = number(i + 1);
        m_out += "{\\listoverride\\listid" + id + "\\listoverridecount0\\ls" + id + '}';
    }
    m_out += "}\r\n";
}

// Writes nothing when the line has no style. Double, dotted and dashed lines get their own words,
// and any other style is written as a single line. The width is at least 1 twip, and a colour is
// added to the colour table when it is new.
void Writer::writeLine(const char* side, const richtext::ParagraphLine& line) {
    if (line.style == richtext::LineStyle::None)
        return;
    m_out += side;
    switch (line.style) {
    case richtext::LineStyle::Double:
        m_out += "\\brdrdb";
        break;
    case richtext::LineStyle::Dotted:
        m_out += "\\brdrdot";
        break;
    case richtext::LineStyle::Dashed:
        m_out += "\\brdrdash";
        break;
    default:
        m_out += "\\brdrs";
        break;
    }
    m_out += "\\brdrw" + number(qMax(1, line.widthTwips));
    if (line.spaceTwips > 0)
        m_out += "\\brsp" + number(line.spaceTwips);
    if (line.color.isValid())
        m_out += "\\brdrcf" + number(colorIndex(line.color));
}

void Writer::writeParagraphFormat(const QTextBlock& block, int level) {
    const QTextBlockFormat format = block.blockFormat();
    // \pard resets paragraph formatting, so each paragraph states all of its formatting again.
    m_out += "\\pard";
    // level is the table nesting depth: 0 outside tables, \intbl from 1, and \itapN added from 2
    // on.
    if (level > 0) {
        m_out += "\\intbl";
        if (level > 1)
            m_out += "\\itap" + number(level);
    }
    if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        m_out += "\\pagebb";
    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    // Centre is tested first, then justify, then right. Any other alignment, left included, writes
    // \ql.
    if (alignment & Qt::AlignHCenter)
        m_out += "\\qc";
    else if (alignment & Qt::AlignJustify)
        m_out += "\\qj";
    else if (alignment & (Qt::AlignRight | Qt::AlignTrailing))
        m_out += "\\qr";
    else
        m_out += "\\ql";
    // Zero indents are left out because \pard has already reset them to zero.
    const richtext::Indents indents = richtext::blockIndents(block);
    if (indents.firstLineTwips != 0)
        m_out += "\\fi" + number(indents.firstLineTwips);
    if (indents.leftTwips != 0)
        m_out += "\\li" + number(indents.leftTwips);
    if (indents.rightTwips != 0)
        m_out += "\\ri" + number(indents.rightTwips);
    // Margins are converted from pixels to twips and written only when positive.
    if (const int before = richtext::pixelsToTwips(format.topMargin()); before > 0)
        m_out += "\\sb" + number(before);
    if (const int after = richtext::pixelsToTwips(format.bottomMargin()); after > 0)
        m_out += "\\sa" + number(after);
    // Leaders pair with tabs by their position in the list, and a tab beyond the end of the
    // leaders gets none. The leader and kind words come before \tx because they apply to the stop
    // that follows them.
    const QList<richtext::TabLeader> leaders = richtext::tabLeaders(format);
    static const char* const leaderWords[] = {"",       "\\tldot", "\\tlhyph",
                                              "\\tlul", "\\tlth",  "\\tleq"};
    const QList<QTextOption::Tab> tabs = format.tabPositions();
    for (qsizetype i = 0; i < tabs.size(); ++i) {
        const QTextOption::Tab& tab = tabs.at(i);
        if (i < leaders.size())
            m_out += leaderWords[int(leaders.at(i))];
        // Left tabs write no kind word.
        if (tab.type == QTextOption::RightTab)
            m_out += "\\tqr";
        else if (tab.type == QTextOption::CenterTab)
            m_out += "\\tqc";
        else if (tab.type == QTextOption::DelimiterTab)
            m_out += "\\tqdec";
        m_out += "\\tx" + number(richtext::pixelsToTwips(tab.position));
    }
    static const char* const sides[] = {"\\brdrt", "\\brdrb", "\\brdrl", "\\brdrr"};
    for (const richtext::LineSide side : richtext::lineSides)
        writeLine(sides[int(side)], richtext::paragraphLine(format, side));
    if (format.hasProperty(QTextFormat::BackgroundBrush) &&
        format.background().style() != Qt::NoBrush)
        m_out += "\\cbpat" + number(colorIndex(format.background().color()));
    if (const QTextList* list = block.textList()) {
        // Lists get their \ls numbers in the order paragraphs are written. \ilvl is the list's
        // indent minus one, clamped to the nine levels 0..8.
        qsizetype index = m_lists.indexOf(list);
        if (index < 0) {
            index = m_lists.size();
            m_lists.append(list);
        }
        m_out += "\\ls" + number(index + 1) + "\\ilvl" +
                 number(qBound(0, list->format().indent() - 1, 8));
    }
}

// The bullet or number as text for readers without list support ({\pntext})
// and the numbering definition for those with it ({\*\pn}), as WordPad does.
void Writer::writeListMarker(const QTextBlock& block) {
    // Writes nothing for a paragraph that is not in a list.
    const QTextList* list = block.textList();
    if (!list)
        return;
    const QTextCharFormat chars = block.charFormat();
    const QByteArray size = "\\fs" + number(halfPoints(pointSizeOf(chars)));
    const char* numbering = nullptr;
    switch (list->format().style()) {
    case QTextListFormat::ListDecimal:
        numbering = "\\pndec";
        break;
    case QTextListFormat::ListUpperAlpha:
        numbering = "\\pnucltr";
        break;
    case QTextListFormat::ListLowerAlpha:
        numbering = "\\pnlcltr";
        break;
    case QTextListFormat::ListUpperRoman:
        numbering = "\\pnucrm";
        break;
    case QTextListFormat::ListLowerRoman:
        numbering = "\\pnlcrm";
        break;
    default:
        break;
    }
    // A bulleted list writes the bullet in the Symbol font twice: once as the label text and once
    // as the \pn bullet.
    if (!numbering) {
        const QByteArray symbol = "\\f" + number(m_symbolFont);
        m_out += "{\\pntext" + symbol + size + "\\'b7\\tab}";
        m_out += "{\\*\\pn\\pnlvlblt\\pnf" + number(m_symbolFont) + "\\pnindent0{\\pntxtb\\'b7}}";
        return;
    }
    const QByteArray font = "\\f" + number(fontIndex(chars));
    m_out += "{\\pntext" + font + size + ' ';
    // The number is counted while writing rather than asked of the list, which
    // would cost time in proportion to the list's length for every item.
    appendEscaped(m_out, richtext::listLabel(list->format().style(), ++m_itemNumbers[list]));
    m_out += "\\tab}";
    m_out += "{\\*\\pn\\pnlvlbody\\pnf" + number(fontIndex(chars)) + "\\pnindent0\\pnstart1";
    m_out += numbering;
    m_out += "{\\pntxta .}}";
}

void Writer::writeCharacterFormat(const QTextCharFormat& format) {
    // Each fragment is written in its own group, so it states its font and size explicitly.
    m_out += "\\f" + number(fontIndex(format)) + "\\fs" + number(halfPoints(pointSizeOf(format)));
    // DemiBold and anything heavier is written as bold.
    if (format.fontWeight() >= QFont::DemiBold)
        m_out += "\\b";
    if (format.fontItalic())
        m_out += "\\i";
    QTextCharFormat::UnderlineStyle underline = format.underlineStyle();
    // The underline flag set without an underline style means a single underline.
    if (underline == QTextCharFormat::NoUnderline && format.fontUnderline())
        underline = QTextCharFormat::SingleUnderline;
    switch (underline) {
    case QTextCharFormat::SingleUnderline:
        m_out += "\\ul";
        break;
    case QTextCharFormat::DashUnderline:
        m_out += "\\uldash";
        break;
    case QTextCharFormat::DotLine:
        m_out += "\\uld";
        break;
    case QTextCharFormat::DashDotLine:
        m_out += "\\uldashd";
        break;
    case QTextCharFormat::DashDotDotLine:
        m_out += "\\uldashdd";
        break;
    case QTextCharFormat::WaveUnderline:
        m_out += "\\ulwave";
        break;
    default:
        break;
    }
    if (format.fontStrikeOut())
        m_out += "\\strike";
    if (format.fontCapitalization() == QFont::AllUppercase)
        m_out += "\\caps";
    else if (format.fontCapitalization() == QFont::SmallCaps)
        m_out += "\\scaps";
    if (const double offset = format.baselineOffset(); offset != 0) {
        const int raise = int(std::lround(offset * pointSizeOf(format) * 2 / 100));
        if (raise > 0)
            m_out += "\\up" + number(raise);
        else if (raise < 0)
            m_out += "\\dn" + number(-raise);
    }
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        m_out += "\\super";
    else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        m_out += "\\sub";
    if (format.hasProperty(QTextFormat::ForegroundBrush) &&
        format.foreground().style() != Qt::NoBrush)
        m_out += "\\cf" + number(colorIndex(format.foreground().color()));
    if (format.hasProperty(QTextFormat::BackgroundBrush) &&
        format.background().style() != Qt::NoBrush)
        m_out += "\\highlight" + number(colorIndex(format.background().color()));
}

void Writer::writePicture(const QTextImageFormat& format) {
    // A missing image, or one that fails to encode as PNG, is skipped entirely, and nothing is
    // written in its place.
    const QImage image = richtext::imageResource(m_document, format.name());
    if (image.isNull())
        return;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return;
    // When the format sets no size, the display size falls back to the image's pixel size. \picw
    // and \pich carry the pixel size, and the goal words carry the display size in twips.
    const double width = format.width() > 0 ? format.width() : image.width();
    const double height = format.height() > 0 ? format.height() : image.height();
    m_out += "{\\pict\\pngblip\\picw" + number(image.width()) + "\\pich" + number(image.height()) +
             "\\picwgoal" + number(richtext::pixelsToTwips(width)) + "\\pichgoal" +
             number(richtext::pixelsToTwips(height)) + "\r\n";
    const QByteArray hex = png.toHex();
    // The hex data is split into lines of 128 characters, each holding 64 bytes.
    for (qsizetype at = 0; at < hex.size(); at += 128) {
        m_out += hex.mid(at, 128);
        m_out += "\r\n";
    }
    m_out += '}';
}

void Writer::writeFragment(const QTextFragment& fragment) {
    const QTextCharFormat format = fragment.charFormat();
    if (format.isImageFormat()) {
        const QTextImageFormat image = format.toImageFormat();
        // An image fragment holds one placeholder character per picture, so a fragment of length 2
        // writes the picture twice.
        for (qsizetype i = 0; i < fragment.length(); ++i)
            writePicture(image);
        return;
    }
    // Each run is written as its own group so that its character formatting ends with it.
    m_out += '{';
    writeCharacterFormat(format);
    m_out += ' ';
    appendEscaped(m_out, fragment.text());
    m_out += '}';
}

void Writer::writeBlock(const QTextBlock& block, int level, const char* endMark) {
    writeParagraphFormat(block, level);
    const QTextCharFormat mark = block.charFormat();
    // \plain and the block's character format set the formatting for the list marker and the
    // paragraph mark.
    m_out +=
        "\\plain\\f" + number(fontIndex(mark)) + "\\fs" + number(halfPoints(pointSizeOf(mark)));
    writeListMarker(block);
    for (auto it = block.begin(); !it.atEnd(); ++it)
        writeFragment(it.fragment());
    // endMark is \par, or the cell mark when this is a cell's last paragraph.
    m_out += endMark;
    m_out += "\r\n";
}

void Writer::writeFrame(const QTextFrame& frame, int level) {
    for (auto it = frame.begin(); !it.atEnd(); ++it) {
        if (const QTextFrame* child = it.currentFrame()) {
            // A table goes one nesting level deeper. Any other frame is written in place at the
            // same level.
            if (const auto* table = qobject_cast<const QTextTable*>(child))
                writeTable(*table, level + 1);
            else
                writeFrame(*child, level);
        } else {
            writeBlock(it.currentBlock(), level, "\\par");
        }
    }
}

// The blocks and tables of a cell; its last paragraph ends with the cell mark.
void Writer::writeCellContent(const QTextTableCell& cell, int level) {
    // Cells of nested tables end with \nestcell instead of \cell.
    const char* cellMark = level > 1 ? "\\nestcell" : "\\cell";
    for (auto it = cell.begin(); !it.atEnd(); ++it) {
        if (const QTextFrame* child = it.currentFrame()) {
            if (const auto* table = qobject_cast<const QTextTable*>(child))
                writeTable(*table, level + 1);
            else
                writeFrame(*child, level);
            continue;
        }
        auto next = it;
        ++next;
        // The iterator is copied and advanced to find out whether this block is the cell's last
        // item, which is the only one that gets the cell mark.
        writeBlock(it.currentBlock(), level, next.atEnd() ? cellMark : "\\par");
    }
}

// Rows as Word and LibreOffice write them: the row's definition, then each
// cell's paragraphs; cells merged into another are written empty and marked
// merged. Nested tables carry their definition after their cells.
void Writer::writeTable(const QTextTable& table, int level) {
    for (int row = 0; row < table.rows(); ++row) {
        // Top-level rows write their definition before their cells.
        if (level == 1)
            writeRowDefinition(table, row);
        for (int column = 0; column < table.columns(); ++column) {
            const QTextTableCell cell = table.cellAt(row, column);
            // cellAt returns the spanning cell, whose row and column are its top-left position,
            // and content is written only there. A cell spanning columns 1 and 2 is written at
            // column 1, and column 2 gets an empty cell mark.
            if (cell.row() == row && cell.column() == column) {
                writeCellContent(cell, level);
                continue;
            }
            m_out += "\\pard\\intbl";
            if (level > 1)
                m_out += "\\itap" + number(level);
            m_out += level > 1 ? "\\nestcell\r\n" : "\\cell\r\n";
        }
        if (level == 1) {
            m_out += "\\row\r\n";
        } else {
            m_out += "{\\*\\nesttableprops";
            writeRowDefinition(table, row);
            m_out += "\\nestrow}{\\nonesttables\\par}\r\n";
        }
    }
}

void Writer::writeRowDefinition(const QTextTable& table, int row) {
    const QTextTableFormat format = table.format();
    const QList<QTextLength> widths = format.columnWidthConstraints();
    const int columns = table.columns();
    const QTextTableCellFormat first = table.cellAt(row, 0).format().toTableCellFormat();
    // \trgaph is taken from the left padding of the row's first cell.
    const int gap = richtext::pixelsToTwips(first.leftPadding());
    const int left = richtext::pixelsToTwips(format.leftMargin());
    m_out += "\\trowd\\trgaph" + number(gap) + "\\trleft" + number(left);
    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    if (alignment & Qt::AlignHCenter)
        m_out += "\\trqc";
    else if (alignment & Qt::AlignRight)
        m_out += "\\trqr";
    // Columns without a fixed width share the width of a printed page's text.
    constexpr int textWidth = 9638;
    // right adds up the cell widths starting from \trleft, so each \cellx is an absolute right
    // edge.
    int right = left;
    for (int column = 0; column < columns; ++column) {
        const QTextTableCell cell = table.cellAt(row, column);
        const QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
        // Within a span, the cell's own column or row writes the first-of-merge word, and each
        // covered position writes the continued word.
        if (cell.columnSpan() > 1)
            m_out += cell.column() == column ? "\\clmgf" : "\\clmrg";
        if (cell.rowSpan() > 1)
            m_out += cell.row() == row ? "\\clvmgf" : "\\clvmrg";
        if (cellFormat.verticalAlignment() == QTextCharFormat::AlignMiddle)
            m_out += "\\clvertalc";
        else if (cellFormat.verticalAlignment() == QTextCharFormat::AlignBottom)
            m_out += "\\clvertalb";
        const auto side = [&](const char* word, double width, QTextFrameFormat::BorderStyle style,
                              const QBrush& brush) {
            if (width <= 0 || style == QTextFrameFormat::BorderStyle_None)
                return;
            richtext::ParagraphLine line;
            line.style =
                style == QTextFrameFormat::BorderStyle_Double   ? richtext::LineStyle::Double
                : style == QTextFrameFormat::BorderStyle_Dotted ? richtext::LineStyle::Dotted
                : style == QTextFrameFormat::BorderStyle_Dashed ? richtext::LineStyle::Dashed
                                                                : richtext::LineStyle::Single;
            line.widthTwips = richtext::pixelsToTwips(width);
            if (brush.style() != Qt::NoBrush)
                line.color = brush.color();
            writeLine(word, line);
        };
        side("\\clbrdrt", cellFormat.topBorder(), cellFormat.topBorderStyle(),
             cellFormat.topBorderBrush());
        side("\\clbrdrl", cellFormat.leftBorder(), cellFormat.leftBorderStyle(),
             cellFormat.leftBorderBrush());
        side("\\clbrdrb", cellFormat.bottomBorder(), cellFormat.bottomBorderStyle(),
             cellFormat.bottomBorderBrush());
        side("\\clbrdrr", cellFormat.rightBorder(), cellFormat.rightBorderStyle(),
             cellFormat.rightBorderBrush());
        if (cellFormat.hasProperty(QTextFormat::BackgroundBrush) &&
            cellFormat.background().style() != Qt::NoBrush)
            m_out += "\\clcbpat" + number(colorIndex(cellFormat.background().color()));
        // A column beyond the width constraints gets a variable width. Three variable columns with
        // \trleft0 end at 3212, 6424 and 9636, and a 50% column adds 4819.
        const QTextLength width = column < widths.size() ? widths.at(column) : QTextLength();
        if (width.type() == QTextLength::FixedLength)
            right += richtext::pixelsToTwips(width.rawValue());
        else if (width.type() == QTextLength::PercentageLength)
            right += int(textWidth * width.rawValue() / 100);
        else
            right += textWidth / columns;
        m_out += "\\cellx" + number(right);
    }
    m_out += "\r\n";
}

QByteArray Writer::write() {
    collectTables();
    QByteArray body;
    // Swapping sends the body into its own buffer, so the header written after it can still go
    // before it.
    std::swap(m_out, body);
    writeFrame(*m_document.rootFrame(), 0);
    std::swap(m_out, body);
    writeHeader(); // after the body, which may still add fonts and colours
    m_out += body;
    // Closes the group that "{\rtf1" opened.
    m_out += "}\r\n";
    return m_out;
}

} // namespace

// A new Writer is built for each call, so no tables carry over from one document to the next.
QByteArray RtfWriter::write(const QTextDocument& document) {
    return Writer(document).write();
}
