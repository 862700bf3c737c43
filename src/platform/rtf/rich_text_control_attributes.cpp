// Character and paragraph attributes of the rich-text control's selection.
#include "platform/rtf/rich_text_control.h"

#include "platform/rtf/rich_text_indents.h"
#include "platform/rtf/rich_text_units.h"

#include <QLocale>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>

namespace {

// A format with no family, or an empty first family, reads as the document's default family, so
// unset runs and runs set to that family compare equal.
QString familyOf(const QTextCharFormat& format, const QTextDocument& document) {
    const QStringList families = format.fontFamilies().toStringList();
    return families.isEmpty() || families.first().isEmpty() ? document.defaultFont().family()
                                                            : families.first();
}

double pointSizeOf(const QTextCharFormat& format, const QTextDocument& document) {
    // Only a positive explicit size counts; otherwise the document default's point size is used.
    // Example: an unsized run in a 12 pt document reads 12.
    if (format.hasProperty(QTextFormat::FontPointSize) && format.fontPointSize() > 0)
        return format.fontPointSize();
    return document.defaultFont().pointSizeF();
}

bool underlined(const QTextCharFormat& format) {
    const auto style = format.underlineStyle();
    // Spell-check underlines are not reported, so marking a misspelling does not make the
    // selection read as underlined.
    return format.fontUnderline() ||
           (style != QTextCharFormat::NoUnderline && style != QTextCharFormat::SpellCheckUnderline);
}

QColor colorOf(const QTextCharFormat& format) {
    // Text without a foreground brush reads as black, matching text set to black explicitly.
    if (format.hasProperty(QTextFormat::ForegroundBrush) &&
        format.foreground().style() != Qt::NoBrush)
        return format.foreground().color();
    return QColor(Qt::black);
}

RichTextControl::Alignment alignmentOf(const QTextBlockFormat& format) {
    // Center is tested before justify and right; left, leading and no flag at all read as Left,
    // and trailing always reads as Right whatever the text direction.
    const Qt::Alignment horizontal = format.alignment() & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignHCenter)
        return RichTextControl::Alignment::Center;
    if (horizontal & Qt::AlignJustify)
        return RichTextControl::Alignment::Justify;
    if (horizontal & (Qt::AlignRight | Qt::AlignTrailing))
        return RichTextControl::Alignment::Right;
    return RichTextControl::Alignment::Left;
}

// The blocks that the cursor's selection (or its caret) touches.
QList<QTextBlock> touchedBlocks(const QTextCursor& cursor) {
    const QTextDocument* document = cursor.document();
    QList<QTextBlock> blocks;
    // A selection ending exactly after a paragraph break finds the next block here, so that block
    // counts as touched too. A bare caret touches just its own block.
    const QTextBlock last = document->findBlock(cursor.selectionEnd());
    for (QTextBlock block = document->findBlock(cursor.selectionStart()); block.isValid();
         block = block.next()) {
        blocks.append(block);
        if (block == last)
            break;
    }
    return blocks;
}

// The properties that place a paragraph's lines, and where bullets keep
// them while they are on.
constexpr int indentProperties[] = {QTextFormat::BlockLeftMargin, QTextFormat::TextIndent,
                                    QTextFormat::BlockIndent, richtext::listHangingProperty};
// Key for a nested format holding the indent properties a paragraph had before it got bullets.
constexpr int indentsBeforeBulletsProperty = QTextFormat::UserProperty + 0x5240;

// Only properties that are set are copied, so ones that were absent stay absent in the copy.
// Calling this again replaces the earlier copy.
void keepIndentsAside(QTextBlockFormat& format) {
    QTextBlockFormat kept;
    for (const int property : indentProperties) {
        if (format.hasProperty(property))
            kept.setProperty(property, format.property(property));
    }
    format.setProperty(indentsBeforeBulletsProperty, QVariant::fromValue<QTextFormat>(kept));
}

// Returns false when nothing was kept, which lets the caller fall back to computed indents.
// Properties the copy lacks are cleared, and the copy is removed, so a second call returns false.
bool takeIndentsBack(QTextBlockFormat& format) {
    if (!format.hasProperty(indentsBeforeBulletsProperty))
        return false;
    const QTextFormat kept = format.property(indentsBeforeBulletsProperty).value<QTextFormat>();
    format.clearProperty(indentsBeforeBulletsProperty);
    for (const int property : indentProperties) {
        if (kept.hasProperty(property))
            format.setProperty(property, kept.property(property));
        else
            format.clearProperty(property);
    }
    return true;
}

} // namespace

