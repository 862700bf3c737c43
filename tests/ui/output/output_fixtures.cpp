/*
 * Builds the output test bed and the sample data the output tests share. OutputTestBed constructs
 * the commands over the scripted platform and the fake host, and verifyFinished checks the state a
 * finished test must leave behind. CompleteInvoice, IncompleteInvoice and InvoiceAtTypingLimits
 * each return a fresh InvoiceRecord, the first two starting from the shared customer block, and
 * StoreAndSelect fills a host with complete invoices. The remaining helpers build header RTF,
 * click buttons by object name and check window sizes.
 */
#include "output_fixtures.h"

#include "fake_output_host.h"

#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QWidget>

namespace {

// Gives the customer name as the first address line, followed by a street, a city and an empty
// fourth line, with one note; it sets no item lines and no totals.
InvoiceRecord WithCustomer(const QString& name, const QString& email) {
    InvoiceRecord record;
    record.Email = email;
    record.Address = {name, QStringLiteral("12 Sample Road"), QStringLiteral("Springfield"),
                      QString()};
    record.Inv_Date = QStringLiteral("3/14/2024");
    record.SalesPerson = QStringLiteral("Pat");
    record.TermsOfPurchase = QStringLiteral("NET 30");
    record.Notes = {QStringLiteral("Thank you for your business."), QString(), QString(),
                    QString()};
    return record;
}

} // namespace

// The struct declares test and host before commands, so both are built when commands takes them
// here. The locale is United States so amounts and dates format the same on every machine, and the
// window is shown because verifyFinished requires it to still be visible.
OutputTestBed::OutputTestBed() : commands(test.platform(), host) {
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    host.window().show();
}

void OutputTestBed::verifyFinished() {
    QVERIFY2(test.allScriptUsed(), qPrintable(test.unexpected().join(u'\n')));
    QVERIFY(!commands.isRunning());
    // An empty kept list means any run that loaded invoices has released them again.
    QVERIFY(host.kept().isEmpty());
    QVERIFY(host.window().isVisible());
}

InvoiceRecord CompleteInvoice(const QString& name, const QString& email) {
    InvoiceRecord record = WithCustomer(name, email);
    // 3 × 19.99 gives the extended 59.97; with no discount or shipping, 59.97 plus 4.50 tax gives
    // the total 64.47.
    record.Lines[0] = {
        QStringLiteral("3"),     QStringLiteral("A-100"), QStringLiteral("Widget, large"),
        QStringLiteral("19.99"), QStringLiteral("59.97"), QStringLiteral("N")};
    record.Subtotal1 = QStringLiteral("59.97");
    record.Discount = QStringLiteral("0.00");
    record.Subtotal2 = QStringLiteral("59.97");
    record.Shipping = QStringLiteral("0.00");
    record.Salestax = QStringLiteral("4.50");
    record.Total = QStringLiteral("64.47");
    return record;
}

InvoiceRecord IncompleteInvoice(const QString& name) {
    // No item line is set, so the first line's fields are empty and FakeOutputHost counts this
    // invoice as incomplete. Its Total of "0.00" is not empty, so InvoiceLooksComplete still
    // returns true for it.
    InvoiceRecord record = WithCustomer(name, QStringLiteral("jane@example.com"));
    record.Subtotal1 = QStringLiteral("0.00");
    record.Salestax = QStringLiteral("0.00");
    record.Total = QStringLiteral("0.00");
    return record;
}

InvoiceRecord InvoiceAtTypingLimits() {
    InvoiceRecord record;
    // 88 letters plus the 12 characters of "@example.com" make 100.
    record.Email = QString(88, u'e') + QStringLiteral("@example.com");
    for (int i = 0; i < 4; ++i)
        record.Address[size_t(i)] = QString(99, QChar(u'A' + i)) + u'|';
    record.Inv_Date = QStringLiteral("12/31/2099");
    record.SalesPerson = QString(40, u'S');
    // 29 letters plus '|' make 30.
    record.Purchase_Order_No = QString(29, u'P') + u'|';
    record.TermsOfPurchase = QString(120, u'T') + QStringLiteral(" (CREDIT CARD)");
    for (int i = 0; i < InvoiceRecord::LineCount; ++i)
        record.Lines[size_t(i)] = {QStringLiteral("9999999"),
                                   QStringLiteral("PART-%1").arg(i, 10, 10, QLatin1Char('0')),
                                   QString(38, u'D') + u'|',
                                   QStringLiteral("999999999999.99"),
                                   QStringLiteral("9999999999999999999.99"),
                                   i % 2 ? QStringLiteral("Y") : QStringLiteral("N")};
    record.Subtotal1 = QStringLiteral("99999999999999999999.99");
    record.Discount = QStringLiteral("999999999999.99");
    record.Subtotal2 = QStringLiteral("99999999999999999999.99");
    record.Shipping = QStringLiteral("999999999999.99");
    record.Salestax = QStringLiteral("999999999999.99");
    record.Total = QStringLiteral("99999999999999999999.99");
    for (int i = 0; i < 4; ++i)
        record.Notes[size_t(i)] = QString(98, QChar(u'n' + i)) + u'|';
    return record;
}

void StoreAndSelect(FakeOutputHost& host, qint64 first, int count) {
    QList<qint64> numbers;
    // With first 100 and count 3, this stores 100, 101 and 102, selects all three and shows 102.
    // With count 0 it shows first - 1, which is not stored, so an empty record is shown.
    for (int i = 0; i < count; ++i) {
        host.store(first + i, CompleteInvoice(QStringLiteral("Customer %1").arg(i + 1)));
        numbers.append(first + i);
    }
    host.select(numbers);
    host.showStored(first + count - 1);
}

QByteArray HeaderRtf(const QString& text) {
    // The text goes through toLatin1, so only Latin-1 characters come through. \fs counts
    // half-points, so 40 is 20-point text.
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs40 " + text.toLatin1() +
           "\\par}";
}

QByteArray LongHeaderRtf(int paragraphs) {
    // \fs24 is 12-point text; each paragraph adds "Header line n" and ends with \par.
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs24 ";
    for (int i = 1; i <= paragraphs; ++i)
        rtf += "Header line " + QByteArray::number(i) + "\\par ";
    return rtf + "}";
}

void ClickButton(QWidget& window, const QString& name) {
    auto* button = window.findChild<QPushButton*>(name);
    QVERIFY2(button, qPrintable(QStringLiteral("no button ") + name));
    // Visibility and enabled state are checked before clicking, so a failure names the button.
    QVERIFY2(button->isVisible() && button->isEnabled(), qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton);
}

bool FitsSmallScreens(const QWidget& window) {
    // The smaller of the two screens, 1280x720 logical pixels, less room
    // for a panel and the title bar.
    const QSize frame = window.frameGeometry().size();
    // The height limit is 720 - 40 = 680 logical pixels.
    return frame.width() <= 1280 && frame.height() <= 720 - 40;
}
