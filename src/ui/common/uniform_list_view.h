#pragma once

#include <QListView>

// A top-to-bottom list whose rows all take one size (the larger of the
// first and the last row's), and which keeps nothing per row. QListView
// records two positions for every row each time it lays out (megabytes on
// a list of a million invoices); here a row's place is its number times the
// row height, so laying out, painting and scrolling cost the same on any
// number of rows.
//
// It stays a QListView for everything else (selection, keys, accessibility,
// the item delegate). Rows cannot be hidden, and the list neither wraps nor
// flows left to right.
class UniformListView : public QListView {
    Q_OBJECT
public:
    explicit UniformListView(QWidget* parent = nullptr);

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void doItemsLayout() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    QSize viewportSizeHint() const override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void updateGeometries() override;
    void focusInEvent(QFocusEvent* event) override;

private:
    int rowCount() const;
    // The size every row takes, from the item delegate.
    QSize rowSize() const;
    // The whole list's height, kept within what a scroll bar can hold.
    int contentHeight() const;
    // The row at `y` of the viewport, which may lie outside the list.
    qint64 rowAtY(int y) const;
    // The rows [first, last] in viewport coordinates, clipped to near the
    // viewport so that a selection of a million rows stays a small region.
    QRect rowsRect(int first, int last) const;

    mutable QSize m_rowSize; // measured on first use after each layout
};
