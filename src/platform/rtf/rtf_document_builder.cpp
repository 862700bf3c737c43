/*
 * Builds a QTextDocument from the reader's events through one cursor. Text with equal character
 * properties collects in m_run and goes in as one insert when the properties change or anything
 * else is inserted. A paragraph mark formats the block it ends and only sets m_blockPending; the
 * next content calls openPendingBlock to insert the new block, so a final \par leaves no empty
 * block behind. Page and section breaks travel as flags onto whichever block comes next, and list
 * items are numbered either by a QTextList or by a text label. Characters, paragraphs, list items
 * and table cells are counted against limits; running out of characters or paragraphs sets m_full,
 * after which content is dropped.
 */
#include "platform/rtf/rtf_document_builder.h"

#include "platform/rtf/rich_text_images.h"
#include "platform/rtf/rich_text_indents.h"
#include "platform/rtf/rich_text_lists.h"
#include "platform/rtf/rich_text_units.h"
#include "platform/rtf/rtf_limits.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <limits>
#include <utility>

namespace rtf {

namespace {

// Left and any value the switch does not name give AlignLeft.
Qt::Alignment qtAlignment(Alignment alignment) {
    switch (alignment) {
    case Alignment::Center:
        return Qt::AlignHCenter;
    case Alignment::Right:
        return Qt::AlignRight;
    case Alignment::Justify:
        return Qt::AlignJustify;
    case Alignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

// None and any value the switch does not name give no underline.
QTextCharFormat::UnderlineStyle qtUnderline(Underline underline) {
    switch (underline) {
    case Underline::Single:
        return QTextCharFormat::SingleUnderline;
    case Underline::Dotted:
        return QTextCharFormat::DotLine;
    case Underline::Dashed:
        return QTextCharFormat::DashUnderline;
    case Underline::DashDot:
        return QTextCharFormat::DashDotLine;
    case Underline::DashDotDot:
        return QTextCharFormat::DashDotDotLine;
    case Underline::Wave:
        return QTextCharFormat::WaveUnderline;
    case Underline::None:
        break;
    }
    return QTextCharFormat::NoUnderline;
}

// Bullet and None both give a disc; applyParagraph passes only styles other than None, using the
// result as a QTextList style or to render a label's number.
QTextListFormat::Style qtListStyle(NumberStyle style) {
    switch (style) {
    case NumberStyle::Decimal:
        return QTextListFormat::ListDecimal;
    case NumberStyle::UpperAlpha:
        return QTextListFormat::ListUpperAlpha;
    case NumberStyle::LowerAlpha:
        return QTextListFormat::ListLowerAlpha;
    case NumberStyle::UpperRoman:
        return QTextListFormat::ListUpperRoman;
    case NumberStyle::LowerRoman:
        return QTextListFormat::ListLowerRoman;
    case NumberStyle::Bullet:
    case NumberStyle::None:
        break;
    }
    return QTextListFormat::ListDisc;
}

// Decimal tabs become delimiter tabs; applyParagraph gives every stop '.' as its delimiter, so
// decimal points line up at the stop.
QTextOption::TabType qtTabType(TabKind kind) {
    switch (kind) {
    case TabKind::Center:
        return QTextOption::CenterTab;
    case TabKind::Right:
        return QTextOption::RightTab;
    case TabKind::Decimal:
        return QTextOption::DelimiterTab;
    case TabKind::Left:
        break;
    }
    return QTextOption::LeftTab;
}

// Characters that QTextDocument gives a meaning of its own (block and frame
// marks, the picture placeholder) or that are no text are left out; a lone
// half of a surrogate pair becomes the replacement character.
QString cleanText(QStringView text) {
    QString clean;
    clean.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x20 && c != u'\t')
            continue;
        if (c == 0x2029 || c == 0xFDD0 || c == 0xFDD1 || c == 0xFFFC || c == 0xFFFE || c == 0xFFFF)
            continue;
        // A well-formed pair is copied whole and i skips its low half; a lone high or low half
        // reaches the next line and becomes U+FFFD, e.g. a high half followed by "a" gives U+FFFD
        // then "a".
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            clean.append(text[i]);
            clean.append(text[++i]);
            continue;
        }
        clean.append(QChar::isSurrogate(c) ? QChar(QChar::ReplacementCharacter) : QChar(c));
    }
    return clean;
}

// Longer labels are no list labels; the rest is dropped.
constexpr qsizetype maxLabelLength = 64;

// Word processors move the text after a list item's label to the hanging
// indent. QTextDocument has no such stop, so the paragraph gets one there
// unless a stop of its own comes first. QTextDocument measures stops from
// the start of each line, the first line starting one hanging indent left
// of the others.
void addHangingStop(QList<TabStop>& stops, const ParaProps& paragraph) {
    // The left indent is clamped to 0..maxIndentTwips, and the hanging amount is the negated
    // first-line indent clamped to 0..left. Example: \li720 \fi-360 gives 360; with no stops, a
    // left stop at 360 is prepended, while an existing first stop at 200 already catches the tab
    // and nothing is added. A positive first-line indent gives 0 and no stop.
    const int left = qBound(0, paragraph.leftTwips, richtext::maxIndentTwips);
    const int hanging = qBound(0, -paragraph.firstLineTwips, left);
    if (hanging == 0 || stops.size() >= limits::maxTabStops)
        return;
    if (stops.isEmpty() || stops.first().positionTwips > hanging)
        stops.prepend(TabStop{hanging, TabKind::Left, TabLeader::None});
}

} // namespace

