/*
 * Reads, appends and rewrites INVOICES.v5, and builds the text of the previous-invoices list. A
 * record is stored as one line of quoted, comma-joined Windows-1252 fields, and an invoice's
 * number is the beginning number plus its 1-based line position. Reads go through LineReader and
 * FieldSplitter. Writes take the DataFolderLock: an append works out the new position before
 * writing, and each rewrite goes through rewriteInvoiceLine, which uses FileReplace with one
 * callback per line and one at the end. Each write hands back an InvoiceFileState, so while the
 * file's stamp still matches, a caller can skip counting lines again.
 */
#include "store/invoice_store.h"

#include "base/regional_settings.h"
#include "store/customer_store.h"
#include "store/data_folder_lock.h"
#include "store/field_splitter.h"
#include "store/file_replace.h"
#include "store/invoice_scan.h"
#include "store/line_reader.h"
#include "store/windows1252.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace {

// Width of the list's date column: shorter dates are padded with blanks up to 13, and longer ones
// are never cut, so they push the customer name to the right.
constexpr int ListDateWidth = 13;

// A double quote would end the value when read back and a line break would
// split the stored line: they are written as an apostrophe and a blank.
void appendQuotedField(QByteArray& out, QStringView value) {
    // Only the bytes just encoded are scanned, so separators and earlier fields already in `out`
    // are left alone.
    const qsizetype start = out.size();
    Windows1252::appendEncoded(out, value);
    char* data = out.data();
    for (qsizetype i = start; i < out.size(); ++i) {
        if (data[i] == '"')
            data[i] = '\'';
        else if (data[i] == '\r' || data[i] == '\n')
            data[i] = ' ';
    }
}

QString notInFile(qint64 number) {
    return QStringLiteral("Invoice %1 is not in the file.").arg(number);
}

template <typename Fields> QByteArray encodeFields(const Fields& fieldAt, int count) {
    QByteArray out;
    // Only a capacity guess: for 110 fields it reserves 504 bytes, and the array still grows when
    // it needs to.
    out.reserve(count * 4 + 64);
    out.append('"');
    // The opening and closing quotes are added outside the loop, so three fields a, b and c give
    // "a","b","c", and zero fields give just two quotes.
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            out.append("\",\"", 3);
        appendQuotedField(out, fieldAt(i));
    }
    out.append('"');
    return out;
}

} // namespace

QString InvoiceLineView::field(int index) const {
    return Windows1252::decode(rawField(index));
}

// Each of the 110 positions is decoded in turn, and positions past the end of a short line come
// back empty.
InvoiceRecord InvoiceLineView::toRecord() const {
    InvoiceRecord record;
    for (int i = 0; i < InvoiceRecord::FieldCount; ++i)
        record.field(i) = field(i);
    return record;
}

QByteArray EncodeInvoiceLine(const InvoiceRecord& record) {
    return encodeFields([&](int i) { return QStringView(record.field(i)); },
                        InvoiceRecord::FieldCount);
}

QByteArray EncodeFields(const QStringList& fields) {
    return encodeFields([&](int i) { return QStringView(fields.at(i)); }, int(fields.size()));
}

QString InvoiceListEntry(qint64 number, QStringView date, QStringView customerName,
                         const RegionalSettings& regional) {
    // The date is trimmed before it is parsed; when it does not read as a date, the trimmed text
    // is shown as it stands.
    const QStringView trimmedDate = TrimBlanks(date);
    const std::optional<QDate> parsed = regional.readDate(trimmedDate);
    QString text = QString::number(number) + u'\t';
    const QString shownDate = parsed ? regional.formatListDate(*parsed) : trimmedDate.toString();
    text += shownDate.leftJustified(ListDateWidth, u' ');
    text += TrimBlanks(customerName);
    return text;
}

