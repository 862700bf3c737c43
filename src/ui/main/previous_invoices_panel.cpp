/*
 * Holds the previous-invoices widgets and model, and keeps the program's selection changes apart
 * from the user's. The three widgets are created on the parent window, not on the panel, while the
 * model belongs to the panel. Each call that changes the model or the selection sets m_programMove
 * while it runs, so the currentChanged handler emits userMovedCurrent() only for moves the user
 * makes. fitInto() places everything from twip margins inside a pixel area.
 */
#include "ui/main/previous_invoices_panel.h"

#include "platform/fonts.h"
#include "ui/common/theme_colours.h"
#include "ui/common/twips.h"
#include "ui/common/uniform_list_view.h"
#include "ui/main/invoice_list_model.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QScopedValueRollback>

#include <algorithm>

PreviousInvoicesPanel::PreviousInvoicesPanel(QWidget* parent)
    : QObject(parent), m_border(new QLabel(QStringLiteral("Previous Invoices"), parent)),
      m_heading(new QLabel(Heading, parent)), m_list(new UniformListView(parent)),
      m_model(new InvoiceListModel(this)) {
    const Twips twips = Twips::of(parent);
    m_border->setObjectName(QStringLiteral("lblPrevBorder"));
    m_border->setFrameStyle(QFrame::Box | QFrame::Plain);
    UseDesignTextColour(*m_border, QColor(64, 64, 64));
    m_border->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_border->setMargin(3);
    QFont captionFont = m_border->font();
    captionFont.setBold(true);
    m_border->setFont(captionFont);
    m_heading->setObjectName(QStringLiteral("Label1"));
    // The heading keeps this fixed size, and fitInto() only moves it.
    m_heading->resize(twips.toPixels(5000, 240));

    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setAccessibleName(QStringLiteral("Previous Invoices"));
    m_list->setFont(FontByName(QStringLiteral("Courier New"), 8.25));
    m_list->setModel(m_model);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Lowered so the box is drawn behind the heading and the list that lie inside it.
    m_border->lower();

    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // An invalid current index, as when the list empties, is never announced.
                if (!m_programMove && current.isValid())
                    Q_EMIT userMovedCurrent();
            });
}

void PreviousInvoicesPanel::setListing(InvoiceListing listing) {
    // The rollback restores the flag's earlier value on leaving, so a nested call does not clear
    // it too soon.
    const QScopedValueRollback programMove(m_programMove, true);
    m_model->setListing(std::move(listing));
    refreshCaption();
}

bool PreviousInvoicesPanel::removeNumber(qint64 number) {
    const int row = m_model->rowOfNumber(number);
    // rowOfNumber() gives a negative row for a number the list does not hold.
    if (row < 0)
        return false;
    const QScopedValueRollback programMove(m_programMove, true);
    m_model->removeEntry(row);
    refreshCaption();
    return true;
}

void PreviousInvoicesPanel::refreshCaption() {
    m_border->setText(PreviousInvoicesCaption(m_model->rowCount()));
}

int PreviousInvoicesPanel::count() const {
    return m_model->rowCount();
}

int PreviousInvoicesPanel::currentRow() const {
    const QModelIndex current = m_list->currentIndex();
    return current.isValid() ? current.row() : -1;
}

QList<int> PreviousInvoicesPanel::selectedRows() const {
    QList<int> rows;
    for (const QItemSelectionRange& range : m_list->selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.append(row);
    // Ranges may share rows, so sorting and removing duplicates gives each row once, in ascending
    // order. For example, ranges 2..3, 0..0 and 3..4 give 0, 2, 3, 4.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

qint64 PreviousInvoicesPanel::numberAt(int row) const {
    return m_model->numberAt(row);
}

int PreviousInvoicesPanel::rowOfNumber(qint64 number) const {
    return m_model->rowOfNumber(number);
}

void PreviousInvoicesPanel::selectRow(int row) {
    const QScopedValueRollback programMove(m_programMove, true);
    QItemSelectionModel* selection = m_list->selectionModel();
    // Any row outside the list, -1 included, clears the selection.
    if (row < 0 || row >= count()) {
        selection->clear();
        return;
    }
    const QModelIndex index = m_model->index(row);
    // ClearAndSelect drops every other selected row, and scrollTo() brings the row into view.
    selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_list->scrollTo(index);
}

void PreviousInvoicesPanel::fitInto(const QRect& area) {
    const Twips twips = Twips::of(m_list);
    const auto x = [&](int twipsX) { return twips.toPixelsX(twipsX); };
    const auto y = [&](int twipsY) { return twips.toPixelsY(twipsY); };
    // Each sum of twips is converted once. At 15 twips per pixel, a 400-pixel area gives a border
    // about 387 pixels wide and a list about 372 wide, starting about 8 pixels in. qMax keeps the
    // sizes at zero rather than negative in a tiny area.
    m_border->setGeometry(area.left(), area.top() + y(BorderTop),
                          qMax(0, area.width() - x(BorderRightMargin)),
                          qMax(0, area.height() - y(BorderTop + BorderBottomMargin)));
    m_heading->move(area.left() + x(HeadingInset), area.top() + y(HeadingTop));
    m_list->setGeometry(area.left() + x(ListInset), area.top() + y(ListTop),
                        qMax(0, area.width() - x(ListInset + ListRightMargin)),
                        qMax(0, area.height() - y(ListTop + ListBottomMargin)));
}
