#include "ui/reports/sales_journal_window.h"

#include "base/clock.h"
#include "base/regional_settings.h"
#include "platform/busy_pointer.h"
#include "platform/fonts.h"
#include "platform/platform.h"
#include "reports/csv_export.h"
#include "reports/journal_layout.h"
#include "ui/common/app_context.h"
#include "ui/common/save_file_questions.h"
#include "ui/common/twips.h"
#include "ui/common/window_placement.h"
#include "ui/reports/journal_list_model.h"
#include "ui/reports/journal_printout.h"

#include <QDir>
#include <QIODevice>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopedValueRollback>

namespace {

// Designed places (twips).
constexpr int DesignLeft = 255;
constexpr int DesignTop = 1485;
constexpr int DesignWidth = 11265;
constexpr int DesignHeight = 5265;
constexpr int ListLeft = 120;
constexpr int ListTop = 360;
constexpr int ListWidth = 11055;
constexpr int WidthBeyondList = 300;
constexpr int HeightBesideList = 1800;
constexpr int LabelsBelowList = 450;
constexpr int ButtonsBelowList = 900;
constexpr int LabelHeight = 255;
constexpr int SumWidth = 1000;
constexpr int ButtonWidth = 1215;
constexpr int ButtonHeight = 375;
constexpr int SubTotalLeft = 6360;
constexpr int TaxLeft = 7440;
constexpr int ShippingLeft = 8280;
constexpr int TotalLeft = 9720;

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
    setAttribute(Qt::WA_DeleteOnClose, false);
    buildControls(content);
    m_model = new JournalListModel(std::move(content.entries), this);
    m_list->setModel(m_model);
    const Twips twips = Twips::of(this);
    setGeometry(twips.toPixels(DesignLeft, DesignTop, DesignWidth, DesignHeight));
    setMinimumHeight(twips.toPixelsY(HeightBesideList + 600));
    WindowPlacement(this, PlacementRestore, m_context.preferencesFile());
    applyResizeRule();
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
    m_list = new QListView(this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setFont(FontByName(QStringLiteral("Courier New"), 9));
    m_list->setUniformItemSizes(true);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // A double-click or Enter on an entry opens its invoice.
    connect(m_list, &QListView::activated, this, [this] { OpenHighlightedInvoice(); });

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
    if (m_adjusting)
        return;
    const QScopedValueRollback adjusting(m_adjusting, true);
    const Twips twips = Twips::of(this);
    const int width = twips.toPixelsX(ListWidth + WidthBeyondList);
    if (this->width() != width)
        resize(width, height());
    const int listHeight = qMax(0, height() - twips.toPixelsY(HeightBesideList));
    m_header->setGeometry(twips.toPixelsX(ListLeft), twips.toPixelsY(60),
                          twips.toPixelsX(ListWidth), twips.toPixelsY(ListTop - 60));
    m_list->setGeometry(twips.toPixelsX(ListLeft), twips.toPixelsY(ListTop),
                        twips.toPixelsX(ListWidth), listHeight);
    const int labelsTop = listHeight + twips.toPixelsY(LabelsBelowList);
    const int buttonsTop = listHeight + twips.toPixelsY(ButtonsBelowList);
    const int labelHeight = qMax(twips.toPixelsY(LabelHeight), m_totalEntries->sizeHint().height());
    m_totalEntries->setGeometry(twips.toPixelsX(ListLeft), labelsTop,
                                twips.toPixelsX(SubTotalLeft - ListLeft - 200), labelHeight);
    for (const auto& [sum, left] :
         {std::pair{m_subTotal, SubTotalLeft}, std::pair{m_tax, TaxLeft},
          std::pair{m_shipping, ShippingLeft}, std::pair{m_total, TotalLeft}})
        sum->setGeometry(twips.toPixelsX(left - SumWidth / 2), labelsTop,
                         twips.toPixelsX(SumWidth + 300), labelHeight);
    const QSize button(qMax(twips.toPixelsX(ButtonWidth), m_print->sizeHint().width()),
                       qMax(twips.toPixelsY(ButtonHeight), m_print->sizeHint().height()));
    m_ok->setGeometry(QRect(QPoint((width - button.width()) / 2, buttonsTop), button));
    m_print->setGeometry(
        QRect(QPoint(twips.toPixelsX(ListLeft + ListWidth) - button.width(), buttonsTop), button));
    const QSize exportButton(qMax(button.width(), m_export->sizeHint().width()), button.height());
    m_export->setGeometry(
        QRect(QPoint(m_print->x() - twips.toPixelsX(120) - exportButton.width(), buttonsTop),
              exportButton));
}

void SalesJournalWindow::ExportJournal() {
    const QString title = QStringLiteral("Export Sales Journal");
    const JournalEntryList& entries = m_model->entries();
    QList<qint64> numbers;
    numbers.reserve(entries.size());
    for (qsizetype i = 0; i < entries.size(); ++i)
        numbers.append(entries.number(i));
    SaveFileWithDialog(m_context.platform(), *this, title,
                       QDir(DocumentsFolder()).filePath(QStringLiteral("Sales Journal.csv")),
                       QStringLiteral("CSV Files (*.csv)"), QStringLiteral("csv"),
                       [&](QIODevice& out) {
                           const QByteArray csv =
                               SalesJournalCsv(numbers, m_context.invoices(), m_context.settings(),
                                               RegionalSettings::current());
                           return out.write(csv) == csv.size() ? QString() : out.errorString();
                       });
}

void SalesJournalWindow::OpenHighlightedInvoice() {
    const QModelIndex current = m_list->currentIndex();
    if (!current.isValid() || !m_list->selectionModel()->isSelected(current))
        return;
    if (!m_context.invoices().exists())
        return;
    m_openInvoice(m_model->entries().number(current.row()));
    accept();
}

void SalesJournalWindow::PrintJournal() {
    Platform& platform = m_context.platform();
    std::unique_ptr<TextPrinter> printer = platform.printing.choosePrinter(this);
    if (!printer)
        return;
    repaint();
    printer->setOrientation(printer->orientation());
    BusyPointer busy;
    const BusinessSettings& settings = m_context.settings();
    JournalPrintInput input;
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
    PrintJournalPages(*printer, platform.prompter, LayoutSalesJournal(input));
    busy.restore();
    repaint();
    m_ok->setFocus(Qt::OtherFocusReason);
}

void SalesJournalWindow::done(int result) {
    WindowPlacement(this, PlacementSave, m_context.preferencesFile());
    QDialog::done(result);
}