// A width of 0 takes 15 twips; the width is clamped to 1..1440 twips, the spacing to 0..1440, and
// the color index is resolved through the color table.
richtext::ParagraphLine DocumentBuilder::lineOf(const Border& border) const {
    return {border.style, qBound(1, border.widthTwips ? border.widthTwips : 15, 1440),
            m_tables.color(border.color), qBound(0, border.spaceTwips, 1440)};
}

// The cursor starts in the document's existing first block, which is why m_paragraphs begins at 1.
DocumentBuilder::DocumentBuilder(QTextDocument& document, const Tables& tables)
    : m_document(document), m_tables(tables), m_cursor(&document) {}

QTextCharFormat DocumentBuilder::charFormat(const CharProps& chars) const {
    QTextCharFormat format;
    if (const FontEntry* font = m_tables.font(chars.font); font && !font->name.isEmpty())
        format.setFontFamilies({font->name});
    // Sizes come in half points: \fs24 gives 12 points, clamped to 1..1638.
    format.setFontPointSize(qBound(1.0, chars.halfPoints / 2.0, 1638.0));
    if (chars.bold)
        format.setFontWeight(QFont::Bold);
    if (chars.italic)
        format.setFontItalic(true);
    if (chars.strike)
        format.setFontStrikeOut(true);
    if (chars.underline != Underline::None)
        format.setUnderlineStyle(qtUnderline(chars.underline));
    if (chars.vertical == VerticalPosition::Superscript)
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (chars.vertical == VerticalPosition::Subscript)
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (chars.capitals == Capitals::All)
        format.setFontCapitalization(QFont::AllUppercase);
    else if (chars.capitals == Capitals::Small)
        format.setFontCapitalization(QFont::SmallCaps);
    if (chars.raiseHalfPoints != 0) // in percent of the font's height
        format.setBaselineOffset(
            qBound(-100.0, 100.0 * chars.raiseHalfPoints / chars.halfPoints, 100.0));
    // An invalid color from the table leaves the default color in place.
    if (const QColor color = m_tables.color(chars.foreground); color.isValid())
        format.setForeground(color);
    if (const QColor color = m_tables.color(chars.background); color.isValid())
        format.setBackground(color);
    return format;
}

// Returns whether content may still go in. A pending paragraph mark becomes a real block only
// here, once something follows it, and this is where the paragraph limit is checked.
bool DocumentBuilder::openPendingBlock() {
    m_sectionOpen = false; // content: the section's own words are over
    if (m_full)
        return false;
    if (!m_blockPending)
        return true;
    if (m_paragraphs >= limits::maxParagraphs) {
        m_full = true;
        return false;
    }
    // The block starts unformatted: applyParagraph sets its format when its own mark arrives. The
    // extra character counted is the block separator.
    m_cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    ++m_paragraphs;
    ++m_characters;
    m_blockPending = false;
    m_blockHasContent = false;
    // A break asked for while the block was pending now belongs to this new block.
    m_breakBeforeBlock = m_breakBeforePending;
    m_breakBeforePending = false;
    return true;
}

// Runs are cleaned as a whole, so that the halves of a surrogate pair given
// by two \uN words stay together.
void DocumentBuilder::flushRun() {
    if (m_run.isEmpty())
        return;
    // Cleaning can remove every character; then nothing is inserted, but the run is still cleared.
    const QString clean = cleanText(m_run);
    if (!clean.isEmpty())
        m_cursor.insertText(clean, charFormat(m_runChars));
    m_run.clear();
}

