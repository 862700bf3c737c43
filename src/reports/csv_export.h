#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

class InvoiceStore;
class QIODevice;
class RegionalSettings;
struct BusinessSettings;

// CSV files for spreadsheets and other programs (RFC 4180): a header row,
// every field in double quotes with a double quote inside doubled, fields
// separated by commas, rows ended by CR LF, UTF-8 text after a byte-order
// mark so that spreadsheet programs read accented letters. Amounts are plain
// numbers with a point ("1347.95", "-12.5"), dates ISO 8601 ("2024-03-14").

// The UTF-8 byte-order mark that starts every file.
QByteArray CsvByteOrderMark();
// One row: each field quoted, joined by commas, ended by CR LF.
QString CsvRow(const QStringList& fields);

// An amount text as a plain number with a point and without grouping; the
// text unchanged when it does not read as an amount, empty when empty.
QString CsvAmount(const QString& amountText);
// A date text in ISO 8601 when it reads as a date in the user's regional
// form, otherwise unchanged.
QString CsvDate(const QString& dateText, const RegionalSettings& regional);
// A free text for a spreadsheet cell: a text that a spreadsheet would take
// as a formula (starting with =, +, -, @, TAB or CR) is preceded by an
// apostrophe, which spreadsheets show as the text itself. A negative number
// ("-12.50", "-1,347.95") is no formula and stays as it is.
QString CsvSpreadsheetText(const QString& text);

// --- The sales journal --------------------------------------------------------------
// The header row: "Invoice Number", "Date", "Customer Name", "Paid",
// "Subtotal", the tax word, the shipping word, "Total".
QStringList SalesJournalCsvHeader(const BusinessSettings& settings);

// The sales journal's listed invoices as CSV: one row per invoice number,
// in list order, read from the stored invoice: number, date (ISO 8601 when
// it reads as a date), customer name, "PAID" or "NOT PAID" as the main
// window shows the invoice (whatever else the field holds), then Subtotal2,
// Salestax, Shipping and Total as plain numbers. Invoices no longer stored
// are left out. The whole file, byte-order mark included.
QByteArray SalesJournalCsv(const QList<qint64>& numbers, const InvoiceStore& store,
                           const BusinessSettings& settings, const RegionalSettings& regional);

// --- Every stored invoice ----------------------------------------------------------
// The header row: "Invoice Number", then one column per stored field in the
// stored order ("Paid", "E-mail", "Customer Name", "Contact Line 1" ..
// "Contact Line 3", "Date", "Salesperson", "Purchase Order Number",
// "Terms of Purchase", "Line 1 Quantity", "Line 1 Product Number",
// "Line 1 Description", "Line 1 Price", "Line 1 Extended", "Line 1 Tax
// Exempt", ... "Line 15 Tax Exempt", "Subtotal", "Discount", "Subtotal
// after Discount", "Shipping", "Tax", "Total", "Message Line 1" ..
// "Message Line 4").
QStringList AllInvoicesCsvHeader();

struct CsvExportResult {
    bool ok = false;
    qint64 rows = 0;
    QString error; // why the export failed
};

// Writes every stored invoice (deleted ones left out) to `out`, in file
// order: its number and its 110 fields as stored, so that the file moves the
// data to another program unchanged, except that a field a spreadsheet
// would run as a formula is guarded as CsvSpreadsheetText() does. An absent
// INVOICES.v5 gives the header row alone.
CsvExportResult WriteAllInvoicesCsv(const InvoiceStore& store, QIODevice& out);
