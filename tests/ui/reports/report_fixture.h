#pragma once

#include "main_window_fixture.h"
#include "store/invoice_record.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class FindDialog;
class QLineEdit;

// A stored invoice as the reports see it: the customer name, date,
// salesperson, paid state and the four amounts.
struct StoredInvoice {
    QString name;
    QString date = MainWindowFixture::Today;
    QString salesperson;
    QString paid = QStringLiteral("NOT PAID");
    QString subtotal2;
    QString shipping;
    QString tax;
    QString total = QStringLiteral("1.00");

    InvoiceRecord record() const;
    QByteArray line() const;
};

// A stored invoice of that customer, date, salesperson and paid state.
StoredInvoice Invoice(const QString& name, const QString& date = MainWindowFixture::Today,
                      const QString& salesperson = {},
                      const QString& paid = QStringLiteral("NOT PAID"));

// A DELETED line of INVOICES.v5.
QByteArray DeletedLine();

// Writes the test settings and the invoice lines, then starts the window.
MainWindow& StartWith(MainWindowFixture& f, const QList<QByteArray>& lines);

// The invoice numbers the previous-invoices list holds, in order.
QList<qint64> ListedNumbers(MainWindowFixture& f);

// The next showing of the find dialog: `act` runs on it, then it is left
// with OK (or with Esc when `ok` is false).
void WhenFindShown(MainWindowFixture& f, std::function<void(FindDialog&)> act = {}, bool ok = true);

// A criterion field of the find dialog.
QLineEdit* Criterion(QWidget& dialog, const char* name);
