/*
 * Shows the messages about saving over an invoice that the invoice file changed meanwhile.
 * AskAboutStaleInvoice picks a title and explanation for the refusal and adds the shared
 * Yes/No/Cancel legend, whose No line fits the case. It then turns the answer into a
 * StaleInvoiceChoice; TellNumberChanged only informs.
 */
#include "ui/main/invoice_save_checks.h"

#include "platform/prompter.h"

namespace {

const QString SaveAsNewChoice = QStringLiteral("Yes = Save your version as a NEW invoice.");
const QString KeepEditingChoice =
    QStringLiteral("Cancel = Keep your changes on the screen without saving.");

// A blank line (two carriage returns) separates the explanation from the legend, and one carriage
// return separates each choice; the Yes and Cancel lines read the same in every case.
QString Choices(const QString& reloadChoice) {
    return QStringLiteral("\r\r") + SaveAsNewChoice + u'\r' + reloadChoice + u'\r' +
           KeepEditingChoice;
}

} // namespace

StaleInvoiceChoice AskAboutStaleInvoice(Prompter& prompter, qint64 number, LineRefusal refusal) {
    const QString n = QString::number(number);
    QString title;
    QString text;
    switch (refusal) {
    case LineRefusal::Changed:
        title = QStringLiteral("Invoice Changed Meanwhile");
        text = QStringLiteral("Invoice ") + n +
               QStringLiteral(" was changed and saved by another copy of Velloran using the same "
                              "data folder after you opened it. Saving your version over it "
                              "would undo that change.") +
               Choices(QStringLiteral("No = Show invoice ") + n +
                       QStringLiteral(" as it is stored now (your changes are dropped)."));
        break;
    case LineRefusal::Deleted:
        title = QStringLiteral("Invoice Deleted Meanwhile");
        text = QStringLiteral("Invoice ") + n +
               QStringLiteral(" was deleted by another copy of Velloran using the same data "
                              "folder after you opened it. A deleted invoice is not saved over.") +
               Choices(QStringLiteral("No = Drop your changes (invoice ") + n +
                       QStringLiteral(" stays deleted)."));
        break;
    // None shares Missing's text, so every refusal value leaves a title and text set.
    case LineRefusal::None:
    case LineRefusal::Missing:
        title = QStringLiteral("Invoice Not Found");
        text = QStringLiteral("Invoice ") + n +
               QStringLiteral(" is no longer in the invoice file, so it cannot be saved over.") +
               Choices(QStringLiteral("No = Drop your changes."));
        break;
    }
    // Cancel is given as the default answer, and any answer but Yes or No falls to KeepEditing, so
    // nothing is saved or dropped.
    switch (prompter.message(text, title, MessageButtons::YesNoCancel, MessageIcon::Exclamation,
                             MessageAnswer::Cancel)) {
    case MessageAnswer::Yes:
        return StaleInvoiceChoice::SaveAsNew;
    case MessageAnswer::No:
        return StaleInvoiceChoice::Reload;
    default:
        return StaleInvoiceChoice::KeepEditing;
    }
}

void TellNumberChanged(Prompter& prompter, qint64 shown, qint64 saved) {
    // %1 takes the stored number and %2 the shown one: shown 105 and saved 106 reads "saved as
    // invoice 106, not 105 as shown".
    prompter.message(QStringLiteral("This invoice was saved as invoice %1, not %2 as shown: "
                                    "another copy of Velloran using the same data folder saved an "
                                    "invoice or changed the numbering in the meantime.")
                         .arg(saved)
                         .arg(shown),
                     QStringLiteral("Invoice Number Changed"), MessageButtons::Ok,
                     MessageIcon::Information);
}