// The character formats of the selected characters; for a bare caret, the
// format that typing would use.
QList<QTextCharFormat> RichTextControl::selectionFormats() const {
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection())
        return {cursor.charFormat()};
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    QList<QTextCharFormat> formats;
    for (const QTextBlock& block : touchedBlocks(cursor)) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Half-open overlap test. Example: with a selection of 5..10, a fragment at 8 of
            // length 4 counts, but one starting at 10 does not.
            if (fragment.position() < end && fragment.position() + fragment.length() > start)
                formats.append(fragment.charFormat());
        }
    }
    if (formats.isEmpty()) // only paragraph breaks are selected
        formats.append(cursor.charFormat());
    return formats;
}

// Returns the value when every format gives an equal one and nullopt at the first difference. Only
// == is required of T.
template <typename T, typename Read>
std::optional<T> RichTextControl::commonCharValue(Read read) const {
    std::optional<T> common;
    for (const QTextCharFormat& format : selectionFormats()) {
        const T value = read(format);
        if (!common)
            common = value;
        else if (!(*common == value))
            return std::nullopt;
    }
    return common;
}

// Same rule as commonCharValue, with one value read per touched paragraph.
template <typename T, typename Read>
std::optional<T> RichTextControl::commonBlockValue(Read read) const {
    std::optional<T> common;
    for (const QTextBlock& block : touchedBlocks(textCursor())) {
        const T value = read(block);
        if (!common)
            common = value;
        else if (!(*common == value))
            return std::nullopt;
    }
    return common;
}

std::optional<QString> RichTextControl::selectionFontName() const {
    return commonCharValue<QString>(
        [this](const QTextCharFormat& format) { return familyOf(format, *document()); });
}

std::optional<double> RichTextControl::selectionFontSize() const {
    return commonCharValue<double>(
        [this](const QTextCharFormat& format) { return pointSizeOf(format, *document()); });
}

std::optional<bool> RichTextControl::selectionBold() const {
    // DemiBold and heavier weights all count as bold, so a DemiBold run and a Bold run agree.
    return commonCharValue<bool>(
        [](const QTextCharFormat& format) { return format.fontWeight() >= QFont::DemiBold; });
}

std::optional<bool> RichTextControl::selectionItalic() const {
    return commonCharValue<bool>([](const QTextCharFormat& format) { return format.fontItalic(); });
}

std::optional<bool> RichTextControl::selectionUnderline() const {
    return commonCharValue<bool>(underlined);
}

std::optional<bool> RichTextControl::selectionStrikeout() const {
    return commonCharValue<bool>(
        [](const QTextCharFormat& format) { return format.fontStrikeOut(); });
}

std::optional<QColor> RichTextControl::selectionColor() const {
    return commonCharValue<QColor>(colorOf);
}

void RichTextControl::mergeSelectionFormat(const QTextCharFormat& format) {
    QTextCursor cursor = textCursor();
    // A merge sets only the properties present in format; each run's other attributes stay as they
    // were.
    cursor.mergeCharFormat(format);
    setTextCursor(cursor);
}

void RichTextControl::setSelectionFontName(const QString& family) {
    // An empty family name changes nothing.
    if (family.isEmpty())
        return;
    QTextCharFormat format;
    format.setFontFamilies({family});
    mergeSelectionFormat(format);
}

void RichTextControl::setSelectionFontSize(double points) {
    // Zero or negative sizes are ignored, and larger sizes are capped at 1638 points.
    if (points <= 0)
        return;
    QTextCharFormat format;
    format.setFontPointSize(qMin(points, 1638.0));
    mergeSelectionFormat(format);
}

void RichTextControl::setSelectionBold(bool on) {
    QTextCharFormat format;
    // Normal weight reads back as not bold, because it is below DemiBold.
    format.setFontWeight(on ? QFont::Bold : QFont::Normal);
    mergeSelectionFormat(format);
}

void RichTextControl::setSelectionItalic(bool on) {
    QTextCharFormat format;
    format.setFontItalic(on);
    mergeSelectionFormat(format);
}

void RichTextControl::setSelectionUnderline(bool on) {
    QTextCharFormat format;
    format.setUnderlineStyle(on ? QTextCharFormat::SingleUnderline : QTextCharFormat::NoUnderline);
    mergeSelectionFormat(format);
}

void RichTextControl::setSelectionStrikeout(bool on) {
    QTextCharFormat format;
    format.setFontStrikeOut(on);
    mergeSelectionFormat(format);
}

void RichTextControl::setSelectionColor(const QColor& color) {
    QTextCharFormat format;
    format.setForeground(color);
    mergeSelectionFormat(format);
}

std::optional<RichTextControl::Alignment> RichTextControl::selectionAlignment() const {
    return commonBlockValue<Alignment>(
        [](const QTextBlock& block) { return alignmentOf(block.blockFormat()); });
}

std::optional<bool> RichTextControl::selectionBullets() const {
    return commonBlockValue<bool>(
        [](const QTextBlock& block) { return block.textList() != nullptr; });
}

