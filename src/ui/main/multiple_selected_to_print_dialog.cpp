/*
 * Asks how several selected invoices should be printed and keeps the answer for the caller to read
 * through choice() after exec(). Every way out goes through choose(): the two print buttons call
 * it directly, Cancel and closing the window arrive through reject(), and Escape clicks the
 * individual-print button. All placement is in twips converted with the main window's Twips, so
 * the text width and the offset follow that window's screen.
 */
#include "ui/main/multiple_selected_to_print_dialog.h"

#include "ui/common/twips.h"
#include "ui/main/keep_on_top.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString PrintOptionsText = QStringLiteral(
    "Multiple invoices have been selected to print.  In addition to checking to make sure that's "
    "your intention, if you are printing to a pdf file, then you have the option to print each "
    "invoice individually (e.g. you want to attach each invoice to a separate e-mail message) or "
    "to one contiguous file (e.g. the invoice recipient is the same).  If you are printing to a "
    "standard printer, whether or not you choose to print individually or multiple, your "
    "invoices will be printed one per page.");

// Design width of the window's text (twips).
constexpr int TextWidth = 6600;
// Offset from the main window's top-left corner (twips).
constexpr int OffsetFromMainWindow = 100;

QPushButton* button(QWidget* parent, const QString& name, const QString& caption) {
    auto* result = new QPushButton(caption, parent);
    result->setObjectName(name);
    return result;
}

} // namespace

QString MultipleSelectedToPrintDialog::NumberOfInvoicesText(int count) {
    return QStringLiteral("Invoices Selected: ") + QString::number(count);
}

// CustomizeWindowHint with only the title hint gives a title bar without the default window
// buttons.
MultipleSelectedToPrintDialog::MultipleSelectedToPrintDialog(WindowSystem& windows,
                                                             QWidget& mainWindow, int count)
    : QDialog(&mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmMultipleSelectedToPrint"));
    setWindowTitle(QStringLiteral("Print Invoices"));
    const Twips twips = Twips::of(&mainWindow);

    m_numberOfInvoices = new QLabel(NumberOfInvoicesText(count), this);
    m_numberOfInvoices->setObjectName(QStringLiteral("lblNumberOfInvoices"));
    QFont bold = m_numberOfInvoices->font();
    bold.setBold(true);
    m_numberOfInvoices->setFont(bold);
    auto* options = new QLabel(PrintOptionsText, this);
    options->setObjectName(QStringLiteral("lblPrintOptions"));
    options->setWordWrap(true);
    // A fixed width with word wrap lets the label's height follow from the text, and the
    // fixed-size layout then sizes the dialog to fit it.
    options->setFixedWidth(twips.toPixelsX(TextWidth));

    m_individually = button(this, QStringLiteral("btnPrintIndividually"),
                            QStringLiteral("Print Each Invoice &Individually"));
    m_multiple = button(this, QStringLiteral("btnPrintMultiple"),
                        QStringLiteral("Print &Multiple Invoices to One File"));
    m_cancel = button(this, QStringLiteral("btnCancel"), QStringLiteral("&Cancel"));
    // Enter presses Print Multiple, which is the same choice m_choice holds before any button is
    // used.
    m_multiple->setDefault(true);
    connect(m_individually, &QPushButton::clicked, this,
            [this] { choose(MultiPrintChoice::PrintIndividually); });
    connect(m_multiple, &QPushButton::clicked, this,
            [this] { choose(MultiPrintChoice::PrintMultiple); });
    // Cancel goes through the reject() override, so it is recorded as MultiPrintChoice::Cancel.
    connect(m_cancel, &QPushButton::clicked, this, &MultipleSelectedToPrintDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_individually);
    buttons->addWidget(m_multiple);
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_numberOfInvoices);
    layout->addWidget(options);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_multiple->setFocus();

    // frameGeometry includes the main window's frame, so the offset is taken from its outer
    // corner, with each axis converted separately.
    const QPoint corner = mainWindow.frameGeometry().topLeft();
    move(corner +
         QPoint(twips.toPixelsX(OffsetFromMainWindow), twips.toPixelsY(OffsetFromMainWindow)));
    new KeepOnTop(windows, *this);
}

void MultipleSelectedToPrintDialog::choose(MultiPrintChoice choice) {
    m_choice = choice;
    // Only Cancel maps to Rejected, so exec()'s return tells cancelling from printing and choice()
    // tells the two print modes apart.
    done(choice == MultiPrintChoice::Cancel ? QDialog::Rejected : QDialog::Accepted);
}

void MultipleSelectedToPrintDialog::reject() {
    choose(MultiPrintChoice::Cancel);
}

void MultipleSelectedToPrintDialog::keyPressEvent(QKeyEvent* event) {
    // Escape chooses to print each invoice individually, not Cancel.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Clicking the button rather than calling choose() sends Escape down the same clicked
        // path. Escape with modifiers and all other keys fall through to QDialog.
        m_individually->click();
        return;
    }
    QDialog::keyPressEvent(event);
}
