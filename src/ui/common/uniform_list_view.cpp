/*
 * A list view whose rows all share one height, so rows are found by arithmetic instead of
 * QListView's row-by-row layout. The row size is measured from the first and last rows and cached
 * until doItemsLayout clears it. A row's place is its number times the row height, less the
 * vertical scroll bar's value. Hit tests, scrolling, painting and rubber-band selection all work
 * from that one size and from the scroll bars, whose ranges updateGeometries sets from the cached
 * size and the row count. Arithmetic in 64 bits and clamping keep long lists within int
 * coordinates.
 */
#include "ui/common/uniform_list_view.h"

#include <QCursor>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <climits>

namespace {

// std::clamp needs low <= high; callers pass rows - 1 as the upper bound only after checking that
// rows is above 0.
qint64 Clamp(qint64 value, qint64 low, qint64 high) {
    return std::clamp(value, low, high);
}

} // namespace

// Per-pixel scrolling makes the scroll bar values pixel offsets, which the offset overrides and
// the row arithmetic rely on.
UniformListView::UniformListView(QWidget* parent) : QListView(parent) {
    setUniformItemSizes(true);
    setVerticalScrollMode(ScrollPerPixel);
}

// No model, or an empty one, counts as zero rows.
int UniformListView::rowCount() const {
    return model() ? model()->rowCount(rootIndex()) : 0;
}

QSize UniformListView::rowSize() const {
    // An invalid size means not measured since the last doItemsLayout; the first call after that
    // measures again.
    if (!m_rowSize.isValid()) {
        QSize size;
        if (const int rows = rowCount(); rows > 0) {
            // The first and the last row stand for all: in a list in file
            // order the last entries have the widest numbers.
            QStyleOptionViewItem option;
            // The option carries the view's font and style, so the measured sizes match the
            // painted ones.
            initViewItemOption(&option);
            for (int row : {0, rows - 1}) {
                const QModelIndex index = model()->index(row, modelColumn(), rootIndex());
                if (const QAbstractItemDelegate* delegate = itemDelegateForIndex(index))
                    size = size.expandedTo(delegate->sizeHint(option, index));
            }
        }
        // The height is at least 1 so that rowAtY and moveCursor never divide by zero. With no
        // rows or no delegate the size is 0 by 1.
        m_rowSize = QSize(qMax(0, size.width()), qMax(1, size.height()));
    }
    return m_rowSize;
}

// Capped at INT_MAX / 2 so that scroll ranges and sums of offsets stay within int. Example: 100
// million rows of 30 px would be 3 billion px.
int UniformListView::contentHeight() const {
    return int(qMin<qint64>(qint64(rowCount()) * rowSize().height(), INT_MAX / 2));
}

// Example: with rows of 20 px scrolled by 50, y = 15 is content 65, which is row 3. Content -1
// gives (-1 - 20 + 1) / 20 = -1 rather than 0.
qint64 UniformListView::rowAtY(int y) const {
    const qint64 contentY = qint64(y) + verticalOffset();
    const int height = rowSize().height();
    // Round towards minus infinity, so that a point above the list is row -1.
    return contentY >= 0 ? contentY / height : (contentY - height + 1) / height;
}

// Only the vertical span is clipped, to a band from one viewport-plus-row above the view to twice
// that below. Rows far off screen still give a finite rectangle for the selection region.
QRect UniformListView::rowsRect(int first, int last) const {
    const int height = rowSize().height();
    const qint64 top = qint64(first) * height - verticalOffset();
    const qint64 bottom = (qint64(last) + 1) * height - verticalOffset();
    const int margin = viewport()->height() + height;
    const int clippedTop = int(Clamp(top, -margin, 2 * margin));
    const int clippedBottom = int(Clamp(bottom, -margin, 2 * margin));
    // Uses the content's width or the viewport's, whichever is wider, so a row fills the visible
    // width.
    const int width = qMax(rowSize().width(), viewport()->width());
    return QRect(-horizontalOffset(), clippedTop, width, clippedBottom - clippedTop);
}

// Only rows of the root's displayed column have a rectangle; any other index gets an empty QRect.
QRect UniformListView::visualRect(const QModelIndex& index) const {
    if (!index.isValid() || index.parent() != rootIndex() || index.column() != modelColumn())
        return QRect();
    // Runs any pending layout first, so that after a model change the row size is measured again
    // before it is used.
    const_cast<UniformListView*>(this)->executeDelayedItemsLayout();
    const int height = rowSize().height();
    const qint64 top = qint64(index.row()) * height - verticalOffset();
    // The top is clamped to half the int range so that callers adding the offset back, as scrollTo
    // does, stay within int.
    return QRect(-horizontalOffset(), int(Clamp(top, INT_MIN / 2, INT_MAX / 2)),
                 qMax(rowSize().width(), viewport()->width()), height);
}

