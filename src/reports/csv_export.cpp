/*
 * Turns invoice data into CSV text. Every field is double-quoted with inner quotes doubled, fields
 * are separated by commas, each row ends in CRLF, and a UTF-8 byte order mark starts the file.
 * CsvAmount and CsvDate rewrite stored amounts and dates in plain forms (point decimals, ISO
 * dates) and fall back to the stored text when it cannot be read. CsvSpreadsheetText puts a quote
 * before text a spreadsheet could take as a formula. SalesJournalCsv builds a summary of chosen
 * invoices in memory, while WriteAllInvoicesCsv streams the raw fields of undeleted invoices to a
 * device and stops at the first failed write.
 */
#include "reports/csv_export.h"

#include "base/regional_settings.h"
#include "invoice/amount.h"
#include "invoice/invoice_rules.h"
#include "store/business_settings.h"
#include "store/invoice_store.h"

#include <QHash>
#include <QIODevice>

#include <optional>

namespace {

// Example: a"b becomes "a""b".
QString Quoted(const QString& text) {
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (const QChar c : text) {
        if (c == u'"')
            out += u'"';
        out += c;
    }
    out += u'"';
    return out;
}

// The invoice number of a journal entry: its text up to the first TAB.
bool WriteRow(QIODevice& out, const QStringList& fields) {
    const QByteArray bytes = CsvRow(fields).toUtf8();
    return out.write(bytes) == bytes.size();
}

} // namespace

QByteArray CsvByteOrderMark() {
    // The UTF-8 encoding of U+FEFF, which lets spreadsheets recognise the file as UTF-8.
    return QByteArrayLiteral("\xEF\xBB\xBF");
}

QString CsvRow(const QStringList& fields) {
    QString row;
    // An empty list yields a row holding only CRLF.
    for (qsizetype index = 0; index < fields.size(); ++index) {
        if (index > 0)
            row += u',';
        row += Quoted(fields.at(index));
    }
    row += QStringLiteral("\r\n");
    return row;
}

QString CsvAmount(const QString& amountText) {
    const std::optional<Amount> amount = ReadAmount(amountText);
    // Text that cannot be read is kept as it is, so nothing is lost; blank or whitespace-only text
    // becomes empty.
    if (!amount)
        return amountText.trimmed().isEmpty() ? QString() : amountText;
    qint64 units = amount->units();
    const bool negative = units < 0;
    // Ten-thousandths: whole part, then the fraction without trailing zeros.
    const quint64 magnitude = negative ? quint64(0) - quint64(units) : quint64(units);
    const quint64 whole = magnitude / quint64(Amount::UnitsPerWhole);
    // In ten-thousandths, units -12500 give whole 1 and fraction "2500", which is chopped to "25",
    // so the result is "-1.25"; 30000 gives "3".
    QString fraction = QStringLiteral("%1").arg(magnitude % quint64(Amount::UnitsPerWhole), 4, 10,
                                                QLatin1Char('0'));
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    QString out = negative ? QStringLiteral("-") : QString();
    out += QString::number(whole);
    if (!fraction.isEmpty())
        out += u'.' + fraction;
    return out;
}

QString CsvDate(const QString& dateText, const RegionalSettings& regional) {
    const std::optional<QDate> date = regional.readDate(dateText);
    // A date the regional settings cannot read is passed through unchanged.
    return date ? date->toString(Qt::ISODate) : dateText;
}

namespace {
// A minus sign followed by digits, grouping commas and points only: a
// negative amount or quantity as the invoice stores it. No spreadsheet
// finds a formula in it, and it stays a number.
bool IsNegativeNumber(QStringView text) {
    // A lone "-" is not a number.
    if (text.size() < 2 || text.front() != u'-')
        return false;
    bool digit = false;
    for (const QChar c : text.sliced(1)) {
        // Only ASCII digits count, and at least one is needed, so "-,." is rejected.
        if (c.isDigit() && c.unicode() < 0x80)
            digit = true;
        else if (c != u',' && c != u'.')
            return false;
    }
    return digit;
}
} // namespace

QString CsvSpreadsheetText(const QString& text) {
    // Example: "=SUM(A1)" becomes "'=SUM(A1)", "-12.50" stays as it is, and "-x" becomes "'-x".
    if (!text.isEmpty() && QStringLiteral("=+-@\t\r").contains(text.front()) &&
        !IsNegativeNumber(text))
        return u'\'' + text;
    return text;
}

QStringList SalesJournalCsvHeader(const BusinessSettings& settings) {
    const auto capitalised = [](const QString& word) {
        // Example: "SHIPPING" gives "Shipping".
        return word.isEmpty() ? word : word.front().toUpper() + word.mid(1).toLower();
    };
    QString tax = settings.TaxWord();
    // "TAX" reads better as "Tax"; "VAT" and "GST" stay as they are.
    if (tax == QLatin1String("TAX"))
        tax = capitalised(tax);
    return {QStringLiteral("Invoice Number"),
            QStringLiteral("Date"),
            QStringLiteral("Customer Name"),
            QStringLiteral("Paid"),
            QStringLiteral("Subtotal"),
            tax,
            capitalised(settings.derived.ShippingWord),
            QStringLiteral("Total")};
}