void DocumentBuilder::appendText(QStringView text, const CharProps& chars) {
    if (text.isEmpty() || !openPendingBlock())
        return;
    // Text past the character limit is cut: with room for 5 and 8 characters given, the first 5 go
    // in and m_full stops all later content.
    const qsizetype room = limits::maxDocumentCharacters - m_characters;
    if (text.size() > room) {
        text = text.first(room);
        m_full = true;
    }
    // Equal properties extend the current run; different ones first insert the run with its old
    // properties.
    if (!(chars == m_runChars))
        flushRun();
    m_runChars = chars;
    m_run.append(text);
    // The count uses the raw length, before cleaning drops any characters.
    m_characters += text.size();
    m_blockHasContent = true;
}

void DocumentBuilder::appendImage(const QImage& image, QSizeF sizePixels, const CharProps& chars) {
    if (image.isNull() || !openPendingBlock())
        return;
    // The picture counts as one character, the placeholder it occupies in the document.
    if (++m_characters > limits::maxDocumentCharacters) {
        m_full = true;
        return;
    }
    // Text gathered so far must go in first, or it would appear after the picture.
    flushRun();
    QTextImageFormat format;
    format.merge(charFormat(chars));
    // The image is registered as a resource of the document and referred to by name; the given
    // size is its displayed size in pixels.
    format.setName(richtext::addImageResource(m_document, image));
    format.setWidth(sizePixels.width());
    format.setHeight(sizePixels.height());
    m_cursor.insertImage(format);
    m_blockHasContent = true;
}

void DocumentBuilder::endParagraph(const ParaProps& paragraph, const CharProps& chars) {
    // After \par\par the second call first creates the block the first one asked for, so each
    // paragraph mark yields its own block.
    if (!openPendingBlock())
        return;
    flushRun();
    // The properties go onto the block now ending; the next block stays deferred until content
    // arrives.
    applyParagraph(paragraph, chars);
    m_blockPending = true;
}

void DocumentBuilder::pageBreak(const ParaProps& paragraph, const CharProps& chars) {
    // With a mark already pending, the break goes on the next block; an empty open block starts
    // the page itself; otherwise \page ends the paragraph like \par and the following one starts
    // the page.
    if (m_blockPending) {
        m_breakBeforePending = true;
    } else if (!m_blockHasContent) {
        m_breakBeforeBlock = true;
    } else {
        endParagraph(paragraph, chars);
        m_breakBeforePending = true;
    }
}

// Whether the paragraph that content goes into next starts a page.
bool DocumentBuilder::nextStartsPage() const {
    return m_blockPending ? m_breakBeforePending : !m_blockHasContent && m_breakBeforeBlock;
}

void DocumentBuilder::setNextStartsPage(bool on) {
    // When the open block already has content nothing changes: a break can only precede a new
    // block.
    if (m_blockPending)
        m_breakBeforePending = on;
    else if (!m_blockHasContent)
        m_breakBeforeBlock = on;
}

void DocumentBuilder::sectionBreak(const ParaProps& paragraph, const CharProps& chars) {
    if (m_full)
        return;
    // A paragraph with content is ended first so the break lands on the next block; a pending or
    // empty block takes the break directly.
    if (!m_blockPending && m_blockHasContent)
        endParagraph(paragraph, chars);
    // A page break asked for before stands, whatever kind of section follows.
    m_sectionOpen = !nextStartsPage();
    // Only when no break was asked for already does the break follow the last known section kind;
    // sectionOnNewPage or continueSection can still change it until content arrives, e.g. \sect
    // then \sbknone clears the break set here.
    if (m_sectionOpen)
        setNextStartsPage(!m_continuousSections);
}

void DocumentBuilder::sectionOnNewPage() {
    // The kind is kept for later sections that give none, and changes the current break only while
    // no content followed the \sect.
    m_continuousSections = false;
    if (m_sectionOpen)
        setNextStartsPage(true);
}

void DocumentBuilder::continueSection() {
    m_continuousSections = true;
    if (m_sectionOpen)
        setNextStartsPage(false);
}

void DocumentBuilder::endRegion(const ParaProps& paragraph, const CharProps& chars) {
    // Open tables close and list counting restarts before the body; a paragraph with content is
    // ended so the body begins in a new block, while a pending or empty one needs nothing.
    setTableLevel(0);
    forgetLists();
    if (m_full || m_blockPending || !m_blockHasContent)
        return;
    endParagraph(paragraph, chars);
}