void AppendListDate(QByteArray& out, QByteArrayView date, const RegionalSettings& regional,
                    QByteArrayView dateSeparator) {
    const QByteArrayView trimmedDate = TrimBlanks(date);
    const qsizetype start = out.size();
    const std::optional<QDate> parsed = regional.readDate(trimmedDate);
    // The fast path runs only for separators of up to 8 bytes: two digits, separator, two,
    // separator, four is at most 2+8+2+8+4 = 24 bytes, which fits the 32-byte buffer.
    if (parsed && dateSeparator.size() <= 8) {
        int year = 0, month = 0, day = 0;
        parsed->getDate(&year, &month, &day);
        char buffer[32];
        char* p = buffer;
        // Writes only the last two decimal digits of value: 7 gives "07" and 123 gives "23". The
        // year is written as its hundreds and then its remainder, which makes four digits.
        const auto two = [&p](int value) {
            *p++ = char('0' + value / 10 % 10);
            *p++ = char('0' + value % 10);
        };
        two(month);
        std::memcpy(p, dateSeparator.data(), size_t(dateSeparator.size()));
        p += dateSeparator.size();
        two(day);
        std::memcpy(p, dateSeparator.data(), size_t(dateSeparator.size()));
        p += dateSeparator.size();
        two(year / 100);
        two(year % 100);
        out.append(buffer, p - buffer);
    } else if (parsed) {
        out.append(Windows1252::encode(regional.formatListDate(*parsed)));
    } else {
        out.append(trimmedDate);
    }
    // The padding counts only the bytes added since `start`, so whatever `out` already held does
    // not shorten the column.
    const qsizetype length = out.size() - start;
    if (length < ListDateWidth)
        out.append(ListDateWidth - length, ' ');
}

