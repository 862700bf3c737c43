#pragma once

#include <QString>
#include <QtGlobal>

// A deterministic CUSTOMER.v5 for benchmarks: `lineCount` customers of
// about 80 bytes each (name, street, an occasional suite, city with state
// and ZIP code, an e-mail address), as the program writes them. Returns
// the file's size, or -1 when it could not be written.
qint64 WriteCustomerFile(const QString& path, qint64 lineCount, quint64 seed = 20261215);