std::optional<int> RichTextControl::selectionIndent() const {
    return commonBlockValue<int>([](const QTextBlock& block) {
        const richtext::Indents indents = richtext::blockIndents(block);
        return indents.leftTwips + indents.firstLineTwips;
    });
}

std::optional<int> RichTextControl::selectionHangingIndent() const {
    return commonBlockValue<int>(
        [](const QTextBlock& block) { return -richtext::blockIndents(block).firstLineTwips; });
}

std::optional<int> RichTextControl::selectionRightIndent() const {
    return commonBlockValue<int>(
        [](const QTextBlock& block) { return richtext::blockIndents(block).rightTwips; });
}

void RichTextControl::setSelectionAlignment(Alignment alignment) {
    // Indexed by the enumerator's value, so the entries must stay in the order of the Alignment
    // enumeration.
    static constexpr Qt::Alignment flags[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight,
                                              Qt::AlignJustify};
    QTextBlockFormat format;
    format.setAlignment(flags[int(alignment)]);
    QTextCursor cursor = textCursor();
    // Only alignment is merged into each touched paragraph; its other paragraph properties stay as
    // they were.
    cursor.mergeBlockFormat(format);
    setTextCursor(cursor);
}

// Bullets on keep each paragraph's own indents aside; bullets off give
// them back, so that switching bullets on and off leaves a paragraph as it
// was. A paragraph that came with its bullets keeps its text where it was,
// its first line where the bullet stood.
void RichTextControl::setSelectionBullets(bool on) {
    QTextCursor cursor = textCursor();
    // The indent changes and the list creation are undone as one step.
    cursor.beginEditBlock();
    if (on) {
        for (const QTextBlock& block : touchedBlocks(cursor)) {
            // A paragraph already in a list is skipped, because storing again would overwrite its
            // kept indents with list-adjusted ones.
            if (block.textList())
                continue;
            QTextBlockFormat format = block.blockFormat();
            keepIndentsAside(format);
            // A cursor at the block changes that one block's format, whatever the selection
            // covers.
            QTextCursor(block).setBlockFormat(format);
        }
        QTextListFormat format;
        format.setStyle(QTextListFormat::ListDisc);
        format.setIndent(1);
        // Makes the cursor's paragraphs items of a new disc list at indent level 1.
        cursor.createList(format);
    } else {
        for (const QTextBlock& block : touchedBlocks(cursor)) {
            QTextList* list = block.textList();
            if (!list)
                continue;
            // Indents are read while the block is still a list item, because afterwards
            // blockIndents would no longer include the list's level or hanging indent.
            const richtext::Indents indents = richtext::blockIndents(block);
            list->remove(block);
            // The format is read after removal so that writing it back does not put the block back
            // into the list.
            QTextBlockFormat format = block.blockFormat();
            if (!takeIndentsBack(format))
                richtext::applyIndents(format, indents, 0, document()->indentWidth());
            QTextCursor(block).setBlockFormat(format);
        }
    }
    cursor.endEditBlock();
    setTextCursor(cursor);
}

// Applies a change to the indents of every paragraph the selection touches;
// a paragraph whose indents stay as they are is left alone.
template <typename Change> void RichTextControl::changeIndents(Change change) {
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    for (const QTextBlock& block : touchedBlocks(cursor)) {
        richtext::Indents indents = richtext::blockIndents(block);
        const richtext::Indents before = indents;
        change(indents);
        // Unchanged paragraphs are not rewritten, so properties that applyIndents clears, such as
        // BlockIndent, survive.
        if (indents == before)
            continue;
        QTextBlockFormat format = block.blockFormat();
        const QTextList* list = block.textList();
        // List items pass their list's level so applyIndents can take it back out of the left
        // margin.
        richtext::applyIndents(format, indents, list ? list->format().indent() : 0,
                               document()->indentWidth());
        QTextCursor at(block);
        at.setBlockFormat(format);
    }
    cursor.endEditBlock();
}

void RichTextControl::setSelectionIndent(int twips) {
    changeIndents([twips](richtext::Indents& indents) {
        // Sets where the first line starts and keeps the hanging amount. Example: first line −360
        // and twips 720 give left 1080, so the first line stays at 720.
        const int hanging = -indents.firstLineTwips;
        indents.leftTwips = twips + hanging;
    });
}

void RichTextControl::setSelectionHangingIndent(int twips) {
    changeIndents([twips](richtext::Indents& indents) {
        // Keeps the first line where it is and moves the other lines. Example: left 720 and first
        // −360 put the first line at 360; twips 500 give left 860 and first −500, so the first
        // line is still at 360.
        const int first = indents.leftTwips + indents.firstLineTwips;
        indents.leftTwips = first + twips;
        indents.firstLineTwips = -twips;
    });
}

