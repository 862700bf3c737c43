#pragma once

#include <QDateTime>
#include <QString>

// The private folders that "E-mail Invoice as PDF..." writes its PDFs into,
// in the system's temporary folder. A folder stays after the run, since the
// e-mail program reads the attachment only when the message is sent; one
// that is more than a day old is removed at a later start.
namespace MailOutbox {

// Makes a new folder that only the user may open ("velloran-mail-" and a
// unique ending) in `tempFolder`. Its path, or empty when none could be made.
QString Create(const QString& tempFolder);

// Removes the PDFs of the user's own outbox folders in `tempFolder` last
// changed more than a day before `now`, and each folder left empty. Nothing
// else is touched: no other file, no link, no other user's folder. Returns
// how many folders were removed.
int RemoveOld(const QString& tempFolder, const QDateTime& now);

} // namespace MailOutbox
