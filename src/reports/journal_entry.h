#pragma once

#include <QString>
#include <QStringView>

class RegionalSettings;

// The sales journal's text of one invoice: its number, a TAB, the date
// column of the invoice list (reformatted when it reads as a date, padded to
// 13), the customer name padded to 35, then Subtotal2, Salestax, Shipping
// and Total, each as FormatAmountText and right-aligned to 10, 10, 10 and 14
// characters; an empty amount adds nothing at all. Nothing is ever cut.
QString JournalEntry(qint64 number, QStringView date, QStringView customerName,
                     const QString& subtotal2, const QString& salestax, const QString& shipping,
                     const QString& total, const RegionalSettings& regional);