char* WriteInvoiceNumber(char* out, qint64 number) {
    // Digits from the right end of a buffer leftwards.
    char digits[InvoiceNumberRoom];
    char* const end = digits + sizeof(digits);
    char* p = end;
    // The negation is done in unsigned arithmetic, so the smallest qint64 becomes 2^63 without
    // overflow. The do-while writes "0" for zero, and 24 bytes hold 19 digits plus the sign.
    quint64 magnitude = number < 0 ? quint64(0) - quint64(number) : quint64(number);
    do {
        *--p = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (number < 0)
        *--p = '-';
    std::memcpy(out, p, size_t(end - p));
    return out + (end - p);
}

void AppendInvoiceNumber(QByteArray& out, qint64 number) {
    char digits[InvoiceNumberRoom];
    out.append(QByteArrayView(digits, WriteInvoiceNumber(digits, number) - digits));
}

void AppendInvoiceListEntry(QByteArray& out, qint64 number, QByteArrayView date,
                            QByteArrayView customerName, const RegionalSettings& regional,
                            QByteArrayView dateSeparator) {
    AppendInvoiceNumber(out, number);
    out.append('\t');
    AppendListDate(out, date, regional, dateSeparator);
    out.append(TrimBlanks(customerName));
}

InvoiceStore::InvoiceStore(DataFolder folder, qint64 beginningInvoiceNbr)
    : m_folder(std::move(folder)), m_beginning(beginningInvoiceNbr) {}

QString InvoiceStore::filePath() const {
    return m_folder.filePath(FileName);
}

bool InvoiceStore::exists() const {
    return m_folder.exists(FileName);
}

ScanStatus
InvoiceStore::ScanInvoices(const std::function<bool(const ScannedInvoice&)>& visit) const {
    // The same scan as the template, with no stamp asked for.
    return ForEachInvoiceLine(filePath(), m_beginning, visit);
}

std::optional<InvoiceRecord> InvoiceStore::ReadInvoice(qint64 number) const {
    // With a beginning number of 1000, number 1003 is position 3: two lines are skipped and the
    // third is read. Numbers at or below the beginning have no line.
    const qint64 position = number - m_beginning;
    if (position < 1)
        return std::nullopt;
    LineReader reader(filePath());
    if (!reader.isOpen() || reader.skip(position - 1) != position - 1)
        return std::nullopt;
    QByteArrayView line;
    // An unfinished last line, such as an append still under way, counts as no invoice.
    if (!reader.next(line) || (!reader.lastLineHadEnd() && IsUnfinishedLine(line, Layout)))
        return std::nullopt;
    // false keeps the fields untrimmed, exactly as stored.
    const FieldSplitter splitter(line, false);
    if (splitter.isDeleted())
        return std::nullopt;
    return splitter.toRecord();
}

std::optional<StoredInvoiceLine> InvoiceStore::ReadInvoiceLine(qint64 number) const {
    // Reuses the batch reader with a single number; a missing or deleted invoice leaves the list
    // empty.
    QList<StoredInvoiceLine> lines = ReadInvoiceLines({number});
    if (lines.isEmpty())
        return std::nullopt;
    return std::move(lines.first());
}

InvoiceRecord StoredInvoiceLine::record() const {
    return FieldSplitter(bytes, false).toRecord();
}

ScanStatus InvoiceStore::ReadInvoiceLines(
    QList<qint64> numbers,
    const std::function<bool(qint64, const InvoiceLineView&, QByteArrayView)>& visit) const {
    // The list is taken by value and sorted, with duplicates removed, so one forward pass covers
    // it and each number is visited at most once.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    const QString path = filePath();
    if (!QFileInfo::exists(path))
        return ScanStatus::Absent;
    LineReader reader(path);
    if (!reader.isOpen())
        return ScanStatus::Failed;
    FieldSplitter splitter;
    qint64 position = 0; // lines read so far
    QByteArrayView line;
    for (const qint64 number : numbers) {
        const qint64 wanted = number - m_beginning;
        if (wanted < 1)
            continue;
        if (wanted - 1 > position && reader.skip(wanted - 1 - position) != wanted - 1 - position)
            break;
        position = wanted - 1;
        if (!reader.next(line) || (!reader.lastLineHadEnd() && IsUnfinishedLine(line, Layout)))
            break;
        position = wanted;
        splitter.reset(line, false);
        // A deleted line is passed over without calling `visit`, and the pass goes on to the next
        // number.
        if (!splitter.isDeleted() && !visit(number, splitter, line))
            break;
    }
    return ScanStatus::Read;
}

QList<StoredInvoiceLine> InvoiceStore::ReadInvoiceLines(const QList<qint64>& numbers) const {
    QList<StoredInvoiceLine> lines;
    ReadInvoiceLines(numbers, [&](qint64 number, const InvoiceLineView&, QByteArrayView bytes) {
        // The bytes are copied, so each StoredInvoiceLine owns its line after the read is over.
        lines.append({number, bytes.toByteArray()});
        return true;
    });
    return lines;
}

FileResult InvoiceStore::AppendInvoice(const InvoiceRecord& record, qint64* newNumber,
                                       InvoiceFileState* known) const {
    // The line is encoded before the lock is taken, so the lock covers only the count and the
    // write.
    QByteArray line = EncodeInvoiceLine(record);
    line.append("\r\n", 2);
    const QString path = filePath();
    const DataFolderLock lock(m_folder);
    if (!lock) {
        // The caller's state is cleared on failure so that a stale count is not used for the next
        // append.
        if (known)
            *known = {};
        return lock.failure(path);
    }
    // The position comes from the file as it is now, before anything is
    // written; a stamp that still matches spares reading it.
    const qint64 lines =
        known && known->stamp.matches(StampOfPath(path)) ? known->lineCount : LineCount();
    const FileResult result = AppendToFile(path, line, &Layout);
    if (!result) {
        if (known)
            *known = {};
        return result;
    }
    if (newNumber)
        *newNumber = m_beginning + lines + 1;
    // The stamp is taken after the write, so the returned state matches the file as it now stands
    // and can serve the next append.
    if (known)
        *known = {StampOfPath(path), lines + 1};
    return result;
}

namespace {

QString changedMessage(qint64 number) {
    return QStringLiteral("Invoice %1 was changed in the file since it was loaded. Nothing was "
                          "written.")
        .arg(number);
}

QString deletedMessage(qint64 number) {
    return QStringLiteral("Invoice %1 has been deleted; a deleted invoice is not written over. "
                          "Nothing was written.")
        .arg(number);
}

// What a rewrite finds at the invoice's line, and whether it may go on.
using LineCheck = std::function<LineRefusal(QByteArrayView line)>;

// Rewrites INVOICES.v5 with line `position` written as `replacement`, under
// the lock, while `check` accepts the line found there; fails without a
// change when the file has no such line or the check refuses it.
FileResult rewriteInvoiceLine(const InvoiceStore& store, qint64 number, QByteArrayView replacement,
                              const LineCheck& check, LineRefusal* refusal,
                              InvoiceFileState* after) {
    // Outputs are reset first, so that on any failure `after` stays empty and `refusal` says what
    // was found.
    const qint64 position = number - store.beginningInvoiceNbr();
    const QString path = store.filePath();
    if (after)
        *after = {};
    LineRefusal found = LineRefusal::None;
    if (refusal)
        *refusal = found;
    // A position before the first line, or an absent file, fails as Missing before the lock is
    // taken.
    if (position < 1 || !store.exists()) {
        if (refusal)
            *refusal = LineRefusal::Missing;
        return FileResult::failure(path, notInFile(number));
    }
    const DataFolderLock lock(store.folder());
    if (!lock)
        return lock.failure(path);
    qint64 lines = 0;
    const FileResult result = FileReplace(
        store.folder(), InvoiceStore::FileName,
        [&](qint64 line, QByteArrayView text, LineWriter& out) {
            // Every line other than the target is copied unchanged. At the target, the check
            // decides whether the replacement is written or the whole rewrite is abandoned with a
            // message.
            if (line != position) {
                out.writeLine(text);
                return;
            }
            found = check(text);
            if (found == LineRefusal::Changed)
                out.abandon(changedMessage(number));
            else if (found == LineRefusal::Deleted)
                out.abandon(deletedMessage(number));
            else
                out.writeLine(replacement);
        },
        &InvoiceStore::Layout,
        [&](qint64 lineCount, LineWriter& out) {
            // The end callback gets the count of lines read, which serves both the Missing case,
            // when the target lies beyond the last line, and the state handed back.
            lines = lineCount;
            if (position > lineCount) {
                found = LineRefusal::Missing;
                out.abandon(notInFile(number));
            }
        });
    // The refusal is reported even when the rewrite failed, so the caller can tell a changed line
    // from a deleted or missing one.
    if (refusal)
        *refusal = found;
    if (result && after)
        *after = {StampOfPath(path), lines};
    return result;
}

bool isDeletedLine(QByteArrayView line) {
    return FieldSplitter(line, false).isDeleted();
}

} // namespace

FileResult InvoiceStore::ReplaceInvoice(qint64 number, const InvoiceRecord& record,
                                        InvoiceFileState* after) const {
    return rewriteInvoiceLine(
        *this, number, EncodeInvoiceLine(record),
        [](QByteArrayView line) {
            // Any content other than DELETED is overwritten without comparison.
            return isDeletedLine(line) ? LineRefusal::Deleted : LineRefusal::None;
        },
        nullptr, after);
}

FileResult InvoiceStore::ReplaceInvoiceIfUnchanged(qint64 number, QByteArrayView expectedLine,
                                                   const InvoiceRecord& record,
                                                   LineRefusal* refusal,
                                                   InvoiceFileState* after) const {
    return rewriteInvoiceLine(
        *this, number, EncodeInvoiceLine(record),
        [expectedLine](QByteArrayView line) {
            // Deletion is tested first, so a line marked DELETED is reported as Deleted rather
            // than Changed.
            if (isDeletedLine(line))
                return LineRefusal::Deleted;
            // A byte-for-byte comparison with the line as loaded, without its line end.
            return line == expectedLine ? LineRefusal::None : LineRefusal::Changed;
        },
        refusal, after);
}

FileResult InvoiceStore::MarkInvoiceDeleted(qint64 number, InvoiceFileState* after) const {
    return rewriteInvoiceLine(
        *this, number, "DELETED", [](QByteArrayView) { return LineRefusal::None; }, nullptr, after);
}

qint64 InvoiceStore::LineCount() const {
    LineReader reader(filePath());
    return CountRecordLines(reader, Layout);
}

InvoiceFileState InvoiceStore::FileState() const {
    const QString path = filePath();
    const FileStamp atStart = StampOfPath(path);
    // A file known to be absent yields its stamp with a count of 0, and is never opened.
    if (atStart.valid && !atStart.exists)
        return {atStart, 0};
    LineReader reader(path);
    if (!reader.isOpen())
        return {};
    const FileStamp before = reader.stamp();
    const qint64 lines = CountRecordLines(reader, Layout);
    // When the file changed during the count, the count is returned with an empty stamp instead of
    // the stamp taken before.
    if (!before.matches(reader.stamp()))
        return {{}, lines};
    return {before, lines};
}

bool InvoiceStore::IsUnchanged(const InvoiceFileState& known) const {
    return known.stamp.matches(StampOfPath(filePath()));
}

FileResult AddCustomerFromInvoice(const DataFolder& folder, const QString& name,
                                  const QString& contact1, const QString& contact2,
                                  const QString& contact3, const QString& email) {
    const CustomerStore store(folder);
    // With a required field empty, this reports success and writes nothing.
    if (name.isEmpty() || contact1.isEmpty() || contact3.isEmpty())
        return FileResult::success(store.filePath());
    const CustomerRecord record{{name, contact1, contact2, contact3}, email};
    const QByteArray formed = EncodeCustomerLine(record);
    // The look for the line and the append are one step for other processes.
    const DataFolderLock lock(folder);
    if (!lock)
        return lock.failure(store.filePath());
    LineReader reader(store.filePath());
    QByteArrayView line;
    // Each existing line is compared byte-for-byte with the encoded record, and an identical line
    // ends the call with success and no append.
    while (reader.next(line)) {
        if (line == QByteArrayView(formed))
            return FileResult::success(store.filePath());
    }
    return store.AppendCustomer(record);
}
