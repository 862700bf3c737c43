#pragma once

#include <QString>

class RegionalSettings;

// The paid-state choice of the find dialog.
enum class PaidStatus { Both, Paid, NotPaid };

// The criteria of the find dialog, as its fields hold them. The defaults
// select every invoice dated from 1 January 2000 to today.
struct QueryCriteria {
    static inline const QString AnySalesperson = QStringLiteral("ANYONE");
    static inline const QString AnyCustomer = QStringLiteral("ANYTHING");

    QString Beginning_Date = QStringLiteral("01/01/2000");
    QString Ending_Date; // today's short date by default
    QString Beginning_Invoice = QStringLiteral("1");
    QString Ending_Invoice = QStringLiteral("999999999");
    QString txtSalesperson = AnySalesperson;
    QString txtCustomerName = AnyCustomer;
    PaidStatus optPaidStatus = PaidStatus::Both;

    bool operator==(const QueryCriteria&) const = default;
};

// The dialog's defaults, with today's date (from Clock) in the short form.
QueryCriteria DefaultQueryCriteria(const RegionalSettings& regional);
