#include "platform/rtf/rtf_writer.h"

#include "platform/rtf/rich_text_images.h"
#include "platform/rtf/rich_text_indents.h"
#include "platform/rtf/rich_text_units.h"
#include "platform/rtf/rtf_code_page.h"

#include <QBuffer>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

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
        if (c < 0x20)
            continue;
        if (c < 0x80) {
            out += char(c);
            continue;
        }
        const int byte = rtf::cp1252Byte(c);
        if (byte >= 0) {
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

QString romanNumeral(int value) {
    static const std::pair<int, const char*> digits[] = {
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
        {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
    QString roman;
    for (const auto& [amount, letters] : digits) {
        for (; value >= amount; value -= amount)
            roman += QLatin1String(letters);
    }
    return roman;
}

QString letters(int value) {
    QString text;
    for (; value > 0; value = (value - 1) / 26)
        text.prepend(QChar(u'a' + (value - 1) % 26));
    return text;
}

// The number of a list item as text for readers without list support. It is
// counted while writing rather than asked of the list, which would cost
// time in proportion to the list's length for every item.
QString itemLabel(QTextListFormat::Style style, int number) {
    switch (style) {
    case QTextListFormat::ListLowerAlpha:
        return letters(number) + u'.';
    case QTextListFormat::ListUpperAlpha:
        return letters(number).toUpper() + u'.';
    case QTextListFormat::ListLowerRoman:
        return romanNumeral(qMin(number, 3999)) + u'.';
    case QTextListFormat::ListUpperRoman:
        return romanNumeral(qMin(number, 3999)).toUpper() + u'.';
    default:
        return QString::number(number) + u'.';
    }
}

int halfPoints(double points) {
    return qBound(2, int(std::lround(points * 2)), 3276);
}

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
    void writeBlock(const QTextBlock& block);
    void writeParagraphFormat(const QTextBlock& block);
    void writeListMarker(const QTextBlock& block);
    void writeCharacterFormat(const QTextCharFormat& format);
    void writeFragment(const QTextFragment& fragment);
    void writePicture(const QTextImageFormat& format);

    const QTextDocument& m_document;
    QByteArray m_out;
    QStringList m_fonts;
    QHash<QString, int> m_fontIndexes;
    QList<QColor> m_colors; // index 0 is "automatic", written as an empty entry
    QHash<QRgb, int> m_colorIndexes;
    QHash<const QTextList*, int> m_itemNumbers; // items of each list written so far
    int m_symbolFont = -1;
};

QString Writer::familyOf(const QTextCharFormat& format) const {
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        return families.first();
    return m_document.defaultFont().family();
}

double Writer::pointSizeOf(const QTextCharFormat& format) const {
    if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0)
        return format.fontPointSize();
    const double fallback = m_document.defaultFont().pointSizeF();
    return fallback > 0 ? fallback : 10.0;
}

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
    m_colors.append(QColor());
    bool bullets = false;
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
        fontIndex(block.charFormat());
        if (const QTextList* list = block.textList()) {
            const auto style = list->format().style();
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
    m_out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033\r\n{\\fonttbl";
    for (qsizetype i = 0; i < m_fonts.size(); ++i) {
        m_out += "{\\f" + number(i) + "\\fnil\\fcharset" + (i == m_symbolFont ? "2 " : "0 ");
        appendEscaped(m_out, m_fonts.at(i));
        m_out += ";}";
    }
    m_out += "}\r\n{\\colortbl ;";
    for (qsizetype i = 1; i < m_colors.size(); ++i) {
        const QColor& color = m_colors.at(i);
        m_out += "\\red" + number(color.red()) + "\\green" + number(color.green()) + "\\blue" +
                 number(color.blue()) + ';';
    }
    m_out += "}\r\n{\\*\\generator Velloran;}\\viewkind4\\uc1\r\n";
}

void Writer::writeParagraphFormat(const QTextBlock& block) {
    const QTextBlockFormat format = block.blockFormat();
    m_out += "\\pard";
    if (format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        m_out += "\\pagebb";
    const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
    if (alignment & Qt::AlignHCenter)
        m_out += "\\qc";
    else if (alignment & Qt::AlignJustify)
        m_out += "\\qj";
    else if (alignment & (Qt::AlignRight | Qt::AlignTrailing))
        m_out += "\\qr";
    else
        m_out += "\\ql";
    const richtext::Indents indents = richtext::blockIndents(block);
    if (indents.firstLineTwips != 0)
        m_out += "\\fi" + number(indents.firstLineTwips);
    if (indents.leftTwips != 0)
        m_out += "\\li" + number(indents.leftTwips);
    if (indents.rightTwips != 0)
        m_out += "\\ri" + number(indents.rightTwips);
    if (const int before = richtext::pixelsToTwips(format.topMargin()); before > 0)
        m_out += "\\sb" + number(before);
    if (const int after = richtext::pixelsToTwips(format.bottomMargin()); after > 0)
        m_out += "\\sa" + number(after);
    for (const QTextOption::Tab& tab : format.tabPositions()) {
        if (tab.type == QTextOption::RightTab)
            m_out += "\\tqr";
        else if (tab.type == QTextOption::CenterTab)
            m_out += "\\tqc";
        else if (tab.type == QTextOption::DelimiterTab)
            m_out += "\\tqdec";
        m_out += "\\tx" + number(richtext::pixelsToTwips(tab.position));
    }
}

// The bullet or number as text for readers without list support ({\pntext})
// and the numbering definition for those with it ({\*\pn}), as WordPad does.
void Writer::writeListMarker(const QTextBlock& block) {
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
    if (!numbering) {
        const QByteArray symbol = "\\f" + number(m_symbolFont);
        m_out += "{\\pntext" + symbol + size + "\\'b7\\tab}";
        m_out += "{\\*\\pn\\pnlvlblt\\pnf" + number(m_symbolFont) + "\\pnindent0{\\pntxtb\\'b7}}";
        return;
    }
    const QByteArray font = "\\f" + number(fontIndex(chars));
    m_out += "{\\pntext" + font + size + ' ';
    appendEscaped(m_out, itemLabel(list->format().style(), ++m_itemNumbers[list]));
    m_out += "\\tab}";
    m_out += "{\\*\\pn\\pnlvlbody\\pnf" + number(fontIndex(chars)) + "\\pnindent0\\pnstart1";
    m_out += numbering;
    m_out += "{\\pntxta .}}";
}

void Writer::writeCharacterFormat(const QTextCharFormat& format) {
    m_out += "\\f" + number(fontIndex(format)) + "\\fs" + number(halfPoints(pointSizeOf(format)));
    if (format.fontWeight() >= QFont::DemiBold)
        m_out += "\\b";
    if (format.fontItalic())
        m_out += "\\i";
    QTextCharFormat::UnderlineStyle underline = format.underlineStyle();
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
    const QImage image = richtext::imageResource(m_document, format.name());
    if (image.isNull())
        return;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return;
    const double width = format.width() > 0 ? format.width() : image.width();
    const double height = format.height() > 0 ? format.height() : image.height();
    m_out += "{\\pict\\pngblip\\picw" + number(image.width()) + "\\pich" + number(image.height()) +
             "\\picwgoal" + number(richtext::pixelsToTwips(width)) + "\\pichgoal" +
             number(richtext::pixelsToTwips(height)) + "\r\n";
    const QByteArray hex = png.toHex();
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
        for (qsizetype i = 0; i < fragment.length(); ++i)
            writePicture(image);
        return;
    }
    m_out += '{';
    writeCharacterFormat(format);
    m_out += ' ';
    appendEscaped(m_out, fragment.text());
    m_out += '}';
}

void Writer::writeBlock(const QTextBlock& block) {
    writeParagraphFormat(block);
    const QTextCharFormat mark = block.charFormat();
    m_out +=
        "\\plain\\f" + number(fontIndex(mark)) + "\\fs" + number(halfPoints(pointSizeOf(mark)));
    writeListMarker(block);
    for (auto it = block.begin(); !it.atEnd(); ++it)
        writeFragment(it.fragment());
    m_out += "\\par\r\n";
}

QByteArray Writer::write() {
    collectTables();
    QByteArray body;
    std::swap(m_out, body);
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next())
        writeBlock(block);
    std::swap(m_out, body);
    writeHeader(); // after the body, which may still add fonts and colours
    m_out += body;
    m_out += "}\r\n";
    return m_out;
}

} // namespace

QByteArray RtfWriter::write(const QTextDocument& document) {
    return Writer(document).write();
}
