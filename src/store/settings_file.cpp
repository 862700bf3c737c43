/*
 * Reads and writes SETTINGS.DAT as 20 Windows-1252 lines in a fixed order, and loads the terms and
 * salesperson lists. ReadBusinessSettings pulls lines in sequence through RepeatingLineReader, and
 * EncodeBusinessSettings writes them in the same sequence, so a line added or moved must change in
 * both. loadList creates a missing list file with its defaults under the data folder lock,
 * compacts it, then returns its non-blank lines.
 */
#include "store/settings_file.h"

#include "store/data_folder_lock.h"
#include "store/file_replace.h"
#include "store/line_reader.h"
#include "store/list_file.h"
#include "store/windows1252.h"

#include <QFileInfo>

namespace {

// Reads lines the way the settings were always read: a read past the end
// leaves the previous line in place.
class RepeatingLineReader {
public:
    explicit RepeatingLineReader(const QString& path) : m_reader(path) {}

    // Before any line has been read this returns an empty string. The reference stays valid only
    // until the next call, so callers copy it.
    const QString& next() {
        QByteArrayView line;
        if (m_reader.next(line))
            m_last = Windows1252::decode(line);
        return m_last;
    }
    bool atEnd() { return m_reader.atEnd(); }

private:
    LineReader m_reader;
    QString m_last;
};

ListLoadResult loadList(const DataFolder& folder, const QString& fileName,
                        const QStringList& defaults) {
    ListLoadResult load;
    load.result = FileResult::success(folder.filePath(fileName));
    if (!folder.exists(fileName)) {
        // The defaults are written only while the file is still missing.
        const DataFolderLock lock(folder);
        if (!lock) {
            load.result = lock.failure(folder.filePath(fileName));
            // If the lock failed but the file now exists, it is read anyway while load.result
            // keeps the lock failure.
            if (!folder.exists(fileName)) {
                load.entries = defaults;
                return load;
            }
        } else if (!folder.exists(fileName)) {
            QByteArray content;
            for (const QString& row : defaults) {
                Windows1252::appendEncoded(content, row);
                content.append("\r\n", 2);
            }
            load.result = WriteDataFile(folder, fileName, content);
            if (!load.result) {
                load.entries = defaults;
                return load;
            }
        }
    }
    // Takes the lock only when there are blank lines to drop.
    const FileResult compacted = load.result ? CompactListFile(folder, fileName) : load.result;
    if (!compacted)
        load.result = compacted;
    bool ok = false;
    const QByteArray bytes = ReadWholeFile(folder.filePath(fileName), &ok);
    for (QByteArrayView line : SplitLines(bytes)) {
        // Lines that are blank after trimming are dropped even when compaction failed; kept lines
        // are decoded untrimmed.
        if (!TrimBlanks(line).isEmpty())
            load.entries.append(Windows1252::decode(line));
    }
    return load;
}

} // namespace

void ReadBusinessSettings(const DataFolder& folder, BusinessSettings& settings) {
    RepeatingLineReader reader(folder.filePath(SettingsFileName));
    settings.Company = reader.next();
    settings.Address = reader.next();
    settings.City = reader.next();
    settings.State = reader.next();
    settings.ZipCode = reader.next();
    settings.Phone = reader.next();
    settings.Fax = reader.next();
    settings.Tax_Rate = reader.next();
    // "0" means taxable shipping, and EncodeBusinessSettings writes "0" for true, so the two sides
    // stay paired.
    settings.TaxShipping = reader.next() == u"0";
    // These three lines are read only to keep the position; the encoder always writes fixed values
    // for them.
    reader.next(); // font name
    reader.next(); // font size
    reader.next(); // header file
    for (QString& message : settings.DefaultMessage)
        message = reader.next();
    reader.next(); // a single blank
    settings.BeginningInvoiceNbrText = reader.atEnd() ? QStringLiteral("10000") : reader.next();
    const QString tax = reader.next();
    // Any text other than "2" or "1" reads as 0, and shipping reads as 1 only for "1".
    settings.TerminologyTax = tax == u"2" ? 2 : tax == u"1" ? 1 : 0;
    settings.TerminologyShipping = reader.next() == u"1" ? 1 : 0;
    settings.deriveAtRead();
}

QByteArray EncodeBusinessSettings(const BusinessSettings& settings) {
    const QString lines[] = {settings.Company,
                             settings.Address,
                             settings.City,
                             settings.State,
                             settings.ZipCode,
                             settings.Phone,
                             settings.Fax,
                             settings.Tax_Rate,
                             settings.TaxShipping ? QStringLiteral("0") : QStringLiteral("1"),
                             QStringLiteral("Arial"),
                             QStringLiteral("10"),
                             QStringLiteral("header.rtf"),
                             settings.DefaultMessage[0],
                             settings.DefaultMessage[1],
                             settings.DefaultMessage[2],
                             settings.DefaultMessage[3],
                             QStringLiteral(" "),
                             settings.BeginningInvoiceNbrText,
                             QString::number(settings.TerminologyTax),
                             QString::number(settings.TerminologyShipping)};
    QByteArray content;
    for (const QString& line : lines) {
        Windows1252::appendEncoded(content, line);
        content.append("\r\n", 2);
    }
    return content;
}

FileResult WriteBusinessSettings(const DataFolder& folder, BusinessSettings& settings) {
    const FileResult result =
        WriteDataFile(folder, SettingsFileName, EncodeBusinessSettings(settings));
    // `settings` is non-const because deriveAtWrite changes it after the write.
    settings.deriveAtWrite();
    return result;
}

QStringList DefaultTerms() {
    // The same 43-hyphen row appears three times as a divider in the list.
    const QString separator(43, u'-');
    return {QStringLiteral("2% 10 NET 30 (SIGNATURE)"),
            QStringLiteral("1% 5 NET 15 (SIGNATURE)"),
            QStringLiteral("NET 5 OF 2ND MONTH (SIGNATURE)"),
            QStringLiteral("NET 30 (SIGNATURE)"),
            separator,
            QStringLiteral("AMEX (CREDIT CARD)"),
            QStringLiteral("CARTE BLANCH (CREDIT CARD)"),
            QStringLiteral("DISCOVER (CREDIT CARD)"),
            QStringLiteral("MASTERCARD (CREDIT CARD)"),
            QStringLiteral("VISA (CREDIT CARD)"),
            separator,
            QStringLiteral("Cash/Check/Money Order"),
            QStringLiteral("C.O.D."),
            separator,
            QStringLiteral("*** QUOTE/ESTIMATE ***")};
}

QStringList DefaultSalesPersons() {
    return {QStringLiteral("Ardo"), QStringLiteral("Mirel")};
}

ListLoadResult LoadTermsList(const DataFolder& folder) {
    // Both lists share loadList and differ only in file name and defaults.
    return loadList(folder, TermsFileName, DefaultTerms());
}

ListLoadResult LoadSalesPersonList(const DataFolder& folder) {
    return loadList(folder, SalesPersonFileName, DefaultSalesPersons());
}