QModelIndex UniformListView::indexAt(const QPoint& point) const {
    const_cast<UniformListView*>(this)->executeDelayedItemsLayout();
    const qint64 row = rowAtY(point.y());
    const int x = point.x() + horizontalOffset();
    // Points left of the content, past its width, above the first row or below the last row hit
    // nothing.
    if (row < 0 || row >= rowCount() || x < 0 || x >= qMax(rowSize().width(), viewport()->width()))
        return QModelIndex();
    return model()->index(int(row), modelColumn(), rootIndex());
}

void UniformListView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (!index.isValid() || index.parent() != rootIndex() || index.column() != modelColumn())
        return;
    executeDelayedItemsLayout();
    const QRect rect = visualRect(index);
    const QRect area = viewport()->rect();
    // A row already wholly in view is only repainted, and the scroll position stays.
    if (hint == EnsureVisible && area.contains(rect)) {
        viewport()->update(rect);
        return;
    }
    // The row's top in content coordinates, which is the scroll value that puts the row at the
    // viewport's top.
    const int top = rect.top() + verticalOffset();
    int value = verticalOffset();
    switch (hint) {
    // Example: with 20 px rows and a 100 px viewport, row 10 (content top 200) lying below the
    // view gives 200 + 20 - 100 = 120, so its bottom meets the viewport's bottom.
    case EnsureVisible:
        if (rect.top() < area.top())
            value = top;
        else if (rect.bottom() > area.bottom())
            value = top + rect.height() - area.height();
        break;
    case PositionAtTop:
        value = top;
        break;
    case PositionAtBottom:
        value = top + rect.height() - area.height();
        break;
    case PositionAtCenter:
        value = top + rect.height() / 2 - area.height() / 2;
        break;
    }
    // The scroll bar bounds the value to its range, and its change reaches scrollContentsBy, which
    // moves the viewport.
    verticalScrollBar()->setValue(value);
}

void UniformListView::doItemsLayout() {
    // Nothing to lay out row by row: measure the rows again and set the
    // scroll bars (QListView's own layout would record every row).
    m_rowSize = QSize();
    // The base version calls updateGeometries, which measures the rows again now that the cache
    // above is cleared.
    QAbstractItemView::doItemsLayout();
}

void UniformListView::updateGeometries() {
    const QSize row = rowSize();
    const QSize area = viewport()->size();
    // One step moves by one row and one page by the viewport's height.
    verticalScrollBar()->setSingleStep(row.height());
    verticalScrollBar()->setPageStep(area.height());
    // The range ends where the last row meets the viewport's bottom: 50 rows of 20 px in a 200 px
    // viewport give 0 to 800.
    verticalScrollBar()->setRange(0, qMax(0, contentHeight() - area.height()));
    // Horizontal steps use the average character width, and never less than 1 px.
    horizontalScrollBar()->setSingleStep(qMax(1, fontMetrics().averageCharWidth()));
    horizontalScrollBar()->setPageStep(area.width());
    horizontalScrollBar()->setRange(0, qMax(0, row.width() - area.width()));
    QAbstractItemView::updateGeometries();
}

// A list that takes the keyboard highlights its current row (the first,
// or the one last chosen), so that Enter acts on it and Down goes to the
// next row. A click picks its own row, so focus by mouse leaves it alone.
void UniformListView::focusInEvent(QFocusEvent* event) {
    QListView::focusInEvent(event);
    QItemSelectionModel* selections = selectionModel();
    // Nothing is selected when focus came by mouse, when selection is off, when something is
    // already selected, or when the list is empty.
    if (event->reason() == Qt::MouseFocusReason || !selections || selectionMode() == NoSelection ||
        selections->hasSelection() || rowCount() == 0)
        return;
    QModelIndex current = currentIndex();
    if (!current.isValid())
        current = model()->index(0, modelColumn(), rootIndex());
    // ClearAndSelect makes the row both the current row and the only selected one.
    selections->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
}

// The size of the whole content, so a layout asking for the ideal size gets room for every row.
QSize UniformListView::viewportSizeHint() const {
    return QSize(rowSize().width(), contentHeight());
}

// The offsets are the scroll bars' values, in pixels.
int UniformListView::horizontalOffset() const {
    return horizontalScrollBar()->value();
}

int UniformListView::verticalOffset() const {
    return verticalScrollBar()->value();
}

// Moves the painted pixels; a right-to-left layout mirrors the horizontal direction.
void UniformListView::scrollContentsBy(int dx, int dy) {
    viewport()->scroll(isRightToLeft() ? -dx : dx, dy);
}

