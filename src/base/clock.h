#pragma once

#include <QDate>
#include <QDateTime>

// The one place the program reads the time. Tests fix it so that "today"
// (new invoices, the date question on save, the find dialog, the calendar)
// is known in advance.
namespace Clock {

QDateTime now();
QDate today();

// Makes now() return the given moment until clearFixedNow() is called.
void setFixedNow(const QDateTime& moment);
void clearFixedNow();

} // namespace Clock