// Lists of a page header or footer do not go on in the body.
void DocumentBuilder::forgetLists() {
    m_overrideLists.clear();
    m_pnList = ListRun{};
    m_previousWasPnItem = false;
    m_listText.clear();
}

void DocumentBuilder::beginRegion() {
    setTableLevel(0);
    forgetLists();
    // The open block is marked done without applying paragraph properties again, so the footer's
    // first content starts a new block.
    flushRun();
    if (!m_blockPending && m_blockHasContent)
        m_blockPending = true;
}

void DocumentBuilder::finish(const ParaProps& paragraph, const CharProps& chars) {
    if (!m_open.empty() && (m_open.back().rowClosed || m_open.back().cellPending)) {
        flushRun(); // the last cell ended with its own paragraph's format
        return;
    }
    // Once full, the last run is inserted but no paragraph format is applied.
    if (m_full) {
        flushRun();
        return;
    }
    // Without a pending mark the last paragraph had no \par, so its properties are applied now;
    // with one, the mark already applied them and no empty block is added.
    if (!m_blockPending) {
        flushRun();
        applyParagraph(paragraph, chars);
    }
}

void DocumentBuilder::appendListText(QStringView text, const CharProps& chars) {
    // The label's first piece decides its character properties.
    if (m_listText.isEmpty())
        m_listTextChars = chars;
    // A piece that would make the label longer than 64 characters is dropped whole: with 60
    // characters gathered, a further 10 are not added.
    if (m_listText.size() + text.size() <= maxLabelLength)
        m_listText.append(text);
}

// The list table's level of the paragraph's \ls and \ilvl, else its
// {\*\pn}, else the label it was given for readers without lists. A
// paragraph of a list the file does not define shows a bullet.
DocumentBuilder::ListItem DocumentBuilder::listItemOf(const ParaProps& paragraph) const {
    // A level whose style is None falls through to the other sources.
    if (const ListLevel* level = m_tables.listLevel(paragraph.listOverride, paragraph.listLevel);
        level && level->style != NumberStyle::None)
        return {level->style, level->start, {}};
    if (const NumberStyle style = paragraph.pn.style(); style != NumberStyle::None)
        return {style, paragraph.pn.start, {}};
    // Spaces and tabs around the given label are trimmed, so a bullet followed by a tab counts as
    // one character.
    const QString label = cleanText(m_listText).trimmed();
    // One character that is no digit is a bullet ("\u2022", "o", "-").
    if (label.size() == 1 && !label.front().isDigit())
        return {NumberStyle::Bullet, 1, {}};
    // A longer label such as "3." or "a)" is kept as text to insert.
    if (!label.isEmpty())
        return {NumberStyle::None, 1, label};
    if (paragraph.listOverride > 0 &&
        m_tables.listOverrides.find(paragraph.listOverride) == m_tables.listOverrides.end())
        return {NumberStyle::Bullet, 1, {}}; // a list paragraph whose table is missing
    return {};
}

// The list an item goes on, counting the item.
DocumentBuilder::ListRun& DocumentBuilder::continueList(const ParaProps& paragraph,
                                                        const ListItem& item) {
    // Paragraphs without \ls are \pn items. Their key joins style and start (style*65536 + start)
    // with the left indent, and the run goes on only when the paragraph just before was a \pn item
    // with the same key. Example: two decimal items from 1 at \li720 count 1 and 2; a plain
    // paragraph between them makes the second count 1 again.
    if (paragraph.listOverride == 0) {
        const std::pair<int, int> key{int(item.style) * 65536 + item.start, paragraph.leftTwips};
        if (!m_previousWasPnItem || m_previousPnKey != key)
            m_pnList = ListRun{};
        m_previousPnKey = key;
        m_previousWasPnItem = true;
        ++m_pnList.items;
        return m_pnList;
    }
    m_previousWasPnItem = false;
    // The first item of an (\ls, \ilvl) pair creates a run with no items.
    ListRun& run = m_overrideLists[{paragraph.listOverride, paragraph.listLevel}];
    // An item ends the sub-lists below it: the next sub-list counts anew.
    m_overrideLists.erase(
        m_overrideLists.upper_bound({paragraph.listOverride, paragraph.listLevel}),
        m_overrideLists.lower_bound({paragraph.listOverride, std::numeric_limits<int>::max()}));
    // The erased keys lie after (ls, ilvl) and before (ls, INT_MAX), the list's deeper levels: an
    // item at (3,0) removes (3,1) and (3,2). run stays valid, as erasing other map entries does
    // not move it.
    ++run.items;
    return run;
}

