/*
 * Shows a query's journal entries in a fixed-width list, with the entry count and four sums below
 * it, and lets the user open, print or export. The constructor builds the controls and moves the
 * entries into a JournalListModel, which owns them from then on. It then sets the designed
 * geometry, restores the saved placement and lays out. Every resize runs applyResizeRule: the
 * width is pinned, the list takes the spare height, and placeSumLabels fits the sums. Printing,
 * exporting and opening read the entries back from the model, and done saves the placement on
 * every way of closing.
 */
#include "ui/reports/sales_journal_window.h"

#include "base/clock.h"
#include "base/regional_settings.h"
#include "platform/busy_pointer.h"
#include "platform/fonts.h"
#include "platform/help_viewer.h"
#include "platform/platform.h"
#include "reports/csv_export.h"
#include "reports/journal_layout.h"
#include "ui/common/app_context.h"
#include "ui/common/help_key.h"
#include "ui/common/save_file_questions.h"
#include "ui/common/twips.h"
#include "ui/common/uniform_list_view.h"
#include "ui/common/window_placement.h"
#include "ui/common/work_progress.h"
#include "ui/reports/journal_list_model.h"
#include "ui/reports/journal_printout.h"
#include "ui/reports/sum_row_layout.h"

#include <QDir>
#include <QIODevice>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopedValueRollback>

#include <climits>

namespace {

// From this many pages a printed journal shows its progress.
constexpr int LongJournalPages = 5;

// Designed places (twips).
constexpr int DesignLeft = 255;
constexpr int DesignTop = 1485;
constexpr int DesignWidth = 11265;
constexpr int DesignHeight = 5265;
// The window's width is ListWidth + WidthBeyondList = 11355 twips, and the list starts 120 twips
// in and 360 down.
constexpr int ListLeft = 120;
constexpr int ListTop = 360;
constexpr int ListWidth = 11055;
constexpr int WidthBeyondList = 300;
// HeightBesideList is the height the header, labels and buttons take outside the list. The minimum
// height, 1800 + 600 twips, keeps at least 600 twips of list.
constexpr int HeightBesideList = 1800;
constexpr int LabelsBelowList = 450;
constexpr int ButtonsBelowList = 900;
constexpr int LabelHeight = 255;
constexpr int SumGap = 120;
constexpr int ButtonWidth = 1215;
constexpr int ButtonHeight = 375;
// The sums' designed left positions, subtotal, tax, shipping and total. Each
// designed label reaches 800 twips right of its position, where its
// right-aligned text ends.
constexpr int SumLefts[] = {6360, 7440, 8280, 9720};
// With SumLefts this gives designed right edges of 7160, 8240, 9080 and 10520 twips.
constexpr int SumRightOfLeft = 800;

// The default alignment is right, as the sums use; the header and the count pass left alignment.
QLabel* label(QWidget* parent, const QString& name, const QString& text,
              Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setAlignment(alignment);
    return l;
}

} // namespace

