#pragma once

#include "store/data_folder.h"
#include "store/file_stamp.h"
#include "store/invoice_record.h"
#include "store/record_layout.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class RegionalSettings;

// One line of INVOICES.v5 split into fields by the field reading rule. The
// fields are spans of the file's bytes (Windows-1252); field() decodes one
// on demand. A scan trims blanks around every field; ReadInvoice does not.
class InvoiceLineView {
public:
    virtual ~InvoiceLineView() = default;
    virtual bool isDeleted() const = 0;
    // Fields beyond the end of the line read as empty.
    virtual QByteArrayView rawField(int index) const = 0;
    QString field(int index) const;
    InvoiceRecord toRecord() const;
};

struct ScannedInvoice {
    qint64 position; // 1-based line number, deleted lines counted
    qint64 number;   // BeginningInvoiceNbr + position
    const InvoiceLineView& line;
};

enum class ScanStatus { Absent, Read, Failed };

// What a caller knows of INVOICES.v5: the file's stamp, and its line count
// (deleted lines included, an unfinished last line left out) at that stamp.
// While the file still matches the stamp, the count is still right.
struct InvoiceFileState {
    FileStamp stamp;
    qint64 lineCount = 0;
};

// The stored line of one invoice, as ReadInvoiceLines gives it.
struct StoredInvoiceLine {
    qint64 number = 0;
    QByteArray bytes; // the line as stored, without its line end
    // The record, fields as stored.
    InvoiceRecord record() const;
};

// Why a rewrite of one invoice's line wrote nothing although the file could
// be written: what stood at the line.
enum class LineRefusal {
    None,    // nothing was refused
    Changed, // another text than the one expected
    Deleted, // DELETED
    Missing, // the file has no such line
};

// The invoice store: INVOICES.v5 in the data folder, one invoice per line;
// an invoice's number is BeginningInvoiceNbr + its 1-based line position.
// Every operation opens and closes the file; nothing is cached.
class InvoiceStore {
public:
    InvoiceStore(DataFolder folder, qint64 beginningInvoiceNbr);

    static inline const QString FileName = QStringLiteral("INVOICES.v5");
    static constexpr RecordLayout Layout{InvoiceRecord::FieldCount, true, LineEnds::CrOrCrLf};

    const DataFolder& folder() const { return m_folder; }
    qint64 beginningInvoiceNbr() const { return m_beginning; }
    QString filePath() const;
    bool exists() const;

    // Calls `visit` for every line in order, fields trimmed. An absent file
    // yields nothing and returns Absent (distinct from an empty file).
    // `visit` returns false to stop early.
    ScanStatus ScanInvoices(const std::function<bool(const ScannedInvoice&)>& visit) const;

    // The record of invoice `number`, fields as stored; nothing when the file
    // or that line is absent or the line is DELETED.
    std::optional<InvoiceRecord> ReadInvoice(qint64 number) const;
    // The same invoice with its line as stored.
    std::optional<StoredInvoiceLine> ReadInvoiceLine(qint64 number) const;

    // The stored lines of the invoices `numbers` (ascending; any order is
    // sorted first), read in one pass of the file: `visit` receives each
    // number with its line, fields as stored, and returns false to stop.
    // A number before the first line, beyond the last, or on a DELETED
    // line yields nothing.
    ScanStatus ReadInvoiceLines(QList<qint64> numbers,
                                const std::function<bool(qint64 number, const InvoiceLineView& line,
                                                         QByteArrayView bytes)>& visit) const;
    QList<StoredInvoiceLine> ReadInvoiceLines(const QList<qint64>& numbers) const;

    // Appends the record as the new last line, under the data folder's lock.
    // The new invoice's position is taken from the file before writing:
    // from `known` when its stamp still matches the file, otherwise by
    // counting. An unfinished last line is first moved to a side file (the
    // result's notice says so). On success `newNumber` (when given)
    // receives the new invoice's number, and `known` (when given) the
    // file's state just after the append; on failure `known` is made
    // invalid.
    FileResult AppendInvoice(const InvoiceRecord& record, qint64* newNumber = nullptr,
                             InvoiceFileState* known = nullptr) const;

    // Rewrites the file atomically with the line of invoice `number`
    // replaced; every other line stays byte-identical. A number outside the
    // file changes nothing and fails, and so does a DELETED line: a deleted
    // invoice is never brought back. `after` (when given) receives the
    // file's state after a successful rewrite.
    FileResult ReplaceInvoice(qint64 number, const InvoiceRecord& record,
                              InvoiceFileState* after = nullptr) const;

    // The same, but only while the line still holds `expectedLine` (its
    // bytes when the invoice was loaded, without the line end): when
    // another copy of the program changed the line or marked it DELETED
    // meanwhile, nothing is written and `refusal` (when given) says what
    // stands there instead.
    FileResult ReplaceInvoiceIfUnchanged(qint64 number, QByteArrayView expectedLine,
                                         const InvoiceRecord& record,
                                         LineRefusal* refusal = nullptr,
                                         InvoiceFileState* after = nullptr) const;

    // The same, with the line of invoice `number` written as DELETED.
    FileResult MarkInvoiceDeleted(qint64 number, InvoiceFileState* after = nullptr) const;

    // Number of lines in the file, deleted ones included, an unfinished
    // last line left out (0 when absent).
    qint64 LineCount() const;

    // The file's stamp and line count, from one pass.
    InvoiceFileState FileState() const;

    // Whether the file still matches `known` (one look at the file, no read).
    bool IsUnchanged(const InvoiceFileState& known) const;

private:
    DataFolder m_folder;
    qint64 m_beginning;
};

// The stored line of a record, without its line end: every field in double
// quotes, joined by commas, double quotes inside values turned into
// apostrophes and line breaks (CR, LF) into blanks, so that a value can
// never split the line. Windows-1252 bytes.
QByteArray EncodeInvoiceLine(const InvoiceRecord& record);

// The same for any number of fields (the older 97-field layout).
QByteArray EncodeFields(const QStringList& fields);

// The text of one entry of the previous-invoices list: number, TAB, the
// date (reformatted when it reads as a date) padded to 13, the customer name.
QString InvoiceListEntry(qint64 number, QStringView date, QStringView customerName,
                         const RegionalSettings& regional);

// The same entry appended to `out` as Windows-1252 bytes, from the stored
// bytes of the date and the name (both trimmed here).
void AppendInvoiceListEntry(QByteArray& out, qint64 number, QByteArrayView date,
                            QByteArrayView customerName, const RegionalSettings& regional,
                            QByteArrayView dateSeparator);

// The parts of an entry: the number in decimal, and the date column (the
// trimmed date, reformatted when it reads as a date, padded to 13).
void AppendInvoiceNumber(QByteArray& out, qint64 number);
// The number's decimal digits written at `out`, which has room for
// InvoiceNumberRoom bytes; returns the end.
constexpr qsizetype InvoiceNumberRoom = 24;
char* WriteInvoiceNumber(char* out, qint64 number);
void AppendListDate(QByteArray& out, QByteArrayView date, const RegionalSettings& regional,
                    QByteArrayView dateSeparator);

// Adds the customer of a just-saved invoice to CUSTOMER.v5 unless the name,
// the first or the third contact line is empty or the very same line is
// already there.
FileResult AddCustomerFromInvoice(const DataFolder& folder, const QString& name,
                                  const QString& contact1, const QString& contact2,
                                  const QString& contact3, const QString& email);
