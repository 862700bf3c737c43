#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

class InvoiceLineView;
class RegionalSettings;

// The sales journal's text of one invoice: its number, a TAB, the date
// column of the invoice list (reformatted when it reads as a date, padded to
// 13), the customer name padded to 35, then Subtotal2, Salestax, Shipping
// and Total, each as FormatAmountText and right-aligned to 10, 10, 10 and 14
// characters; an empty amount adds nothing at all. Nothing is ever cut.
QString JournalEntry(qint64 number, QStringView date, QStringView customerName,
                     QStringView subtotal2, QStringView salestax, QStringView shipping,
                     QStringView total, const RegionalSettings& regional);

// The same entry built from a scanned line's trimmed field bytes and
// appended to `out` in Windows-1252; `dateSeparator` is the regional date
// separator in Windows-1252.
void AppendJournalEntry(QByteArray& out, qint64 number, const InvoiceLineView& line,
                        const RegionalSettings& regional, QByteArrayView dateSeparator);

// The part of that entry after the date column: the padded customer name
// and the four amount columns, after `lead` (the TAB and date column, when
// the caller has them at hand).
void AppendJournalEntryColumns(QByteArray& out, const InvoiceLineView& line,
                               QByteArrayView lead = {});