void RichTextControl::setSelectionRightIndent(int twips) {
    changeIndents([twips](richtext::Indents& indents) { indents.rightTwips = twips; });
}

void RichTextControl::changeSelectionCase(bool upper) {
    QTextCursor selection = textCursor();
    // A bare caret changes nothing.
    if (!selection.hasSelection())
        return;
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    // The selected pieces of text fragments, replaced from the last to the
    // first so that a change of length does not move the ones still to do.
    struct Piece {
        int position;
        QString text;
        QTextCharFormat format;
    };
    QList<Piece> pieces;
    for (const QTextBlock& block : touchedBlocks(selection)) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int from = qMax(start, fragment.position());
            const int to = qMin(end, fragment.position() + fragment.length());
            // Skips images and fragments that lie outside the selection.
            if (from >= to || fragment.charFormat().isImageFormat())
                continue;
            // The piece's offset is taken relative to the fragment's own start.
            pieces.append({from, fragment.text().mid(from - fragment.position(), to - from),
                           fragment.charFormat()});
        }
    }
    int newEnd = end;
    // A separate cursor does the edits, so the control's selection is not moved while pieces are
    // replaced.
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    for (auto piece = pieces.crbegin(); piece != pieces.crend(); ++piece) {
        const QString changed = upper ? piece->text.toUpper() : piece->text.toLower();
        // Pieces whose case already matches are left untouched, which keeps the undo step small.
        if (changed == piece->text)
            continue;
        cursor.setPosition(piece->position);
        cursor.setPosition(piece->position + int(piece->text.size()), QTextCursor::KeepAnchor);
        // Inserting with the piece's own format keeps each run's formatting.
        cursor.insertText(changed, piece->format);
        // Case mapping can change length. Example: "ß" in upper case becomes "SS", so the
        // selection's end moves one character later.
        newEnd += int(changed.size() - piece->text.size());
    }
    cursor.endEditBlock();
    // The selection is restored over the changed text, including any change in length.
    setSelection(start, newEnd - start);
}

namespace {

// Maps each tab kind to a Qt tab type; Decimal maps to DelimiterTab, whose delimiter
// setSelectionTabStops sets.
constexpr std::pair<RichTextControl::TabStop::Kind, QTextOption::TabType> TabKinds[] = {
    {RichTextControl::TabStop::Kind::Left, QTextOption::LeftTab},
    {RichTextControl::TabStop::Kind::Center, QTextOption::CenterTab},
    {RichTextControl::TabStop::Kind::Right, QTextOption::RightTab},
    {RichTextControl::TabStop::Kind::Decimal, QTextOption::DelimiterTab}};

QList<RichTextControl::TabStop> tabStopsOf(const QTextBlock& block) {
    QList<RichTextControl::TabStop> stops;
    for (const QTextOption::Tab& tab : block.blockFormat().tabPositions()) {
        RichTextControl::TabStop stop;
        // A tab type missing from TabKinds leaves the kind TabStop starts with.
        stop.twips = richtext::pixelsToTwips(tab.position);
        for (const auto& [kind, type] : TabKinds) {
            if (type == tab.type)
                stop.kind = kind;
        }
        stops.append(stop);
    }
    // Sorting makes the comparison between paragraphs independent of the order in which tabs were
    // stored.
    std::sort(stops.begin(), stops.end(),
              [](const auto& a, const auto& b) { return a.twips < b.twips; });
    return stops;
}

} // namespace

std::optional<QList<RichTextControl::TabStop>> RichTextControl::selectionTabStops() const {
    // Lists compare equal only when they have the same number of stops and each pair of stops is
    // equal.
    return commonBlockValue<QList<TabStop>>(tabStopsOf);
}

void RichTextControl::setSelectionTabStops(const QList<TabStop>& stops) {
    QList<QTextOption::Tab> tabs;
    for (const TabStop& stop : stops) {
        QTextOption::Tab tab;
        // Negative positions become 0 and the rest go through clampTwips before being converted to
        // pixels.
        tab.position = richtext::twipsToPixels(richtext::clampTwips(qMax(0, stop.twips)));
        for (const auto& [kind, type] : TabKinds) {
            if (kind == stop.kind)
                tab.type = type;
        }
        if (stop.kind == TabStop::Kind::Decimal)
            tab.delimiter = QLocale().decimalPoint().front();
        tabs.append(tab);
    }
    std::sort(tabs.begin(), tabs.end(),
              [](const auto& a, const auto& b) { return a.position < b.position; });
    QTextBlockFormat format;
    format.setTabPositions(tabs);
    QTextCursor cursor = textCursor();
    // The merge replaces the tab list of every touched paragraph and leaves its other properties
    // alone.
    cursor.mergeBlockFormat(format);
    setTextCursor(cursor);
}
