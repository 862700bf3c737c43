// The list view that keeps nothing per row, driven as a user would: keys,
// clicks and scrolling over a small list and over a million rows, checked
// against the rows' places on screen.
#include "ui/common/uniform_list_view.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>

namespace {

// Rows "Row 0", "Row 1", ... without storing them.
class CountingModel : public QAbstractListModel {
public:
    explicit CountingModel(int rows) : m_rows(rows) {}
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : m_rows;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return QStringLiteral("Row %1").arg(index.row());
    }
    void setRows(int rows) {
        beginResetModel();
        m_rows = rows;
        endResetModel();
    }
    void appendRows(int count) {
        beginInsertRows({}, m_rows, m_rows + count - 1);
        m_rows += count;
        endInsertRows();
    }

private:
    int m_rows;
};

struct ShownList {
    explicit ShownList(int rows) : model(rows) {
        view.setModel(&model);
        view.setSelectionMode(QAbstractItemView::ExtendedSelection);
        view.resize(200, 160);
        view.show();
        view.setFocus();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }
    int rowHeight() const { return view.visualRect(model.index(0)).height(); }
    int visibleRows() const { return view.viewport()->height() / rowHeight(); }
    int currentRow() const { return view.currentIndex().row(); }
    bool fullyVisible(int row) const {
        return view.viewport()->rect().contains(view.visualRect(model.index(row)));
    }
    QList<int> selectedRows() const {
        QList<int> rows;
        for (const QModelIndex& index : view.selectionModel()->selectedIndexes())
            rows.append(index.row());
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    CountingModel model;
    UniformListView view;
};

} // namespace