SalesJournalWindow::SalesJournalWindow(AppContext& context, SalesJournalContent content,
                                       OpenInvoice openInvoice, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_context(context), m_openInvoice(std::move(openInvoice)) {
    setObjectName(QStringLiteral("SalesJournal"));
    setWindowTitle(QStringLiteral("Sales Journal"));
    // The window is not deleted on close, so it can live on the caller's stack.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // buildControls reads the captions from content before its entries are moved into the model;
    // the list must exist before the model is set on it.
    buildControls(content);
    m_model = new JournalListModel(std::move(content.entries), this);
    m_list->setModel(m_model);
    const Twips twips = Twips::of(this);
    // The designed geometry comes first so that a saved placement, when there is one, overrides
    // it.
    setGeometry(twips.toPixels(DesignLeft, DesignTop, DesignWidth, DesignHeight));
    setMinimumHeight(twips.toPixelsY(HeightBesideList + 600));
    WindowPlacement(this, PlacementRestore, m_context.preferencesFile());
    // The resize rule runs after the restore, so a saved width is replaced by the fixed width.
    applyResizeRule();
    InstallHelpKey(*this, context.platform().help, HelpTopic::SalesJournal);
}

const JournalEntryList& SalesJournalWindow::entries() const {
    return m_model->entries();
}

QString SalesJournalWindow::HeaderCaption(const QString& taxWord, const QString& shippingWord) {
    return SalesJournalHeaderCaption(taxWord, shippingWord);
}

void SalesJournalWindow::buildControls(const SalesJournalContent& content) {
    const BusinessSettings& settings = m_context.settings();
    m_header = label(this, QStringLiteral("lblHeader"),
                     HeaderCaption(settings.TaxWord(), settings.ShippingWord()),
                     Qt::AlignLeft | Qt::AlignVCenter);
    m_header->setFont(FontByName(QStringLiteral("MS Sans Serif"), 9.75, true));
    m_list = new UniformListView(this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setAccessibleName(QStringLiteral("Sales Journal"));
    // A fixed-pitch font keeps the entries' columns aligned under the header.
    m_list->setFont(FontByName(QStringLiteral("Courier New"), 9));
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // A double-click or Enter on an entry opens its invoice.
    connect(m_list, &QListView::activated, this, [this] { OpenHighlightedInvoice(); });
    // The list has the keyboard when the journal opens.
    m_list->setFocus(Qt::OtherFocusReason);

    m_totalEntries = label(this, QStringLiteral("lblTotalEntries"), content.totalEntries,
                           Qt::AlignLeft | Qt::AlignVCenter);
    m_subTotal = label(this, QStringLiteral("lblSubTotal"), content.subTotal);
    m_tax = label(this, QStringLiteral("lblTax"), content.tax);
    m_shipping = label(this, QStringLiteral("lblShipping"), content.shipping);
    m_total = label(this, QStringLiteral("lblTotal"), content.total);

    m_ok = new QPushButton(QStringLiteral("&Ok"), this);
    m_ok->setObjectName(QStringLiteral("btnOk"));
    m_print = new QPushButton(QStringLiteral("&Print"), this);
    m_print->setObjectName(QStringLiteral("btnPrint"));
    m_export = new QPushButton(QStringLiteral("&Export..."), this);
    m_export->setObjectName(QStringLiteral("btnExport"));
    // Enter belongs to the list (it opens an invoice), not to a default button.
    for (QPushButton* button : {m_ok, m_print, m_export}) {
        // With no default or auto-default button, Enter reaches the list's activated signal
        // instead of pressing a button.
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_print, &QPushButton::clicked, this, [this] { PrintJournal(); });
    connect(m_export, &QPushButton::clicked, this, [this] { ExportJournal(); });
}

void SalesJournalWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    applyResizeRule();
}

// Only the height changes: the width follows the list; the list takes the
// height and the labels and buttons stay below it.
void SalesJournalWindow::applyResizeRule() {
    // The resize below raises another resizeEvent; m_adjusting makes that nested call return at
    // once, and the rollback clears the flag on exit.
    if (m_adjusting)
        return;
    const QScopedValueRollback adjusting(m_adjusting, true);
    const Twips twips = Twips::of(this);
    const int width = twips.toPixelsX(ListWidth + WidthBeyondList);
    if (this->width() != width)
        resize(width, height());
    // The list takes whatever height the fixed parts leave: a window of 5265 twips gives a list of
    // 3465 twips, and the height never goes below 0.
    const int listHeight = qMax(0, height() - twips.toPixelsY(HeightBesideList));
    // The header fills the band from 60 twips down to the list's top.
    m_header->setGeometry(twips.toPixelsX(ListLeft), twips.toPixelsY(60),
                          twips.toPixelsX(ListWidth), twips.toPixelsY(ListTop - 60));
    m_list->setGeometry(twips.toPixelsX(ListLeft), twips.toPixelsY(ListTop),
                        twips.toPixelsX(ListWidth), listHeight);
    const int labelsTop = listHeight + twips.toPixelsY(LabelsBelowList);
    const int buttonsTop = listHeight + twips.toPixelsY(ButtonsBelowList);
    // Labels and buttons keep their designed size unless the font's size hint needs more.
    const int labelHeight = qMax(twips.toPixelsY(LabelHeight), m_totalEntries->sizeHint().height());
    const QSize button(qMax(twips.toPixelsX(ButtonWidth), m_print->sizeHint().width()),
                       qMax(twips.toPixelsY(ButtonHeight), m_print->sizeHint().height()));
    placeSumLabels(labelsTop, labelHeight, buttonsTop, button.height());
    // OK is centred; Print ends at the list's right edge; Export sits 120 twips to Print's left
    // and is at least as wide as Print.
    m_ok->setGeometry(QRect(QPoint((width - button.width()) / 2, buttonsTop), button));
    m_print->setGeometry(
        QRect(QPoint(twips.toPixelsX(ListLeft + ListWidth) - button.width(), buttonsTop), button));
    const QSize exportButton(qMax(button.width(), m_export->sizeHint().width()), button.height());
    m_export->setGeometry(
        QRect(QPoint(m_print->x() - twips.toPixelsX(120) - exportButton.width(), buttonsTop),
              exportButton));
}

// The sums stand right-aligned under their columns. Large sums need more
// room than their designed places give: they then move aside so that no two
// overlap, and if the row cannot hold them next to the entry count, the
// count moves down to the left of the buttons.
void SalesJournalWindow::placeSumLabels(int labelsTop, int labelHeight, int buttonsTop,
                                        int buttonHeight) {
    const Twips twips = Twips::of(this);
    const QList<QLabel*> sums{m_subTotal, m_tax, m_shipping, m_total};
    QList<int> designedRights;
    QList<int> widths;
    for (qsizetype i = 0; i < sums.size(); ++i) {
        designedRights.append(twips.toPixelsX(SumLefts[i] + SumRightOfLeft));
        widths.append(sums[i]->sizeHint().width());
    }
    const int listLeft = twips.toPixelsX(ListLeft);
    const int rowRight = twips.toPixelsX(ListLeft + ListWidth);
    const int gap = twips.toPixelsX(SumGap);
    const int countWidth = m_totalEntries->sizeHint().width();
    // First try: the sums must stay right of the count label plus a gap.
    std::optional<QList<int>> rights =
        FitRightAlignedRow(designedRights, widths, listLeft + countWidth + gap, rowRight, gap);
    const bool countBesideSums = rights.has_value();
    if (!countBesideSums) {
        // Second try: the count moves to the button row, and the sums may use the row from the
        // list's left edge.
        rights = FitRightAlignedRow(designedRights, widths, listLeft, rowRight, gap);
        // Should even the whole row be too narrow, the sums run on past it
        // rather than over each other.
        if (!rights)
            rights = FitRightAlignedRow(designedRights, widths, listLeft, INT_MAX, gap);
    }
    // The layout always has some rights here, because the last attempt has no right limit.
    for (qsizetype i = 0; i < sums.size(); ++i)
        sums[i]->setGeometry(rights->at(i) - widths[i], labelsTop, widths[i], labelHeight);
    if (countBesideSums)
        m_totalEntries->setGeometry(listLeft, labelsTop, m_subTotal->x() - gap - listLeft,
                                    labelHeight);
    else
        m_totalEntries->setGeometry(listLeft, buttonsTop + (buttonHeight - labelHeight) / 2,
                                    countWidth, labelHeight);
}

void SalesJournalWindow::ExportJournal() {
    const QString title = QStringLiteral("Export Sales Journal");
    const JournalEntryList& entries = m_model->entries();
    // The invoice numbers are collected before the dialog; the CSV itself is built inside the
    // writer, reading the invoices file at save time.
    QList<qint64> numbers;
    numbers.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i)
        numbers.append(entries.number(i));
    SaveFileWithDialog(
        m_context.platform(), *this, title,
        QDir(ProposedSaveFolder(m_context.preferencesFile()))
            .filePath(QStringLiteral("Sales Journal.csv")),
        QStringLiteral("CSV Files (*.csv)"), QStringLiteral("csv"),
        [&](QIODevice& out) {
            const QByteArray csv = SalesJournalCsv(
                numbers, m_context.invoices(), m_context.settings(), RegionalSettings::current());
            // A short write returns the device's error text; a full write returns an empty string.
            return out.write(csv) == csv.size() ? QString() : out.errorString();
        },
        m_context.preferencesFile());
}

