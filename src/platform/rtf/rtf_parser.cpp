/*
 * Reads a tokenized RTF stream and drives a DocumentBuilder, keeping a stack of group states in
 * which each group copies its parent's destination, character and paragraph formatting and Unicode
 * skip count. run() hands each token to openGroup, closeGroup, controlWord, controlSymbol, byte or
 * text, and the current destination decides where a control word or some text goes: into the font,
 * colour, style, list and row tables held in Tables, into the builder as body or list label text,
 * or nowhere. Text bytes wait in m_pendingBytes and are decoded in flushBytes, which runs before
 * each group boundary and each formatting word, so every run is decoded with the font that was
 * active while it was read. When a group closes, finishGroup stores the table entry, picture or
 * numbering it was reading. m_pass picks whether this pass reads the body or one header or footer
 * region.
 */
#include "platform/rtf/rtf_parser.h"

#include "platform/rtf/rich_text_units.h"
#include "platform/rtf/rtf_limits.h"

#include <QTextDocument>

#include <algorithm>
#include <optional>
#include <utility>

namespace rtf {

namespace {

// A toggle word with no parameter turns the property on and a parameter of 0 turns it off, so \b
// gives true, \b0 false and \b2 true.
bool flagValue(bool hasParameter, int parameter) {
    return !hasParameter || parameter != 0;
}

// Clamps a colour or table index to 0..maxTableEntries, so -3 gives 0 and 9000 gives 4096.
int tableIndex(int parameter) {
    return qBound(0, parameter, limits::maxTableEntries);
}

// Numbers of list items stay within what Word numbers.
constexpr int maxListStart = 32767;

// Adds a stop in order of position; a stop given again at a position
// replaces the one there, and the first stop a paragraph gives of its own
// replaces those of its style.
void addTabStop(ParaProps& paragraph, const TabStop& stop) {
    QList<TabStop>& tabs = paragraph.tabs;
    // std::exchange also clears the flag, so only the paragraph's first own stop drops the
    // inherited list and later stops add to it.
    if (std::exchange(paragraph.tabsFromStyle, false))
        tabs.clear();
    // A stop at zero or before is not stored, but it has still cleared the style's stops.
    if (stop.positionTwips <= 0)
        return;
    // The list is kept sorted by position: with stops at 720 and 2160, a new stop at 1440 is
    // inserted between them.
    const auto at = std::lower_bound(
        tabs.begin(), tabs.end(), stop.positionTwips,
        [](const TabStop& tab, int position) { return tab.positionTwips < position; });
    // A repeated position replaces kind and leader even when the list is full; a new position is
    // dropped once 64 stops are held.
    if (at != tabs.end() && at->positionTwips == stop.positionTwips)
        *at = stop;
    else if (tabs.size() < limits::maxTabStops)
        tabs.insert(at, stop);
}

// Maps a level's number format to a style; any format not listed here numbers as Decimal.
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

// The Tables reference belongs to the caller and is reset here, so whatever it held before is gone
// and this parser fills it from scratch.
Parser::Parser(QByteArrayView input, DocumentBuilder& builder, Tables& tables, Region region)
    : m_tokens(input), m_tables(tables), m_builder(builder), m_pass(region) {
    m_tables = Tables{};
}

// Runs until the tokens end or the outermost group closes; tokens after that closing brace are
// never read.
void Parser::run() {
    while (!m_finished) {
        if (m_started) {
            // A lead byte of a double-byte code page takes the byte after it,
            // whatever that byte is.
            const Destination current = destination();
            // Body text and list labels use the code page of the current font; every other
            // destination uses the document's code page. This is set only once the stack exists,
            // since top() needs a group.
            m_tokens.setCodePage(current == Destination::Body || current == Destination::ListText
                                     ? m_tables.codePageOfFont(top().chars.font)
                                     : m_tables.documentCodePage);
        }
        const Token token = m_tokens.next();
        // Noted before dispatch and stored after it, so when byte() handles the next token it can
        // tell whether the token just before was an escaped CR.
        const bool carriageReturn = token.kind == Token::Kind::HexByte && token.byte == 0x0d;
        if (token.kind == Token::Kind::End)
            break;
        if (!m_started) {
            // Whatever comes before the first group is no part of the document.
            if (token.kind == Token::Kind::GroupOpen) {
                // The first group creates the bottom state; a header or footer pass marks it
                // Outside so body text is ignored until regionWord finds the region it wants.
                m_started = true;
                m_stack.emplace_back();
                if (!m_pass.readsBody())
                    top().destination = Destination::Outside;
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
        m_afterCarriageReturn = carriageReturn;
    }
    // A header or footer pass has already handed its content over through endRegion, so only the
    // body pass calls finish here.
    if (!m_started || !m_pass.readsBody())
        return;
    if (!m_stack.empty()) {
        // The file ended inside groups; a picture cut off there is dropped.
        flushBytes();
        // The innermost open group's state gives the formatting of the last paragraph.
        m_lastState = m_stack.back();
    }
    m_builder.finish(m_lastState.paragraph, m_lastState.chars);
}

// Pending text is decoded before the group changes formatting, and a skip count or \* left by the
// previous group does not carry into the new one.
void Parser::openGroup() {
    flushBytes();
    m_skipCharacters = 0;
    m_starPending = false;
    // Groups beyond the depth cap are only counted; their tokens act on the group at the cap, and
    // closeGroup pops the count first.
    if (int(m_stack.size()) >= limits::maxGroupDepth) {
        ++m_overflowDepth;
        return;
    }
    // The new group starts as a copy of its parent, so formatting changes made inside it are lost
    // when it closes.
    m_stack.push_back(m_stack.back());
    // destination() already reads the copy, so each group directly inside the style sheet becomes
    // one style with fresh formatting; a style that never gives \s is stored as style 0.
    if (destination() == Destination::StyleSheet) {
        GroupState& entry = top();
        entry.destination = Destination::Style;
        entry.paragraph = ParaProps{};
        entry.chars = CharProps{};
        m_styleNumber = 0;
    }
}

void Parser::closeGroup() {
    flushBytes();
    m_skipCharacters = 0;
    m_starPending = false;
    // Closing braces of groups past the cap only undo the count and leave the stack as it is.
    if (m_overflowDepth > 0) {
        --m_overflowDepth;
        return;
    }
    GroupState closed = std::move(m_stack.back());
    m_stack.pop_back();
    // Closing the outermost group ends the document; its state is kept for finish().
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
    // outer is the destination of the group left on top after the pop.
    const Destination outer = destination();
    switch (closed.destination) {
    // Each group closed inside the font table ends the entry it read, as in {\f0 Arial;};
    // finishFontEntry does nothing when no entry is open.
    case Destination::FontTable:
        finishFontEntry();
        break;
    case Destination::Picture:
        // Only the outermost picture group finishes the picture, so nested groups inside \pict do
        // not split it.
        if (outer != Destination::Picture)
            finishPicture();
        break;
    case Destination::ListLevel:
        // Levels are appended in the order they appear, and at most nine are kept per list.
        if (outer == Destination::List && m_listLevels.size() < 9)
            m_listLevels.append(m_level);
        break;
    case Destination::List:
        // m_listLevels is emptied by the exchange; a second list with the same id replaces the
        // first, and once 4096 ids are stored no list is written.
        if (outer == Destination::ListTable && int(m_tables.lists.size()) < limits::maxTableEntries)
            m_tables.lists[m_listId] = std::exchange(m_listLevels, {});
        break;
    case Destination::ListOverride:
        if (outer == Destination::ListOverrideTable &&
            int(m_tables.listOverrides.size()) < limits::maxTableEntries)
            m_tables.listOverrides[m_overrideNumber] = m_overrideListId;
        break;
    case Destination::ParagraphNumbering:
        // The numbering read in the closed group is copied into the enclosing group's paragraph;
        // without this it would vanish with the popped state.
        if (outer != Destination::ParagraphNumbering)
            top().paragraph.pn = closed.paragraph.pn;
        break;
    case Destination::Style:
        if (outer == Destination::StyleSheet &&
            int(m_tables.styles.size()) < limits::maxTableEntries)
            m_tables.styles[m_styleNumber] = Style{closed.paragraph, closed.chars};
        break;
    case Destination::ShapeInstructions:
        if (outer != Destination::ShapeInstructions) {
            // A picture that finishPicture offered to the shape is shown only now, after all of
            // the shape's properties have been read.
            if (const std::optional<Picture> picture = m_shape.take())
                insertPicture(*picture);
        }
        break;
    case Destination::Body:
        if (outer == Destination::Outside) // the end of the header or footer read
            m_builder.endRegion(closed.paragraph, closed.chars);
        break;
    default:
        break;
    }
}

// Every control word consumes a pending \*, whatever it turns out to be.
void Parser::controlWord(const Token& token) {
    const Word word = lookupWord(token.word);
    const bool starred = std::exchange(m_starPending, false);
    // \bin is handled before the skip count and the Skip check so that its raw bytes are taken
    // from the input in every destination.
    if (word == Word::Binary) {
        binary(token.hasParameter ? token.parameter : 0);
        return;
    }
    if (m_skipCharacters > 0) {
        --m_skipCharacters;
        return;
    }
    const Destination current = destination();
    // A skipped destination ignores every word except \bin, including group-changing ones.
    if (current == Destination::Skip)
        return;
    // Text gathered so far is decoded before a word can change the font or formatting.
    flushBytes();
    // Destination words work in any destination that is not Skip; those that do not apply there
    // return false and fall through.
    if (destinationWord(word, starred))
        return;
    if (starred) {
        // {\*\name ...}: an optional destination we do not know.
        top().destination = Destination::Skip;
        return;
    }
    const int parameter = token.parameter;
    switch (current) {
    case Destination::Outside:
        // The pass is told of each \sect read outside the body.
        if (word == Word::Section)
            m_pass.sectionEnded();
        documentWord(word, token);
        return;
    case Destination::Style:
        styleWord(word, token.hasParameter, parameter);
        return;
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
    case Destination::ListText:
        // The label's characters and their format; its tab and paragraph
        // marks are no part of it.
        if (!documentWord(word, token) && !characterWord(word, token.hasParameter, parameter) &&
            (word == Word::Bullet || word == Word::EmDash || word == Word::EnDash))
            specialWord(word);
        return;
    case Destination::ShapeInstructions:
        if (shapeWord(word))
            return;
        if (word != Word::Unicode && word != Word::UnicodeSkip)
            return;
        break;
    case Destination::Body:
        break;
    default:
        if (word != Word::Unicode && word != Word::UnicodeSkip)
            return;
    }
    // The first handler that knows the word wins: \f is taken by characterWord as the current
    // font, \ls reaches paragraphWord, and words no handler knows reach specialWord, which ignores
    // them.
    if (documentWord(word, token))
        return;
    if (characterWord(word, token.hasParameter, parameter))
        return;
    if (paragraphWord(word, token.hasParameter, parameter))
        return;
    if (borderWord(word, parameter))
        return;
    if (rowWord(word, parameter))
        return;
    specialWord(word);
}

// Words of the document's head, read by every pass.
bool Parser::documentWord(Word word, const Token& token) {
    // The code page words set the document default; fonts without a code page of their own fall
    // back to it when their text is decoded.
    const int parameter = token.parameter;
    switch (word) {
    case Word::Ansi:
        m_tables.documentCodePage = 1252;
        return true;
    case Word::Mac:
        m_tables.documentCodePage = 10000;
        return true;
    case Word::Pc:
        m_tables.documentCodePage = 437;
        return true;
    case Word::Pca:
        m_tables.documentCodePage = 850;
        return true;
    case Word::AnsiCodePage:
        // \ansicpg without a positive number keeps the code page already set.
        if (token.hasParameter && parameter > 0)
            m_tables.documentCodePage = parameter;
        return true;
    case Word::DefaultFont:
        m_tables.defaultFont = qMax(0, parameter);
        return true;
    case Word::UnicodeSkip:
        top().unicodeSkip = qBound(0, parameter, 16);
        return true;
    case Word::Unicode:
        if (token.hasParameter)
            appendUnicode(parameter);
        return true;
    default:
        return false;
    }
}

// Switches the current group's destination; resetting the per-table fields here means each table
// starts without values left from an earlier one.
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
        // \pict outside the body or a shape returns false, so its group goes on in its current
        // destination and the hex text is not read as a picture.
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
        m_level = ListLevel{};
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
        m_shape.begin();
        return true;
    case Word::ShapeText:
        if (state.destination != Destination::ShapeInstructions)
            return false;
        state.destination = Destination::Body;
        return true;
    case Word::SkippedDestination:
        state.destination = Destination::Skip;
        return true;
    case Word::ListText:
        state.destination =
            state.destination == Destination::Body ? Destination::ListText : Destination::Skip;
        return true;
    case Word::StyleSheet:
        state.destination = Destination::StyleSheet;
        return true;
    case Word::Footnote:
        // Only a footnote met in the body counts, so the next \chftn shows the next number; the
        // footnote's text is skipped.
        if (state.destination == Destination::Body)
            ++m_footnotes;
        state.destination = Destination::Skip;
        return true;
    case Word::TransparentDestination:
        // The word is consumed with no change, so the group's contents are read in the destination
        // it already has.
        return true;
    default:
        Q_UNUSED(starred);
        // Any other word is passed to regionWord as a possible header or footer word.
        return regionWord(word);
    }
}

// A page header or footer: read by the pass for it, skipped by the others.
// A header within a header is skipped.
bool Parser::regionWord(Word word) {
    // regionOf gives Body for words that are no header or footer word.
    const Region region = regionOf(word);
    if (region == Region::Body)
        return false;
    GroupState& state = top();
    // Only a pass reading Outside takes a region; the body pass is in Body there, so it skips
    // every header and footer, and a region inside a region is skipped too.
    if (state.destination == Destination::Outside && m_pass.takes(region)) {
        state.destination = Destination::Body;
        state.paragraph = ParaProps{};
        state.chars = CharProps{};
    } else {
        state.destination = Destination::Skip;
    }
    return true;
}

// Words read inside the font, colour and list tables; each checks the destination, since one
// switch serves all of them.
void Parser::tableWord(Word word, int parameter) {
    switch (word) {
    // A new \f closes the entry before it, so tables without a group per entry still store each
    // font.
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
        // \fcharset 1 sets no code page, and neither does a \fcharset or \cpg met before the first
        // \f.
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
        // Components are clamped to 0..255, and m_colorGiven makes an entry that gave none store
        // an invalid QColor.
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
            m_level.style = levelStyle(parameter);
        return;
    case Word::LevelStartAt:
        if (destination() == Destination::ListLevel)
            m_level.start = qBound(0, parameter, maxListStart);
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

// Entries are stored by index, so a repeated index overwrites the earlier entry; once 4096 entries
// are held nothing more is written.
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

// Kinds and sizes are stored as given; decodePicture and displaySize decide what to do with them.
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
    // Encoded bytes count toward the document's picture budget even when the picture is never
    // shown, shrinking what later pictures may append.
    m_pictureBytes += picture.data.size();
    const Destination outer = destination();
    // Inside a shape the picture waits for the shape's end; in the body it is inserted now;
    // anywhere else it is dropped.
    if (outer == Destination::ShapeInstructions)
        m_shape.offer(std::move(picture)); // shown when the shape ends
    else if (outer == Destination::Body)
        insertPicture(picture);
}

void Parser::insertPicture(const Picture& picture) {
    // Hidden or surplus pictures are not decoded at all, which keeps the work bounded.
    if (top().chars.hidden || m_pictures >= limits::maxPictures)
        return;
    const QImage image = decodePicture(picture);
    // An image that fails to decode is dropped and not counted against maxPictures.
    if (image.isNull())
        return;
    ++m_pictures;
    // The builder must know the table level before the image goes in, or it lands in the wrong
    // cell.
    syncTable();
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
        // A level of 1..9 turns numbering on; 0 or anything higher turns it off.
        pn.numbered = parameter > 0 && parameter < 10;
        return;
    case Word::PnContinue:
        // Resets every numbering setting of the paragraph.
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
    case Word::PnStart:
        pn.start = qBound(0, parameter, maxListStart);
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
    // Computed once for every toggle below; words that take a number ignore it.
    const bool on = flagValue(hasParameter, parameter);
    switch (word) {
    case Word::Plain:
        chars = CharProps{};
        return true;
    case Word::Font:
        chars.font = qMax(0, parameter);
        return true;
    case Word::FontSize:
        // A missing or non-positive size gives 24 half points, and others are clamped to 2..3276,
        // so \fs5000 gives 3276.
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
    // Double strike is kept as a single strike.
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
    case Word::AllCaps:
        chars.capitals = on ? Capitals::All : Capitals::None;
        return true;
    case Word::SmallCaps:
        chars.capitals = on ? Capitals::Small : Capitals::None;
        return true;
    case Word::Raise:
    case Word::Lower: {
        const int halfPoints = hasParameter ? qBound(0, parameter, 3276) : 6;
        chars.raiseHalfPoints = word == Word::Raise ? halfPoints : -halfPoints;
        return true;
    }
    default:
        return false;
    }
}

bool Parser::paragraphWord(Word word, bool hasParameter, int parameter) {
    ParaProps& paragraph = top().paragraph;
    // Every measure below uses the same clamped twips value; spacing keeps only values of zero or
    // more.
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
    // Kind and leader words only prepare the next stop; \tx uses them and then resets both to a
    // plain left stop.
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
        // A bar tab is kept as a plain left stop.
        paragraph.nextTabKind = TabKind::Left;
        return true;
    case Word::TabPosition:
        addTabStop(paragraph, TabStop{twips, paragraph.nextTabKind, paragraph.nextTabLeader});
        paragraph.nextTabKind = TabKind::Left;
        paragraph.nextTabLeader = TabLeader::None;
        return true;
    case Word::TabLeaderDots:
        paragraph.nextTabLeader = TabLeader::Dots;
        return true;
    case Word::TabLeaderHyphens:
        paragraph.nextTabLeader = TabLeader::Hyphens;
        return true;
    case Word::TabLeaderUnderline:
        paragraph.nextTabLeader = TabLeader::Underline;
        return true;
    case Word::TabLeaderThick:
        paragraph.nextTabLeader = TabLeader::ThickLine;
        return true;
    case Word::TabLeaderEquals:
        paragraph.nextTabLeader = TabLeader::Equals;
        return true;
    case Word::ParagraphShading:
        paragraph.shading = tableIndex(parameter);
        return true;
    case Word::InTable:
        // \intbl sets level 1 without lowering a higher level already set by \itap.
        paragraph.tableLevel = qMax(paragraph.tableLevel, 1);
        return true;
    case Word::TableLevel:
        paragraph.tableLevel = qBound(0, parameter, limits::maxTableDepth);
        return true;
    case Word::StyleNumber:
        applyStyle(parameter);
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

// The formatting a paragraph takes from its style; what places it in a
// table or list is its own.
void Parser::applyStyle(int number) {
    // An unknown style number changes nothing.
    const auto found = m_tables.styles.find(number);
    if (found == m_tables.styles.end())
        return;
    ParaProps& paragraph = top().paragraph;
    const ParaProps& style = found->second.paragraph;
    paragraph.alignment = style.alignment;
    paragraph.leftTwips = style.leftTwips;
    paragraph.rightTwips = style.rightTwips;
    paragraph.firstLineTwips = style.firstLineTwips;
    paragraph.spaceBeforeTwips = style.spaceBeforeTwips;
    paragraph.spaceAfterTwips = style.spaceAfterTwips;
    paragraph.pageBreakBefore = style.pageBreakBefore;
    paragraph.tabs = style.tabs;
    // The flag lets the paragraph's first own \tx replace the style's stops instead of adding to
    // them.
    paragraph.tabsFromStyle = !style.tabs.isEmpty();
    paragraph.borders = style.borders;
    paragraph.shading = style.shading;
    // Character formatting is replaced as a whole by the style's.
    top().chars = found->second.chars;
}

void Parser::styleWord(Word word, bool hasParameter, int parameter) {
    // In the style sheet \s names the style being defined and applies nothing.
    if (word == Word::StyleNumber) {
        m_styleNumber = qMax(0, parameter);
        return;
    }
    // Table and list placement words are ignored, since applyStyle never copies them into a
    // paragraph.
    if (word == Word::InTable || word == Word::TableLevel || word == Word::ListOverrideNumber ||
        word == Word::ListLevelNumber)
        return;
    if (!characterWord(word, hasParameter, parameter) &&
        !paragraphWord(word, hasParameter, parameter))
        borderWord(word, parameter);
}

// Lines of the paragraph, of the cell being defined and of the row.
bool Parser::borderWord(Word word, int parameter) {
    if (!BorderReader::isBorderWord(word))
        return false;
    // BorderReader picks among three targets: the paragraph's borders, the cell being defined and
    // the row at m_rowLevel.
    return m_borders.read(word, parameter, top().paragraph.borders, m_cell,
                          m_tables.rows[m_rowLevel].borders);
}

// A shape's property names, so that it shows its own picture.
bool Parser::shapeWord(Word word) {
    switch (word) {
    case Word::ShapeProperty:
        m_shape.beginProperty();
        return true;
    case Word::ShapePropertyName:
        // Text after \sn goes into the shape's property name through text().
        top().destination = Destination::ShapePropertyName;
        return true;
    default:
        return false;
    }
}

// The row definition: \trowd starts one for the table level the paragraph
// is at, each \cellx ends the definition of one cell.
bool Parser::rowWord(Word word, int parameter) {
    const int twips = richtext::clampTwips(parameter);
    if (word == Word::RowDefaults) {
        // The row takes its level from the paragraph, clamped to 1..8, so a \trowd read before
        // \itap defines a level 1 row.
        m_rowLevel = qBound(1, top().paragraph.tableLevel, limits::maxTableDepth);
        m_tables.rows[m_rowLevel] = RowDefinition{};
        m_cell = CellDefinition{};
        m_borders.endDefinition();
        return true;
    }
    // Every other row word edits the row of the last \trowd, or the level left over from an
    // earlier one.
    RowDefinition& row = m_tables.rows[m_rowLevel];
    switch (word) {
    case Word::RowGap:
        row.gapTwips = qMax(0, twips);
        return true;
    case Word::RowLeft:
        row.leftTwips = twips;
        return true;
    case Word::RowLeftAligned:
        row.alignment = Alignment::Left;
        return true;
    case Word::RowCentered:
        row.alignment = Alignment::Center;
        return true;
    case Word::RowRightAligned:
        row.alignment = Alignment::Right;
        return true;
    case Word::CellRight:
        // A 64th or later \cellx is dropped, but the cell being defined is still reset so its
        // settings do not leak into the next cell.
        if (row.cells.size() < limits::maxTableColumns) {
            m_cell.rightTwips = twips;
            row.cells.append(m_cell);
        }
        m_cell = CellDefinition{};
        m_borders.endDefinition();
        return true;
    case Word::CellShading:
        m_cell.shading = tableIndex(parameter);
        return true;
    case Word::CellTop:
        m_cell.alignment = CellAlignment::Top;
        return true;
    case Word::CellMiddle:
        m_cell.alignment = CellAlignment::Center;
        return true;
    case Word::CellBottom:
        m_cell.alignment = CellAlignment::Bottom;
        return true;
    case Word::CellMergeFirst:
        m_cell.horizontal = Merge::First;
        return true;
    case Word::CellMerged:
        m_cell.horizontal = Merge::Continued;
        return true;
    case Word::CellMergeDownFirst:
        m_cell.vertical = Merge::First;
        return true;
    case Word::CellMergedDown:
        m_cell.vertical = Merge::Continued;
        return true;
    default:
        return false;
    }
}

// Before content reaches the document: the table cell it belongs in.
void Parser::syncTable() {
    // Called before every text run, image or paragraph end, so the builder opens or leaves table
    // cells before the content arrives.
    m_builder.setTableLevel(top().paragraph.tableLevel);
}

void Parser::specialWord(Word word) {
    GroupState& state = top();
    switch (word) {
    case Word::Paragraph:
        syncTable();
        m_builder.endParagraph(state.paragraph, state.chars);
        return;
    case Word::Section:
        syncTable();
        m_builder.sectionBreak(state.paragraph, state.chars);
        return;
    case Word::SectionDefault:
    // \sectd and \sbkpage both start the next section on a new page.
    case Word::SectionNewPage:
        m_builder.sectionOnNewPage();
        return;
    case Word::SectionContinuous:
        m_builder.continueSection();
        return;
    case Word::Page:
        syncTable();
        m_builder.pageBreak(state.paragraph, state.chars);
        return;
    // Cell and row marks of paragraphs not marked as in a table (\intbl)
    // read as a tab and a paragraph end, as do those past the table caps.
    case Word::Cell:
    case Word::NestedCell: {
        // \cell works at the paragraph's level; \nestcell at level 2 or deeper.
        const int level =
            word == Word::Cell ? state.paragraph.tableLevel : qMax(state.paragraph.tableLevel, 2);
        // The builder returns false when it cannot end the cell at that level, and the mark
        // becomes a tab.
        if (state.paragraph.tableLevel == 0 ||
            !m_builder.endCell(level, state.paragraph, state.chars))
            appendCharacters(u"\t");
        return;
    }
    case Word::Row:
    case Word::NestedRow: {
        // \row always ends a level 1 row; \nestrow a row at level 2 or deeper.
        const int level = word == Word::Row ? 1 : qMax(state.paragraph.tableLevel, 2);
        if (state.paragraph.tableLevel == 0 ||
            !m_builder.endRow(level, state.paragraph, state.chars)) {
            syncTable();
            m_builder.endParagraph(state.paragraph, state.chars);
        }
        return;
    }
    case Word::FootnoteMark:
        // The mark comes before its footnote group, so after two footnotes the third mark reads 3.
        appendCharacters(QString::number(m_footnotes + 1));
        return;
    case Word::Line:
        // A line separator keeps the text in the same paragraph.
        appendCharacters(u"\u2028");
        return;
    case Word::Tab:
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
    // The flag is read and cleared by the next control word; group braces clear it too.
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
        // Escaped braces and backslash become literal text and follow the current destination's
        // text rules, such as joining a font name.
        text(QByteArrayView(&symbol, 1));
        return;
    default:
        break;
    }
    // The other symbols matter only in body text; in a list label they are dropped.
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
    // A backslash before a raw line end ends the paragraph.
    case '\n':
        syncTable();
        m_builder.endParagraph(top().paragraph, top().chars);
        return;
    default:
        return;
    }
}

void Parser::text(QByteArrayView bytes) {
    // Fallback characters are skipped byte by byte: with two left, the text "abc" leaves only "c".
    if (m_skipCharacters > 0) {
        const qsizetype skipped = qMin<qsizetype>(m_skipCharacters, bytes.size());
        m_skipCharacters -= int(skipped);
        bytes = bytes.sliced(skipped);
        if (bytes.isEmpty())
            return;
    }
    switch (destination()) {
    case Destination::Body:
    case Destination::ListText:
        // Hidden text is never buffered, so it is neither decoded nor added.
        if (!top().chars.hidden)
            m_pendingBytes.append(bytes);
        return;
    case Destination::ShapePropertyName:
        m_shape.appendName(bytes);
        return;
    case Destination::FontTable:
        // Name bytes up to ';' share the pending buffer, at most 256, and are decoded at ';';
        // later bytes wait for the next \f.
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
        // Only ';' matters here: each one stores one colour and clears the components for the
        // next.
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
        // Hex digits are appended within what is left of the total picture budget.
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
    // A CR LF pair of \'0d\'0a starts a single paragraph, since m_afterCarriageReturn shows the LF
    // came right after the CR.
    if (current == Destination::Body && (value == 0x0d || value == 0x0a)) {
        // Escaped line ends start a new paragraph, a CR LF pair only one.
        if (value == 0x0a && m_afterCarriageReturn)
            return;
        flushBytes();
        syncTable();
        m_builder.endParagraph(top().paragraph, top().chars);
        return;
    }
    // Other bytes go through text() into the same buffer, so a multi-byte character is decoded as
    // a whole; in other destinations they are dropped.
    if (current == Destination::Body || current == Destination::FontTable ||
        current == Destination::ListText) {
        const char c = char(value);
        text(QByteArrayView(&c, 1));
    }
}

void Parser::binary(int length) {
    flushBytes();
    // The data is taken in every destination; only a picture keeps it, within the remaining
    // budget.
    const QByteArrayView data = m_tokens.takeBinary(length);
    if (destination() == Destination::Picture)
        m_picture.appendBinary(data, limits::maxTotalPictureBytes - m_pictureBytes);
}

// Decodes the bytes gathered since the last control word with the code page
// of the current font (in the font table: of the entry being read).
void Parser::flushBytes() {
    if (m_pendingBytes.isEmpty())
        return;
    // A font entry is decoded with its own code page, or the document's when it gave none; body
    // and list text use the current font's.
    const Destination current = destination();
    if (current == Destination::FontTable) {
        m_fontName += m_decoder.decode(m_fontCodePage ? m_fontCodePage : m_tables.documentCodePage,
                                       m_pendingBytes);
    } else if (current == Destination::Body || current == Destination::ListText) {
        const QString decoded =
            m_decoder.decode(m_tables.codePageOfFont(top().chars.font), m_pendingBytes);
        appendCharacters(decoded);
    }
    // Bytes gathered in any other destination are discarded here.
    m_pendingBytes.clear();
}

// The one entry point for decoded characters; hidden text and text outside the body or a list
// label add nothing.
void Parser::appendCharacters(QStringView characters) {
    if (top().chars.hidden)
        return;
    // Body text first places the builder in the right table cell; list label text goes to the
    // label.
    if (destination() == Destination::Body) {
        syncTable();
        m_builder.appendText(characters, top().chars);
    } else if (destination() == Destination::ListText) {
        m_builder.appendListText(characters, top().chars);
    }
}

void Parser::appendUnicode(int value) {
    m_skipCharacters = top().unicodeSkip;
    if (value < 0)
        value = value >= -32768 ? value + 65536 : -1; // 16-bit numbers are written signed
    // Zero adds nothing.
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