class TestUniformListView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every row has the first row's height, stands right under the one
    // before it and fills the width; a point maps back to its row.
    void rowsStandOneUnderAnother() {
        ShownList list(50);
        const int height = list.rowHeight();
        QVERIFY(height > 0);
        for (int row : {0, 1, 7}) {
            const QRect rect = list.view.visualRect(list.model.index(row));
            QCOMPARE(rect.top(), row * height);
            QCOMPARE(rect.height(), height);
            QVERIFY(rect.width() >= list.view.viewport()->width());
            QCOMPARE(list.view.indexAt(rect.center()).row(), row);
        }
        list.view.verticalScrollBar()->setValue(5 * height + 3);
        QCOMPARE(list.view.visualRect(list.model.index(5)).top(), -3);
        QCOMPARE(list.view.indexAt(QPoint(4, 0)).row(), 5);
        QCOMPARE(list.view.indexAt(QPoint(4, height - 3)).row(), 6);
    }

    // Rows are as wide as the wider of the first and the last row, so that
    // entries growing down the list are not cut short.
    void rowsTakeTheWiderOfFirstAndLast() {
        ShownList list(3);
        QStringListModel texts({QStringLiteral("a"), QStringLiteral("b"), QString(300, u'w')});
        list.view.setModel(&texts);
        QApplication::processEvents();
        const int wide = list.view.fontMetrics().horizontalAdvance(QString(300, u'w'));
        QVERIFY(list.view.visualRect(texts.index(0)).width() >= wide);
        QVERIFY(list.view.horizontalScrollBar()->maximum() > 0);
    }

    void pointsOutsideTheRowsHitNothing() {
        ShownList list(3);
        const QRect last = list.view.visualRect(list.model.index(2));
        QVERIFY(!list.view.indexAt(QPoint(4, last.bottom() + 2)).isValid());
        QVERIFY(!list.view.indexAt(QPoint(4, -1)).isValid());
        QVERIFY(!list.view.visualRect(QModelIndex()).isValid());
    }

    // The scroll range covers exactly the rows, and follows the model.
    void scrollRangeFollowsTheRows() {
        ShownList list(100);
        QScrollBar* bar = list.view.verticalScrollBar();
        const int height = list.rowHeight();
        QCOMPARE(bar->maximum(), 100 * height - list.view.viewport()->height());
        QCOMPARE(bar->singleStep(), height);
        list.model.appendRows(20);
        QApplication::processEvents();
        QCOMPARE(list.view.visualRect(list.model.index(119)).top(), 119 * height - bar->value());
        QTest::keyClick(&list.view, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(list.currentRow(), 119);
        QCOMPARE(bar->maximum(), 120 * height - list.view.viewport()->height());
        list.model.setRows(2);
        QApplication::processEvents();
        QCOMPARE(bar->maximum(), 0);
        QVERIFY(!list.view.currentIndex().isValid());
    }

    // Arrow, page and Home/End keys move the current row and keep it in
    // view; the first key in a list without a current row picks the first.
    void keysMoveTheCurrentRow_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("expected"); // -1: start + one page, -2: start - one page
        QTest::newRow("down") << 10 << int(Qt::Key_Down) << 11;
        QTest::newRow("up") << 10 << int(Qt::Key_Up) << 9;
        QTest::newRow("up at the top") << 0 << int(Qt::Key_Up) << 0;
        QTest::newRow("down at the bottom") << 199 << int(Qt::Key_Down) << 199;
        QTest::newRow("page down") << 10 << int(Qt::Key_PageDown) << -1;
        QTest::newRow("page up") << 100 << int(Qt::Key_PageUp) << -2;
        QTest::newRow("page up near the top") << 2 << int(Qt::Key_PageUp) << 0;
        QTest::newRow("page down near the end") << 197 << int(Qt::Key_PageDown) << 199;
        QTest::newRow("home") << 120 << int(Qt::Key_Home) << 0;
        QTest::newRow("end") << 3 << int(Qt::Key_End) << 199;
        QTest::newRow("left stays") << 5 << int(Qt::Key_Left) << 5;
    }
    void keysMoveTheCurrentRow() {
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, expected);
        ShownList list(200);
        list.view.setCurrentIndex(list.model.index(start));
        list.view.scrollTo(list.model.index(start));
        if (expected == -1)
            expected = start + list.visibleRows();
        if (expected == -2)
            expected = start - list.visibleRows();
        QTest::keyClick(&list.view, Qt::Key(key));
        QCOMPARE(list.currentRow(), expected);
        QVERIFY(list.fullyVisible(expected));
        QCOMPARE(list.selectedRows(), QList<int>{expected});
    }

    void firstKeyPicksTheFirstRow() {
        ShownList list(20);
        list.view.selectionModel()->clearCurrentIndex();
        QTest::keyClick(&list.view, Qt::Key_Down);
        QCOMPARE(list.currentRow(), 0);
    }

    // Taking the keyboard highlights the current row, the first when there
    // is none, so that Enter acts on it and Down moves on from it; focus by
    // a click leaves the choice to the click.
    void focusHighlightsTheCurrentRow_data() {
        QTest::addColumn<int>("reason");
        QTest::addColumn<int>("current"); // -1: none yet
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<int>("afterDown");
        QTest::newRow("tab, first time") << int(Qt::TabFocusReason) << -1 << QList<int>{0} << 1;
        QTest::newRow("tab, row chosen before")
            << int(Qt::TabFocusReason) << 7 << QList<int>{7} << 8;
        QTest::newRow("window opened")
            << int(Qt::ActiveWindowFocusReason) << -1 << QList<int>{0} << 1;
        QTest::newRow("program") << int(Qt::OtherFocusReason) << 3 << QList<int>{3} << 4;
        QTest::newRow("mouse") << int(Qt::MouseFocusReason) << -1 << QList<int>{} << 0;
    }
    void focusHighlightsTheCurrentRow() {
        QFETCH(int, reason);
        QFETCH(int, current);
        QFETCH(QList<int>, selected);
        QFETCH(int, afterDown);
        ShownList list(20);
        QLineEdit other;
        other.show();
        other.activateWindow();
        other.setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        // Nothing of the list's window has the keyboard when it comes back.
        list.view.clearFocus();
        list.view.selectionModel()->clear();
        if (current >= 0)
            list.view.selectionModel()->setCurrentIndex(list.model.index(current),
                                                        QItemSelectionModel::NoUpdate);
        list.view.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&list.view));
        list.view.setFocus(Qt::FocusReason(reason));
        QVERIFY(list.view.hasFocus());
        QCOMPARE(list.selectedRows(), selected);
        QTest::keyClick(&list.view, Qt::Key_Down);
        QCOMPARE(list.currentRow(), afterDown);
        QCOMPARE(list.selectedRows(), QList<int>{afterDown});
    }

    void focusOnAnEmptyListSelectsNothing() {
        ShownList list(0);
        list.view.clearFocus();
        list.view.setFocus(Qt::TabFocusReason);
        QVERIFY(list.selectedRows().isEmpty());
        list.model.setRows(5);
        QTest::keyClick(&list.view, Qt::Key_Down);
        QCOMPARE(list.currentRow(), 0);
    }

    // Shift extends the selection from the anchor; a click picks one row,
    // Ctrl+click adds one, a click below the rows picks none.
    void selectingWithKeysAndClicks() {
        ShownList list(40);
        const auto click = [&](int row, Qt::KeyboardModifiers modifiers = {}) {
            QTest::mouseClick(list.view.viewport(), Qt::LeftButton, modifiers,
                              list.view.visualRect(list.model.index(row)).center());
        };
        click(3);
        QCOMPARE(list.selectedRows(), QList<int>{3});
        QTest::keyClick(&list.view, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(&list.view, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(list.selectedRows(), (QList<int>{3, 4, 5}));
        click(1, Qt::ShiftModifier);
        QCOMPARE(list.selectedRows(), (QList<int>{1, 2, 3}));
        click(6, Qt::ControlModifier);
        QCOMPARE(list.selectedRows(), (QList<int>{1, 2, 3, 6}));
        click(4);
        QCOMPARE(list.selectedRows(), QList<int>{4});
        QTest::keyClick(&list.view, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(list.selectedRows().size(), 40);

        ShownList few(2);
        QTest::mouseClick(few.view.viewport(), Qt::LeftButton, {},
                          QPoint(4, few.view.viewport()->height() - 2));
        QVERIFY(few.selectedRows().isEmpty());
    }

    void doubleClickActivatesTheRow() {
        ShownList list(10);
        QSignalSpy activated(&list.view, &QAbstractItemView::doubleClicked);
        const QPoint at = list.view.visualRect(list.model.index(4)).center();
        QTest::mouseClick(list.view.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list.view.viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(activated.size(), 1);
        QCOMPARE(activated.first().first().toModelIndex().row(), 4);
    }

    void scrollHintsPlaceTheRow_data() {
        QTest::addColumn<int>("hint");
        QTest::addRow("top") << int(QAbstractItemView::PositionAtTop);
        QTest::addRow("bottom") << int(QAbstractItemView::PositionAtBottom);
        QTest::addRow("centre") << int(QAbstractItemView::PositionAtCenter);
        QTest::addRow("ensure visible") << int(QAbstractItemView::EnsureVisible);
    }
    void scrollHintsPlaceTheRow() {
        QFETCH(int, hint);
        ShownList list(500);
        list.view.scrollTo(list.model.index(250), QAbstractItemView::ScrollHint(hint));
        const QRect rect = list.view.visualRect(list.model.index(250));
        const QRect area = list.view.viewport()->rect();
        QVERIFY(area.contains(rect));
        if (hint == QAbstractItemView::PositionAtTop)
            QCOMPARE(rect.top(), 0);
        if (hint == QAbstractItemView::PositionAtBottom || hint == QAbstractItemView::EnsureVisible)
            QCOMPARE(rect.bottom(), area.bottom());
        if (hint == QAbstractItemView::PositionAtCenter)
            QVERIFY(qAbs(rect.center().y() - area.center().y()) <= 1);
    }

    // Scrolling right after a new model is set lands on the row even
    // before the view had a chance to lay out.
    void scrollingRightAfterAModelIsSet() {
        ShownList list(5);
        CountingModel other(10'000);
        list.view.setModel(&other);
        list.view.setCurrentIndex(other.index(9'999));
        list.view.scrollTo(other.index(9'999));
        QVERIFY(list.view.viewport()->rect().contains(list.view.visualRect(other.index(9'999))));
    }

    // A million rows: the last one is reached and painted, and a selection
    // of all of them stays a region of the viewport's size.
    void aMillionRows() {
        ShownList list(1'000'000);
        QTest::keyClick(&list.view, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(list.currentRow(), 999'999);
        QVERIFY(list.fullyVisible(999'999));
        QCOMPARE(list.view.indexAt(list.view.visualRect(list.model.index(999'998)).center()).row(),
                 999'998);
        QTest::keyClick(&list.view, Qt::Key_A, Qt::ControlModifier);
        const QItemSelection all = list.view.selectionModel()->selection();
        QCOMPARE(all.size(), 1);
        QCOMPARE(all.first().height(), 1'000'000);
        QTest::keyClick(&list.view, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(list.currentRow(), 0);
        QCOMPARE(list.view.verticalScrollBar()->value(), 0);
    }

    // The selected row is painted highlighted and the others are not.
    void paintsTheSelectedRowHighlighted() {
        ShownList list(30);
        list.view.verticalScrollBar()->setValue(list.rowHeight() * 10);
        list.view.setCurrentIndex(list.model.index(12));
        const QImage image = list.view.viewport()->grab().toImage();
        const QColor highlight = list.view.palette().color(QPalette::Active, QPalette::Highlight);
        const auto rowColour = [&](int row) {
            const QRect rect = list.view.visualRect(list.model.index(row));
            return image.pixelColor(rect.right() - 2, rect.center().y());
        };
        // The style may shade the highlight a little.
        const auto highlighted = [&](int row) {
            const QColor colour = rowColour(row);
            return qAbs(colour.red() - highlight.red()) + qAbs(colour.green() - highlight.green()) +
                       qAbs(colour.blue() - highlight.blue()) <=
                   12;
        };
        QVERIFY(highlighted(12));
        QVERIFY(!highlighted(11));
        QVERIFY(!highlighted(13));
    }
};

QTEST_MAIN(TestUniformListView)
#include "test_uniform_list_view.moc"