void SalesJournalWindow::OpenHighlightedInvoice() {
    const QModelIndex current = m_list->currentIndex();
    // An entry must be both current and selected; a current row without a selection does nothing.
    if (!current.isValid() || !m_list->selectionModel()->isSelected(current))
        return;
    // Without the invoices file the window stays open and nothing is loaded.
    if (!m_context.invoices().exists())
        return;
    // The invoice is loaded before the window closes.
    m_openInvoice(m_model->entries().number(current.row()));
    accept();
}

void SalesJournalWindow::PrintJournal() {
    Platform& platform = m_context.platform();
    std::unique_ptr<TextPrinter> printer = platform.printing.choosePrinter(this);
    if (!printer)
        return;
    // The window is repainted at once, so its area under the print dialog is drawn again before
    // the long layout work starts.
    repaint();
    printer->setOrientation(printer->orientation());
    BusyPointer busy;
    const BusinessSettings& settings = m_context.settings();
    JournalPrintInput input;
    // The layout works on the entries' text and on the captions as the labels currently show them.
    input.entries = m_model->entries().toStringList();
    input.totalEntriesCaption = m_totalEntries->text();
    input.subTotalCaption = m_subTotal->text();
    input.taxCaption = m_tax->text();
    input.shippingCaption = m_shipping->text();
    input.totalCaption = m_total->text();
    input.company = settings.Company;
    input.taxWord = settings.TaxWord();
    input.shippingWord = settings.ShippingWord();
    input.printedAt = RegionalSettings::current().formatGeneralDateTime(Clock::now());
    const QList<JournalPage> pages = LayoutSalesJournal(input);
    // A long journal shows how far printing is and can be cancelled.
    WorkProgress progress(*this, QStringLiteral("Print Sales Journal"), int(pages.size()),
                          LongJournalPages);
    // Cancelling the bar makes pageStarts return false, which abandons the job; the outcome is not
    // used here.
    PrintJournalPages(*printer, platform.prompter, pages, [&](qsizetype done) {
        return progress.advance(
            int(done), QStringLiteral("Printing page %1 of %2...").arg(done + 1).arg(pages.size()));
    });
    // The busy pointer is restored before the repaint and the focus change, so the window shows a
    // normal pointer when the OK button takes focus.
    busy.restore();
    repaint();
    m_ok->setFocus(Qt::OtherFocusReason);
}

void SalesJournalWindow::done(int result) {
    // Accept, reject and close all pass through done, so the placement is saved on each of them.
    WindowPlacement(this, PlacementSave, m_context.preferencesFile());
    QDialog::done(result);
}