// The label, then a tab, at the start of the paragraph just ended.
void DocumentBuilder::insertLabel(const QString& label, const CharProps& chars) {
    const QString text = label + u'\t';
    // A label that would pass the character limit is left out entirely.
    if (m_characters + text.size() > limits::maxDocumentCharacters)
        return;
    // A second cursor inserts at the block's start; m_cursor is then put back at the end so later
    // content follows the label.
    QTextCursor start(m_cursor.block());
    start.insertText(text, charFormat(chars));
    m_characters += text.size();
    m_cursor.movePosition(QTextCursor::EndOfBlock);
}

void DocumentBuilder::applyParagraph(const ParaProps& paragraph, const CharProps& chars) {
    const ListItem item = listItemOf(paragraph);
    // The given label is taken on every paragraph, so it never carries over to the next one.
    const QString givenLabel = std::exchange(m_listText, QString());
    QString label = item.label;
    QTextList** list = nullptr;
    if (item.style == NumberStyle::None) {
        // A plain paragraph ends any run of \pn items.
        m_previousWasPnItem = false;
    } else {
        ListRun& run = continueList(paragraph, item);
        // QTextList numbers from 1, so a list starting elsewhere gets its number as text: start 5
        // on the third item gives the label for 7. Bullets and lists from 1 use a QTextList while
        // fewer than maxListItems were counted; past that, the item gets neither list nor label.
        if (item.style != NumberStyle::Bullet && item.start != 1)
            label = richtext::listLabel(qtListStyle(item.style), item.start + run.items - 1);
        else if (++m_listItems <= limits::maxListItems)
            list = &run.list;
    }

    QTextBlockFormat format;
    format.setAlignment(qtAlignment(paragraph.alignment));
    // Space before and after is clamped to 0..31680 twips before conversion to pixels.
    format.setTopMargin(richtext::twipsToPixels(qBound(0, paragraph.spaceBeforeTwips, 31680)));
    format.setBottomMargin(richtext::twipsToPixels(qBound(0, paragraph.spaceAfterTwips, 31680)));
    // The break comes from a \page or \sect moved onto this block, or from the paragraph's own
    // page-break-before property.
    if (m_breakBeforeBlock || paragraph.pageBreakBefore)
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    QList<TabStop> stops = paragraph.tabs;
    // Only a text label needs the hanging stop; a QTextList draws its own marker.
    if (!label.isEmpty())
        addHangingStop(stops, paragraph);
    if (!stops.isEmpty()) {
        QList<QTextOption::Tab> tabs;
        QList<TabLeader> leaders;
        for (const TabStop& tab : stops) {
            tabs.append(QTextOption::Tab(richtext::twipsToPixels(tab.positionTwips),
                                         qtTabType(tab.kind), QChar(u'.')));
            // QTextOption::Tab holds no leader, so leaders are kept alongside, in the same order
            // as the stops.
            leaders.append(tab.leader);
        }
        format.setTabPositions(tabs);
        richtext::setTabLeaders(format, leaders);
    }
    for (const Side side : richtext::lineSides) {
        const Border& border = paragraph.borders.at(side);
        // Only sides with a line style get a line.
        if (border.style != BorderStyle::None)
            richtext::setParagraphLine(format, side, lineOf(border));
    }
    if (const QColor shading = m_tables.color(paragraph.shading); shading.isValid())
        format.setBackground(shading);
    // \ilvl is clamped to 0..8 and shifted by one for QTextList items; text labels and plain
    // paragraphs use level 0 for applyIndents.
    const int listLevel = list ? qBound(0, paragraph.listLevel, 8) + 1 : 0;
    const richtext::Indents indents{paragraph.leftTwips, paragraph.firstLineTwips,
                                    paragraph.rightTwips};
    richtext::applyIndents(format, indents, listLevel, m_document.indentWidth());
    m_cursor.setBlockFormat(format);
    m_cursor.setBlockCharFormat(charFormat(chars));
    if (!label.isEmpty())
        insertLabel(label, givenLabel.isEmpty() ? chars : m_listTextChars);
    if (!list)
        return;
    const QTextBlock block = m_cursor.block();
    // The first item creates the QTextList from the current block and stores it in the run; later
    // items of the same run join it.
    if (*list) {
        (*list)->add(block);
    } else {
        QTextListFormat listFormat;
        listFormat.setStyle(qtListStyle(item.style));
        listFormat.setIndent(listLevel);
        *list = m_cursor.createList(listFormat);
    }
}

} // namespace rtf