void UniformListView::paintEvent(QPaintEvent* event) {
    const int rows = rowCount();
    if (rows == 0 || !itemDelegate())
        return;
    QPainter painter(viewport());
    QStyleOptionViewItem base;
    initViewItemOption(&base);
    const QRect area = event->rect();
    // Only rows meeting the damaged area are painted. rowAtY may give -1 or a row past the end, so
    // both ends are clamped.
    const int first = int(Clamp(rowAtY(area.top()), 0, rows - 1));
    const int last = int(Clamp(rowAtY(area.bottom()), 0, rows - 1));
    const QModelIndex current = currentIndex();
    // The focus frame shows when the list or its viewport has focus and a current row exists.
    const bool focus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    const bool enabled = (base.state & QStyle::State_Enabled) != 0;
    const QItemSelectionModel* selections = selectionModel();
    // The row under the mouse, for styles that mark it.
    const QModelIndex hover = viewport()->underMouse()
                                  ? indexAt(viewport()->mapFromGlobal(QCursor::pos()))
                                  : QModelIndex();
    for (int row = first; row <= last; ++row) {
        const QModelIndex index = model()->index(row, modelColumn(), rootIndex());
        QStyleOptionViewItem option = base;
        option.rect = visualRect(index);
        if (selections && selections->isSelected(index))
            option.state |= QStyle::State_Selected;
        // An item's own enabled flag is applied only while the view is enabled; in a disabled view
        // every row stays disabled.
        if (enabled) {
            const bool itemEnabled = (model()->flags(index) & Qt::ItemIsEnabled) != 0;
            if (!itemEnabled)
                option.state &= ~QStyle::State_Enabled;
            option.palette.setCurrentColorGroup(itemEnabled ? QPalette::Normal
                                                            : QPalette::Disabled);
        }
        if (focus && index == current)
            option.state |= QStyle::State_HasFocus;
        // Mouse-over is set or cleared for each row, so only the hovered row is marked.
        if (index == hover)
            option.state |= QStyle::State_MouseOver;
        else
            option.state &= ~QStyle::State_MouseOver;
        // Odd rows, counted from row 0, get the alternate background.
        if (alternatingRowColors() && row % 2 == 1)
            option.features |= QStyleOptionViewItem::Alternate;
        itemDelegateForIndex(index)->paint(&painter, option, index);
    }
}

// With no current row, any key lands on the first row. Left and Right keep the current row, since
// one column is shown.
QModelIndex UniformListView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers) {
    executeDelayedItemsLayout();
    const int rows = rowCount();
    if (rows == 0)
        return QModelIndex();
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return model()->index(0, modelColumn(), rootIndex());
    // A page is the number of whole rows in view, at least 1: a 95 px viewport with 20 px rows
    // gives 4.
    const int page = qMax(1, viewport()->height() / rowSize().height());
    qint64 row = current.row();
    switch (cursorAction) {
    case MoveUp:
    case MovePrevious:
        --row;
        break;
    case MoveDown:
    case MoveNext:
        ++row;
        break;
    case MovePageUp:
        row -= page;
        break;
    case MovePageDown:
        row += page;
        break;
    case MoveHome:
        row = 0;
        break;
    case MoveEnd:
        row = rows - 1;
        break;
    case MoveLeft:
    case MoveRight:
        return current;
    }
    // Example: row 2 with PageUp by 4 gives -2, which is clamped to 0.
    return model()->index(int(Clamp(row, 0, rows - 1)), modelColumn(), rootIndex());
}

// Selects every row the rectangle spans vertically, whatever its horizontal extent; rows above or
// below the list are left out.
void UniformListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
    if (!selectionModel())
        return;
    const QRect area = rect.normalized();
    const int rows = rowCount();
    const qint64 first = qMax<qint64>(0, rowAtY(area.top()));
    const qint64 last = qMin<qint64>(rows - 1, rowAtY(area.bottom()));
    QItemSelection selection;
    // An empty selection is still passed on, so that a command such as Clear still takes effect.
    if (first <= last)
        selection.select(model()->index(int(first), modelColumn(), rootIndex()),
                         model()->index(int(last), modelColumn(), rootIndex()));
    selectionModel()->select(selection, command);
}

// Skips ranges under another parent and ranges that miss the shown column. Each remaining range
// adds its rows' clipped rectangle.
QRegion UniformListView::visualRegionForSelection(const QItemSelection& selection) const {
    QRegion region;
    const int column = modelColumn();
    for (const QItemSelectionRange& range : selection) {
        if (!range.isValid() || range.parent() != rootIndex() || range.left() > column ||
            range.right() < column)
            continue;
        region += rowsRect(range.top(), range.bottom());
    }
    return region;
}