QByteArray SalesJournalCsv(const QList<qint64>& numbers, const InvoiceStore& store,
                           const BusinessSettings& settings, const RegionalSettings& regional) {
    // Rows are collected by number and then written in the order of `numbers`; a number whose line
    // was not read gets no row.
    QHash<qint64, QStringList> rows;
    store.ReadInvoiceLines(numbers, [&](qint64 number, const InvoiceLineView& line,
                                        QByteArrayView) {
        rows.insert(number, {QString::number(number),
                             CsvDate(line.field(InvoiceRecord::DateField).trimmed(), regional),
                             CsvSpreadsheetText(line.field(InvoiceRecord::AddressField).trimmed()),
                             PaidField(IsPaidField(line.field(InvoiceRecord::PaidField))),
                             CsvAmount(line.field(InvoiceRecord::Subtotal2Field)),
                             CsvAmount(line.field(InvoiceRecord::SalestaxField)),
                             CsvAmount(line.field(InvoiceRecord::ShippingField)),
                             CsvAmount(line.field(InvoiceRecord::TotalField))});
        // Returning true keeps the read going.
        return true;
    });
    QString text = CsvRow(SalesJournalCsvHeader(settings));
    for (qint64 number : numbers)
        if (const auto row = rows.constFind(number); row != rows.cend())
            text += CsvRow(*row);
    return CsvByteOrderMark() + text.toUtf8();
}

QStringList AllInvoicesCsvHeader() {
    QStringList header{QStringLiteral("Invoice Number"),   QStringLiteral("Paid"),
                       QStringLiteral("E-mail"),           QStringLiteral("Customer Name"),
                       QStringLiteral("Contact Line 1"),   QStringLiteral("Contact Line 2"),
                       QStringLiteral("Contact Line 3"),   QStringLiteral("Date"),
                       QStringLiteral("Salesperson"),      QStringLiteral("Purchase Order Number"),
                       QStringLiteral("Terms of Purchase")};
    const QStringList lineFields{QStringLiteral("Quantity"),    QStringLiteral("Product Number"),
                                 QStringLiteral("Description"), QStringLiteral("Price"),
                                 QStringLiteral("Extended"),    QStringLiteral("Tax Exempt")};
    for (int line = 1; line <= InvoiceRecord::LineCount; ++line)
        for (const QString& field : lineFields)
            header.append(QStringLiteral("Line %1 %2").arg(line).arg(field));
    header << QStringLiteral("Subtotal") << QStringLiteral("Discount")
           << QStringLiteral("Subtotal after Discount") << QStringLiteral("Shipping")
           << QStringLiteral("Tax") << QStringLiteral("Total");
    for (int note = 1; note <= 4; ++note)
        header.append(QStringLiteral("Message Line %1").arg(note));
    return header;
}

CsvExportResult WriteAllInvoicesCsv(const InvoiceStore& store, QIODevice& out) {
    CsvExportResult result;
    // The mark is three bytes; any shortfall, or a failed header row, reports the device's error.
    if (out.write(CsvByteOrderMark()) != 3 || !WriteRow(out, AllInvoicesCsvHeader())) {
        result.error = out.errorString();
        return result;
    }
    // The stored invoices' numbers first, then their lines as stored (a
    // scan trims its fields; the export keeps every blank).
    QList<qint64> numbers;
    const ScanStatus scan = store.ScanInvoices([&numbers](const ScannedInvoice& invoice) {
        // Deleted invoices are left out of the export.
        if (!invoice.line.isDeleted())
            numbers.append(invoice.number);
        return true;
    });
    if (scan == ScanStatus::Failed) {
        result.error = QStringLiteral("The invoice file could not be read.");
        return result;
    }
    bool written = true;
    QStringList row;
    const ScanStatus read = store.ReadInvoiceLines(
        numbers, [&](qint64 number, const InvoiceLineView& line, QByteArrayView) {
            row.clear();
            row.append(QString::number(number));
            // Every stored field goes out untrimmed, guarded against formula reading; the row list
            // is reused from one invoice to the next.
            for (int field = 0; field < InvoiceRecord::FieldCount; ++field)
                row.append(CsvSpreadsheetText(line.field(field)));
            // A failed write returns false, which ends the read; the write error is reported ahead
            // of any read failure.
            written = WriteRow(out, row);
            if (written)
                ++result.rows;
            return written;
        });
    if (!written) {
        result.error = out.errorString();
        return result;
    }
    if (read == ScanStatus::Failed) {
        result.error = QStringLiteral("The invoice file could not be read.");
        return result;
    }
    // ok is set only when the header, every row and both store passes have succeeded.
    result.ok = true;
    return result;
}
