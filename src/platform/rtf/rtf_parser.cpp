#include "platform/rtf/rtf_parser.h"

#include "platform/rtf/rich_text_units.h"
#include "platform/rtf/rtf_limits.h"

#include <QTextDocument>

#include <utility>

namespace rtf {

namespace {

bool flagValue(bool hasParameter, int parameter) {
    return !hasParameter || parameter != 0;
}

int tableIndex(int parameter) {
    return qBound(0, parameter, limits::maxTableEntries);
}

NumberStyle levelStyle(int numberFormat) {
    switch (numberFormat) {
    case 0:
        return NumberStyle::Decimal;
    case 1:
        return NumberStyle::UpperRoman;
    case 2:
        return NumberStyle::LowerRoman;
    case 3:
        return NumberStyle::UpperAlpha;
    case 4:
        return NumberStyle::LowerAlpha;
    case 23:
        return NumberStyle::Bullet;
    case 255:
        return NumberStyle::None;
    default:
        return NumberStyle::Decimal;
    }
}

} // namespace

Parser::Parser(QByteArrayView input, QTextDocument& document)
    : m_tokens(input), m_builder(document, m_tables) {}

void Parser::run() {
    while (!m_finished) {
        const Token token = m_tokens.next();
        if (token.kind == Token::Kind::End)
            break;
        if (!m_started) {
            // Whatever comes before the first group is no part of the document.
            if (token.kind == Token::Kind::GroupOpen) {
                m_started = true;
                m_stack.emplace_back();
            }
            continue;
        }
        switch (token.kind) {
        case Token::Kind::GroupOpen:
            openGroup();
            break;
        case Token::Kind::GroupClose:
            closeGroup();
            break;
        case Token::Kind::ControlWord:
            controlWord(token);
            break;
        case Token::Kind::ControlSymbol:
            controlSymbol(token.symbol);
            break;
        case Token::Kind::HexByte:
            byte(token.byte);
            break;
        case Token::Kind::Text:
            text(token.word);
            break;
        case Token::Kind::End:
            break;
        }
    }
    if (!m_started)
        return;
    if (!m_stack.empty()) {
        // The file ended inside groups; a picture cut off there is dropped.
        flushBytes();
        m_lastState = m_stack.back();
    }
    m_builder.finish(m_lastState.paragraph, m_lastState.chars);
}

void Parser::openGroup() {
    flushBytes();
    m_skipCharacters = 0;
    m_starPending = false;
    if (int(m_stack.size()) >= limits::maxGroupDepth) {
        ++m_overflowDepth;
        return;
    }
    m_stack.push_back(m_stack.back());
}

void Parser::closeGroup() {
    flushBytes();
    m_skipCharacters = 0;
    m_starPending = false;
    if (m_overflowDepth > 0) {
        --m_overflowDepth;
        return;
    }
    GroupState closed = std::move(m_stack.back());
    m_stack.pop_back();
    if (m_stack.empty()) {
        m_lastState = std::move(closed);
        m_finished = true;
        return;
    }
    finishGroup(closed);
}

// Work done when a group ends the table entry, picture or numbering
// definition it was reading. A group owns its destination when the group
// around it has another one.
void Parser::finishGroup(const GroupState& closed) {
    const Destination outer = destination();
    switch (closed.destination) {
    case Destination::FontTable:
        finishFontEntry();
        break;
    case Destination::Picture:
        if (outer != Destination::Picture)
            finishPicture();
        break;
    case Destination::ListLevel:
        if (outer == Destination::List && m_listLevels.size() < 9)
            m_listLevels.append(m_levelStyle);
        break;
    case Destination::List:
        if (outer == Destination::ListTable && int(m_tables.lists.size()) < limits::maxTableEntries)
            m_tables.lists[m_listId] = std::exchange(m_listLevels, {});
        break;
    case Destination::ListOverride:
        if (outer == Destination::ListOverrideTable &&
            int(m_tables.listOverrides.size()) < limits::maxTableEntries)
            m_tables.listOverrides[m_overrideNumber] = m_overrideListId;
        break;
    case Destination::ParagraphNumbering:
        if (outer != Destination::ParagraphNumbering)
            top().paragraph.pn = closed.paragraph.pn;
        break;
    default:
        break;
    }
}

void Parser::controlWord(const Token& token) {
    const Word word = lookupWord(token.word);
    const bool starred = std::exchange(m_starPending, false);
    if (word == Word::Binary) {
        binary(token.hasParameter ? token.parameter : 0);
        return;
    }
    if (m_skipCharacters > 0) {
        --m_skipCharacters;
        return;
    }
    const Destination current = destination();
    if (current == Destination::Skip)
        return;
    flushBytes();
    if (destinationWord(word, starred))
        return;
    if (starred) {
        // {\*\name ...}: an optional destination we do not know.
        top().destination = Destination::Skip;
        return;
    }
    const int parameter = token.parameter;
    switch (current) {
    case Destination::FontTable:
    case Destination::ColorTable:
    case Destination::List:
    case Destination::ListLevel:
    case Destination::ListOverride:
        tableWord(word, parameter);
        return;
    case Destination::Picture:
        pictureWord(word, parameter);
        return;
    case Destination::ParagraphNumbering:
        numberingWord(word, parameter);
        return;
    case Destination::Body:
        break;
    default:
        if (word != Word::Unicode && word != Word::UnicodeSkip)
            return;
    }
    switch (word) {
    case Word::Ansi:
        m_tables.documentCodePage = 1252;
        return;
    case Word::Mac:
        m_tables.documentCodePage = 10000;
        return;
    case Word::Pc:
        m_tables.documentCodePage = 437;
        return;
    case Word::Pca:
        m_tables.documentCodePage = 850;
        return;
    case Word::AnsiCodePage:
        if (token.hasParameter && parameter > 0)
            m_tables.documentCodePage = parameter;
        return;
    case Word::DefaultFont:
        m_tables.defaultFont = qMax(0, parameter);
        return;
    case Word::UnicodeSkip:
        top().unicodeSkip = qBound(0, parameter, 16);
        return;
    case Word::Unicode:
        if (token.hasParameter)
            appendUnicode(parameter);
        return;
    default:
        break;
    }
    if (characterWord(word, token.hasParameter, parameter))
        return;
    if (paragraphWord(word, token.hasParameter, parameter))
        return;
    specialWord(word);
}

bool Parser::destinationWord(Word word, bool starred) {
    GroupState& state = top();
    switch (word) {
    case Word::FontTable:
        state.destination = Destination::FontTable;
        m_fontIndex = -1;
        return true;
    case Word::ColorTable:
        state.destination = Destination::ColorTable;
        m_colorGiven = false;
        m_red = m_green = m_blue = 0;
        return true;
    case Word::Picture:
        if (state.destination != Destination::Body &&
            state.destination != Destination::ShapeInstructions)
            return false;
        state.destination = Destination::Picture;
        m_picture = Picture{};
        return true;
    case Word::ListTable:
        state.destination = Destination::ListTable;
        return true;
    case Word::List:
        if (state.destination != Destination::ListTable)
            return false;
        state.destination = Destination::List;
        m_listId = 0;
        m_listLevels.clear();
        return true;
    case Word::ListLevel:
        if (state.destination != Destination::List)
            return false;
        state.destination = Destination::ListLevel;
        m_levelStyle = NumberStyle::Decimal;
        return true;
    case Word::ListOverrideTable:
        state.destination = Destination::ListOverrideTable;
        return true;
    case Word::ListOverride:
        if (state.destination != Destination::ListOverrideTable)
            return false;
        state.destination = Destination::ListOverride;
        m_overrideListId = 0;
        m_overrideNumber = 0;
        return true;
    case Word::ParagraphNumbering:
        if (state.destination != Destination::Body)
            return false;
        state.destination = Destination::ParagraphNumbering;
        state.paragraph.pn = PnProps{};
        return true;
    case Word::ShapeInstructions:
        if (state.destination != Destination::Body)
            return false;
        state.destination = Destination::ShapeInstructions;
        return true;
    case Word::ShapeText:
        if (state.destination != Destination::ShapeInstructions)
            return false;
        state.destination = Destination::Body;
        return true;
    case Word::SkippedDestination:
        state.destination = Destination::Skip;
        return true;
    case Word::TransparentDestination:
        return true;
    default:
        Q_UNUSED(starred);
        return false;
    }
}

void Parser::tableWord(Word word, int parameter) {
    switch (word) {
    case Word::Font:
        if (destination() == Destination::FontTable) {
            finishFontEntry();
            m_fontIndex = qMax(0, parameter);
            m_fontNameDone = false;
            m_fontName.clear();
            m_fontCodePage = 0;
        }
        return;
    case Word::FontCharset:
        if (destination() == Destination::FontTable && m_fontIndex >= 0 && parameter != 1)
            m_fontCodePage = codePageForCharset(parameter, m_tables.documentCodePage);
        return;
    case Word::CodePage:
        if (destination() == Destination::FontTable && m_fontIndex >= 0 && parameter > 0)
            m_fontCodePage = parameter;
        return;
    case Word::Red:
    case Word::Green:
    case Word::Blue:
        if (destination() == Destination::ColorTable) {
            const int value = qBound(0, parameter, 255);
            (word == Word::Red ? m_red : word == Word::Green ? m_green : m_blue) = value;
            m_colorGiven = true;
        }
        return;
    case Word::ListId:
        if (destination() == Destination::List)
            m_listId = parameter;
        else if (destination() == Destination::ListOverride)
            m_overrideListId = parameter;
        return;
    case Word::LevelNumberFormat:
        if (destination() == Destination::ListLevel)
            m_levelStyle = levelStyle(parameter);
        return;
    case Word::ListOverrideNumber:
        if (destination() == Destination::ListOverride)
            m_overrideNumber = parameter;
        return;
    case Word::Unicode:
        if (destination() == Destination::FontTable && m_fontIndex >= 0 && !m_fontNameDone &&
            m_fontName.size() < 256)
            m_fontName.append(QChar(char16_t(parameter < 0 ? parameter + 65536 : parameter)));
        m_skipCharacters = top().unicodeSkip;
        return;
    case Word::UnicodeSkip:
        top().unicodeSkip = qBound(0, parameter, 16);
        return;
    default:
        return;
    }
}

void Parser::finishFontEntry() {
    if (m_fontIndex < 0)
        return;
    if (int(m_tables.fonts.size()) < limits::maxTableEntries) {
        FontEntry& entry = m_tables.fonts[m_fontIndex];
        entry.name = m_fontName.trimmed();
        entry.codePage = m_fontCodePage;
    }
    m_fontIndex = -1;
    m_fontName.clear();
}

void Parser::pictureWord(Word word, int parameter) {
    switch (word) {
    case Word::PngBlip:
        m_picture.kind = PictureKind::Png;
        return;
    case Word::JpegBlip:
        m_picture.kind = PictureKind::Jpeg;
        return;
    case Word::DibBitmap:
        m_picture.kind = PictureKind::DeviceIndependentBitmap;
        return;
    case Word::DeviceBitmap:
        m_picture.kind = PictureKind::DeviceBitmap;
        return;
    case Word::WindowsMetafile:
        m_picture.kind = PictureKind::WindowsMetafile;
        return;
    case Word::EnhancedMetafile:
        m_picture.kind = PictureKind::EnhancedMetafile;
        return;
    case Word::OtherPictureKind:
        m_picture.kind = PictureKind::Unsupported;
        return;
    case Word::PictureWidth:
        m_picture.pixelWidth = parameter;
        return;
    case Word::PictureHeight:
        m_picture.pixelHeight = parameter;
        return;
    case Word::PictureGoalWidth:
        m_picture.goalWidthTwips = parameter;
        return;
    case Word::PictureGoalHeight:
        m_picture.goalHeightTwips = parameter;
        return;
    case Word::PictureScaleX:
        m_picture.scaleX = parameter;
        return;
    case Word::PictureScaleY:
        m_picture.scaleY = parameter;
        return;
    case Word::BitmapBitsPerPixel:
        m_picture.bitsPerPixel = parameter;
        return;
    case Word::BitmapWidthBytes:
        m_picture.widthBytes = parameter;
        return;
    default:
        return;
    }
}

void Parser::finishPicture() {
    Picture picture = std::exchange(m_picture, Picture{});
    m_pictureBytes += picture.data.size();
    const Destination outer = destination();
    if ((outer != Destination::Body && outer != Destination::ShapeInstructions) ||
        top().chars.hidden || m_pictures >= limits::maxPictures)
        return;
    const QImage image = decodePicture(picture);
    if (image.isNull())
        return;
    ++m_pictures;
    m_builder.appendImage(image, displaySize(picture, image), top().chars);
}

void Parser::numberingWord(Word word, int parameter) {
    PnProps& pn = top().paragraph.pn;
    switch (word) {
    case Word::PnBullet:
        pn.bullet = true;
        pn.numbered = false;
        return;
    case Word::PnBody:
        pn.numbered = true;
        pn.bullet = false;
        return;
    case Word::PnLevel:
        pn.numbered = parameter > 0 && parameter < 10;
        return;
    case Word::PnContinue:
        pn = PnProps{};
        return;
    case Word::PnDecimal:
        pn.numberStyle = NumberStyle::Decimal;
        return;
    case Word::PnUpperAlpha:
        pn.numberStyle = NumberStyle::UpperAlpha;
        return;
    case Word::PnLowerAlpha:
        pn.numberStyle = NumberStyle::LowerAlpha;
        return;
    case Word::PnUpperRoman:
        pn.numberStyle = NumberStyle::UpperRoman;
        return;
    case Word::PnLowerRoman:
        pn.numberStyle = NumberStyle::LowerRoman;
        return;
    case Word::UnicodeSkip:
        top().unicodeSkip = qBound(0, parameter, 16);
        return;
    default:
        return;
    }
}

bool Parser::characterWord(Word word, bool hasParameter, int parameter) {
    CharProps& chars = top().chars;
    const bool on = flagValue(hasParameter, parameter);
    switch (word) {
    case Word::Plain:
        chars = CharProps{};
        return true;
    case Word::Font:
        chars.font = qMax(0, parameter);
        return true;
    case Word::FontSize:
        chars.halfPoints = hasParameter && parameter > 0 ? qBound(2, parameter, 3276) : 24;
        return true;
    case Word::Bold:
        chars.bold = on;
        return true;
    case Word::Italic:
        chars.italic = on;
        return true;
    case Word::Underline:
        chars.underline = on ? Underline::Single : Underline::None;
        return true;
    case Word::UnderlineNone:
        chars.underline = Underline::None;
        return true;
    case Word::UnderlineDotted:
        chars.underline = on ? Underline::Dotted : Underline::None;
        return true;
    case Word::UnderlineDashed:
        chars.underline = on ? Underline::Dashed : Underline::None;
        return true;
    case Word::UnderlineDashDot:
        chars.underline = on ? Underline::DashDot : Underline::None;
        return true;
    case Word::UnderlineDashDotDot:
        chars.underline = on ? Underline::DashDotDot : Underline::None;
        return true;
    case Word::UnderlineWave:
        chars.underline = on ? Underline::Wave : Underline::None;
        return true;
    case Word::Strike:
    case Word::StrikeDouble:
        chars.strike = on;
        return true;
    case Word::Foreground:
        chars.foreground = tableIndex(parameter);
        return true;
    case Word::Background:
        chars.background = tableIndex(parameter);
        return true;
    case Word::Superscript:
        chars.vertical = VerticalPosition::Superscript;
        return true;
    case Word::Subscript:
        chars.vertical = VerticalPosition::Subscript;
        return true;
    case Word::NoSuperSub:
        chars.vertical = VerticalPosition::Normal;
        return true;
    case Word::Hidden:
        chars.hidden = on;
        return true;
    default:
        return false;
    }
}

bool Parser::paragraphWord(Word word, bool hasParameter, int parameter) {
    ParaProps& paragraph = top().paragraph;
    const int twips = richtext::clampTwips(parameter);
    switch (word) {
    case Word::ParagraphDefault:
        paragraph = ParaProps{};
        return true;
    case Word::AlignLeft:
        paragraph.alignment = Alignment::Left;
        return true;
    case Word::AlignCenter:
        paragraph.alignment = Alignment::Center;
        return true;
    case Word::AlignRight:
        paragraph.alignment = Alignment::Right;
        return true;
    case Word::AlignJustify:
        paragraph.alignment = Alignment::Justify;
        return true;
    case Word::LeftIndent:
        paragraph.leftTwips = twips;
        return true;
    case Word::RightIndent:
        paragraph.rightTwips = twips;
        return true;
    case Word::FirstIndent:
        paragraph.firstLineTwips = twips;
        return true;
    case Word::SpaceBefore:
        paragraph.spaceBeforeTwips = qMax(0, twips);
        return true;
    case Word::SpaceAfter:
        paragraph.spaceAfterTwips = qMax(0, twips);
        return true;
    case Word::TabRight:
        paragraph.nextTabKind = TabKind::Right;
        return true;
    case Word::TabCenter:
        paragraph.nextTabKind = TabKind::Center;
        return true;
    case Word::TabDecimal:
        paragraph.nextTabKind = TabKind::Decimal;
        return true;
    case Word::TabBar:
        paragraph.nextTabKind = TabKind::Left;
        return true;
    case Word::TabPosition:
        if (paragraph.tabs.size() < limits::maxTabStops && twips > 0)
            paragraph.tabs.append(TabStop{twips, paragraph.nextTabKind});
        paragraph.nextTabKind = TabKind::Left;
        return true;
    case Word::PageBreakBefore:
        paragraph.pageBreakBefore = flagValue(hasParameter, parameter);
        return true;
    case Word::ListOverrideNumber:
        paragraph.listOverride = qMax(0, parameter);
        return true;
    case Word::ListLevelNumber:
        paragraph.listLevel = qBound(0, parameter, 8);
        return true;
    default:
        return false;
    }
}

void Parser::specialWord(Word word) {
    GroupState& state = top();
    switch (word) {
    case Word::Paragraph:
    case Word::Section:
    case Word::Row:
        m_builder.endParagraph(state.paragraph, state.chars);
        return;
    case Word::Page:
        m_builder.pageBreak(state.paragraph, state.chars);
        return;
    case Word::Line:
        appendCharacters(u"\u2028");
        return;
    case Word::Tab:
    case Word::Cell:
        appendCharacters(u"\t");
        return;
    case Word::EmDash:
        appendCharacters(u"\u2014");
        return;
    case Word::EnDash:
        appendCharacters(u"\u2013");
        return;
    case Word::Bullet:
        appendCharacters(u"\u2022");
        return;
    case Word::LeftQuote:
        appendCharacters(u"\u2018");
        return;
    case Word::RightQuote:
        appendCharacters(u"\u2019");
        return;
    case Word::LeftDoubleQuote:
        appendCharacters(u"\u201C");
        return;
    case Word::RightDoubleQuote:
        appendCharacters(u"\u201D");
        return;
    case Word::EmSpace:
        appendCharacters(u"\u2003");
        return;
    case Word::EnSpace:
        appendCharacters(u"\u2002");
        return;
    case Word::QuarterEmSpace:
        appendCharacters(u"\u2005");
        return;
    case Word::ZeroWidthJoiner:
        appendCharacters(u"\u200D");
        return;
    case Word::ZeroWidthNonJoiner:
        appendCharacters(u"\u200C");
        return;
    case Word::LeftToRightMark:
        appendCharacters(u"\u200E");
        return;
    case Word::RightToLeftMark:
        appendCharacters(u"\u200F");
        return;
    default:
        return;
    }
}

void Parser::controlSymbol(char symbol) {
    if (symbol == '*') {
        m_starPending = true;
        return;
    }
    if (m_skipCharacters > 0) {
        --m_skipCharacters;
        return;
    }
    switch (symbol) {
    case '\\':
    case '{':
    case '}':
        text(QByteArrayView(&symbol, 1));
        return;
    default:
        break;
    }
    if (destination() != Destination::Body)
        return;
    flushBytes();
    switch (symbol) {
    case '~':
        appendCharacters(u"\u00A0");
        return;
    case '-':
        appendCharacters(u"\u00AD");
        return;
    case '_':
        appendCharacters(u"\u2011");
        return;
    case '\t':
        appendCharacters(u"\t");
        return;
    case '\n':
        m_builder.endParagraph(top().paragraph, top().chars);
        return;
    default:
        return;
    }
}

void Parser::text(QByteArrayView bytes) {
    if (m_skipCharacters > 0) {
        const qsizetype skipped = qMin<qsizetype>(m_skipCharacters, bytes.size());
        m_skipCharacters -= int(skipped);
        bytes = bytes.sliced(skipped);
        if (bytes.isEmpty())
            return;
    }
    switch (destination()) {
    case Destination::Body:
        if (!top().chars.hidden)
            m_pendingBytes.append(bytes);
        return;
    case Destination::FontTable:
        for (const char c : bytes) {
            if (m_fontIndex < 0 || m_fontNameDone)
                continue;
            if (c == ';') {
                flushBytes();
                m_fontNameDone = true;
            } else if (m_pendingBytes.size() < 256) {
                m_pendingBytes.append(c);
            }
        }
        return;
    case Destination::ColorTable:
        for (const char c : bytes) {
            if (c != ';')
                continue;
            if (m_tables.colors.size() < limits::maxTableEntries)
                m_tables.colors.append(m_colorGiven ? QColor(m_red, m_green, m_blue) : QColor());
            m_colorGiven = false;
            m_red = m_green = m_blue = 0;
        }
        return;
    case Destination::Picture:
        m_picture.appendHex(bytes, limits::maxTotalPictureBytes - m_pictureBytes);
        return;
    default:
        return;
    }
}

void Parser::byte(unsigned char value) {
    if (m_skipCharacters > 0) {
        --m_skipCharacters;
        return;
    }
    const Destination current = destination();
    if (current == Destination::Body || current == Destination::FontTable) {
        const char c = char(value);
        text(QByteArrayView(&c, 1));
    }
}

void Parser::binary(int length) {
    flushBytes();
    const QByteArrayView data = m_tokens.takeBinary(length);
    if (destination() == Destination::Picture)
        m_picture.appendBinary(data, limits::maxTotalPictureBytes - m_pictureBytes);
}

// Decodes the bytes gathered since the last control word with the code page
// of the current font (in the font table: of the entry being read).
void Parser::flushBytes() {
    if (m_pendingBytes.isEmpty())
        return;
    const Destination current = destination();
    if (current == Destination::FontTable) {
        m_fontName += m_decoder.decode(m_fontCodePage ? m_fontCodePage : m_tables.documentCodePage,
                                       m_pendingBytes);
    } else if (current == Destination::Body) {
        const QString decoded =
            m_decoder.decode(m_tables.codePageOfFont(top().chars.font), m_pendingBytes);
        m_builder.appendText(decoded, top().chars);
    }
    m_pendingBytes.clear();
}

void Parser::appendCharacters(QStringView characters) {
    if (destination() == Destination::Body && !top().chars.hidden)
        m_builder.appendText(characters, top().chars);
}

void Parser::appendUnicode(int value) {
    m_skipCharacters = top().unicodeSkip;
    if (value < 0)
        value = value >= -32768 ? value + 65536 : -1; // 16-bit numbers are written signed
    if (value == 0)
        return;
    if (value < 0) {
        appendCharacters(u"\uFFFD");
    } else if (value <= 0xFFFF) {
        const QChar c{char16_t(value)};
        appendCharacters(QStringView(&c, 1));
    } else if (value <= 0x10FFFF) {
        const char32_t codePoint = char32_t(value);
        appendCharacters(QString::fromUcs4(&codePoint, 1));
    } else {
        appendCharacters(u"\uFFFD");
    }
}

} // namespace rtf
