/*
 * Builds stored invoices and their encoded lines for the report tests, starts the main window on
 * them, reads back the previous-invoices list and scripts the find dialog. StoredInvoice fills an
 * InvoiceRecord, and EncodeInvoiceLine turns that record into the stored line. StartWith writes
 * the settings and then the invoices before it starts the window, so both are in place when the
 * window starts. WhenFindShown queues a handler on the fixture's modal double, and that handler
 * runs only at the next showing of a modal window.
 */
#include "report_fixture.h"

#include "store/invoice_store.h"
#include "ui/main/previous_invoices_panel.h"
#include "ui/reports/find_dialog.h"

#include <QLineEdit>
#include <QTest>

InvoiceRecord StoredInvoice::record() const {
    InvoiceRecord record;
    record.Paid = paid;
    // Only the first address line gets the customer name; the other address lines keep their
    // InvoiceRecord defaults.
    record.Address[0] = name;
    record.Inv_Date = date;
    record.SalesPerson = salesperson;
    record.Subtotal2 = subtotal2;
    record.Shipping = shipping;
    record.Salestax = tax;
    record.Total = total;
    return record;
}

QByteArray StoredInvoice::line() const {
    return EncodeInvoiceLine(record());
}

StoredInvoice Invoice(const QString& name, const QString& date, const QString& salesperson,
                      const QString& paid) {
    StoredInvoice invoice;
    invoice.name = name;
    invoice.date = date;
    invoice.salesperson = salesperson;
    invoice.paid = paid;
    return invoice;
}

QByteArray DeletedLine() {
    return QByteArrayLiteral("DELETED");
}

MainWindow& StartWith(MainWindowFixture& f, const QList<QByteArray>& lines) {
    f.writeSettings();
    f.writeInvoices(lines);
    return f.start();
}

QList<qint64> ListedNumbers(MainWindowFixture& f) {
    QList<qint64> numbers;
    for (int row = 0; row < f.panel().count(); ++row)
        numbers.append(f.panel().numberAt(row));
    return numbers;
}

void WhenFindShown(MainWindowFixture& f, std::function<void(FindDialog&)> act, bool ok) {
    // act and ok are captured by value because the handler runs later, after WhenFindShown has
    // returned.
    f.test().modal.whenShown([act = std::move(act), ok](QWidget& window) {
        auto* dialog = qobject_cast<FindDialog*>(&window);
        QVERIFY(dialog);
        if (act)
            act(*dialog);
        // The key goes to the focused widget, so the dialog handles it as it would a real
        // keypress; with no focus widget it goes to the dialog itself.
        QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
        QTest::keyClick(target, ok ? Qt::Key_Return : Qt::Key_Escape);
    });
}

QLineEdit* Criterion(QWidget& dialog, const char* name) {
    auto* field = dialog.findChild<QLineEdit*>(QLatin1String(name));
    // qFatal ends the whole test run, so a missing field never reaches a caller as null.
    if (!field)
        qFatal("no criterion field %s", name);
    return field;
}
