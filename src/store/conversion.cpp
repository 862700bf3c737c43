/*
 * Converts the data folder's older invoice, customer and product files into the current stores.
 * ConvertOldDataFiles checks whether any work is pending and holds a DataFolderLock while it
 * works. It sorts INVOICES.DAT into the version-3 or version-4 layout by its first value, then
 * runs ConvertInvoicesV3 and ConvertDataV4 in that order, so one call can carry a version-3 file
 * through INVOICES.v4 to the current file. Each conversion goes through convertLines, which splits
 * each old line into a fixed number of fields, maps them, and commits the whole output as one
 * AtomicFile.
 */
#include "store/conversion.h"

#include "store/customer_store.h"
#include "store/data_folder_lock.h"
#include "store/field_splitter.h"
#include "store/file_replace.h"
#include "store/invoice_record.h"
#include "store/invoice_store.h"
#include "store/line_reader.h"
#include "store/product_store.h"
#include "store/value_stream.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString OldInvoices = QStringLiteral("INVOICES.DAT");
const QString InvoicesV3 = QStringLiteral("INVOICES.v3");
const QString InvoicesV4 = QStringLiteral("INVOICES.v4");
const QString InvoicesErr = QStringLiteral("INVOICES.ERR");
const QString OldCustomers = QStringLiteral("CUSTOMER.DAT");
const QString CustomersV4 = QStringLiteral("CUSTOMER.v4");
const QString OldProducts = QStringLiteral("PRODUCTS.DAT");
const QString ProductsV4 = QStringLiteral("PRODUCTS.v4");

// The number of fields read from each line of the two old invoice layouts; MapInvoiceV3ToV4 turns
// the first count into the second.
constexpr int V3FieldCount = 75;
constexpr int V4FieldCount = 97;
constexpr qsizetype ExaminedFields = 9998;

// The file name is appended directly to the native folder path, with no separator added here.
ConversionMessage conversionError(const DataFolder& folder, const QString& fileName) {
    return {QStringLiteral("Conversion Error"),
            QStringLiteral("Error trying to convert ") + QDir::toNativeSeparators(folder.path()) +
                fileName,
            ConversionMessage::Icon::Critical};
}

// Only whether the rename succeeded is kept; the rest of RenameFile's result is dropped.
bool renameInFolder(const DataFolder& folder, const QString& from, const QString& to) {
    return RenameFile(folder.filePath(from), folder.filePath(to)).ok;
}

// The list always holds exactly `count` entries, so the mapping lambdas can index up to count - 1
// without checking the size of the line.
QStringList fieldsOf(const FieldSplitter& line, int count) {
    QStringList fields;
    fields.reserve(count);
    for (int i = 0; i < count; ++i)
        fields.append(line.field(i));
    return fields;
}

// How the lines of an old file are read.
enum class OldLines {
    Invoices, // every line keeps its place (invoice numbers); DELETED stays DELETED
    Records,  // customers or products: a line holding nothing but blanks is no record
};

// Rewrites every line of `source` into `target` (atomically). Each line is
// one record on its own: a line shorter than `fieldCount` reads as empty
// values for its missing fields, never as values of the next line.
bool convertLines(const DataFolder& folder, const QString& source, const QString& target,
                  int fieldCount, OldLines kind,
                  const std::function<QByteArray(const QStringList&)>& convert) {
    // A source that cannot be opened fails before any output is started.
    LineReader reader(folder.filePath(source));
    if (!reader.isOpen())
        return false;
    // Nothing replaces the target until commit, so a failed conversion never leaves a half-written
    // current file.
    AtomicFile file(folder.filePath(target));
    FieldSplitter splitter;
    QByteArrayView line;
    while (reader.next(line)) {
        // Blank lines are dropped only from lists. Invoice lines keep their places, because a
        // line's position is its invoice number.
        if (kind == OldLines::Records && TrimBlanks(line).isEmpty())
            continue;
        splitter.reset(line, false);
        // A deleted invoice is copied as the bare marker rather than mapped into empty fields.
        if (kind == OldLines::Invoices && splitter.isDeleted())
            file.writer().writeLine("DELETED");
        else
            file.writer().writeLine(convert(fieldsOf(splitter, fieldCount)));
    }
    return file.commit().ok;
}

// Converts CUSTOMER.DAT or PRODUCTS.DAT, renaming it to its backup first.
bool convertListFile(const DataFolder& folder, const QString& old, const QString& backup,
                     const QString& target, int fieldCount,
                     const std::function<QByteArray(const QStringList&)>& convert,
                     QList<ConversionMessage>& messages) {
    // A missing old list file is not an error: there is simply nothing to convert.
    if (!folder.exists(old))
        return true;
    // Conversion runs only after the rename has succeeded, and it reads from the backup name.
    // Either failure produces one error naming the old file.
    if (!renameInFolder(folder, old, backup) ||
        !convertLines(folder, backup, target, fieldCount, OldLines::Records, convert)) {
        messages.append(conversionError(folder, old));
        return false;
    }
    return true;
}

enum class Layout { Version3, Version4, Unreadable };

// The first value that is not DELETED decides the layout; PAID or NOT PAID marks version 4,
// matching the field MapInvoiceV3ToV4 writes first. A file whose values are all DELETED reaches
// the final line with a non-empty list and is treated as Unreadable.
Layout examineOldInvoices(const DataFolder& folder) {
    const QByteArray bytes = ReadWholeFile(folder.filePath(OldInvoices));
    const QList<QByteArrayView> values = ReadValues(bytes, ExaminedFields);
    for (QByteArrayView value : values) {
        if (value == QByteArrayView("DELETED"))
            continue;
        return value == QByteArrayView("PAID") || value == QByteArrayView("NOT PAID")
                   ? Layout::Version4
                   : Layout::Version3;
    }
    // An empty file has no field at all and counts as version 3.
    return values.isEmpty() ? Layout::Version3 : Layout::Unreadable;
}

} // namespace

// For example, "Springfield", "IL" and "62701" give "Springfield, IL  62701". The comma appears
// only when both city and state are present, and the two blanks before the ZIP code are always
// inserted before trimming.
QString MergedCityLine(const QString& city, const QString& state, const QString& zipCode) {
    const QString separator =
        !city.isEmpty() && !state.isEmpty() ? QStringLiteral(", ") : QString();
    return TrimBlanks(QStringView(city + separator + state + QStringLiteral("  ") + zipCode))
        .toString();
}

QStringList MapInvoiceV3ToV4(const QStringList& v3) {
    // Indexes past the end of a short line read as empty.
    const auto at = [&](int i) { return i < v3.size() ? v3[i] : QString(); };
    QStringList v4;
    v4.reserve(V4FieldCount);
    // Version-3 lines carry no payment state, so every converted invoice starts as paid. Fields 0
    // and 8 of the old line are not carried over.
    v4.append(QStringLiteral("PAID"));
    for (int i = 1; i <= 7; ++i)
        v4.append(at(i));
    for (int i = 9; i <= 12; ++i)
        v4.append(at(i));
    for (int i = 13; i <= 62; ++i) // ten item lines of five fields
        v4.append(at(i));
    // These 25 empty fields, with 1 + 7 + 4 + 50 before them and 10 after, make up the 97 fields
    // of V4FieldCount.
    for (int i = 62; i <= 86; ++i) // item lines 11 to 15 are empty
        v4.append(QString());
    for (int i = 64; i <= 73; ++i) // totals and messages
        v4.append(at(i));
    return v4;
}

InvoiceRecord MapInvoiceV4ToRecord(const QStringList& v4) {
    const auto at = [&](int i) { return i < v4.size() ? v4[i] : QString(); };
    InvoiceRecord record;
    // Any value other than an exact NOT PAID, including an empty one, becomes PAID.
    record.Paid = at(0) == u"NOT PAID" ? QStringLiteral("NOT PAID") : QStringLiteral("PAID");
    record.Email = at(1);
    record.Address = {at(2), at(3), at(4), MergedCityLine(at(5), at(6), at(7))};
    record.Inv_Date = at(8);
    record.SalesPerson = at(9);
    record.Purchase_Order_No = at(10);
    record.TermsOfPurchase = at(11);
    for (int j = 0; j < InvoiceRecord::LineCount; ++j) {
        // Item j takes fields 12 + 5j to 16 + 5j, so j = 0 reads 12 to 16 and j = 14 reads 82 to
        // 86. The sixth column of each line is fixed to "N".
        const int base = 12 + 5 * j;
        record.Lines[j] = {at(base),     at(base + 1), at(base + 2),
                           at(base + 3), at(base + 4), QStringLiteral("N")};
    }
    // Fields 87 to 92 fill the six record fields that follow Subtotal1Field in order, and fields
    // 93 to 96 fill the four notes.
    for (int i = 0; i < 6; ++i)
        record.field(InvoiceRecord::Subtotal1Field + i) = at(87 + i);
    for (int i = 0; i < 4; ++i)
        record.Notes[i] = at(93 + i);
    return record;
}

bool ConvertInvoicesV3(const DataFolder& folder, QList<ConversionMessage>& messages) {
    // If the rename succeeds but the conversion fails, the old data stays under INVOICES.v3 and
    // INVOICES.DAT no longer exists.
    if (!renameInFolder(folder, OldInvoices, InvoicesV3) ||
        !convertLines(
            folder, InvoicesV3, InvoicesV4, V3FieldCount, OldLines::Invoices,
            [](const QStringList& fields) { return EncodeFields(MapInvoiceV3ToV4(fields)); })) {
        messages.append(conversionError(folder, OldInvoices));
        return false;
    }
    messages.append({QStringLiteral("Invoice Data Converted"),
                     QStringLiteral("Your Velloran Invoice Version 3.x (or previous) invoice data "
                                    "was converted to the latest format.  A backup of your old "
                                    "data was saved as 'INVOICES.v3'."),
                     ConversionMessage::Icon::Information});
    return true;
}

bool ConvertDataV4(const DataFolder& folder, QList<ConversionMessage>& messages) {
    // If the invoices fail, the customer and product lists are not attempted at all.
    if (!convertLines(folder, InvoicesV4, InvoiceStore::FileName, V4FieldCount, OldLines::Invoices,
                      [](const QStringList& fields) {
                          return EncodeInvoiceLine(MapInvoiceV4ToRecord(fields));
                      })) {
        messages.append(conversionError(folder, InvoicesV4));
        return false;
    }
    const auto customer = [](const QStringList& v) {
        // Indexing v[0] to v[6] relies on fieldsOf always returning the 7 fields requested below.
        return EncodeCustomerLine({{v[0], v[1], v[2], MergedCityLine(v[3], v[4], v[5])}, v[6]});
    };
    const auto product = [](const QStringList& v) {
        return EncodeProductLine({v[0], v[1], v[2], v[3], v[4], QStringLiteral("N")});
    };
    bool ok = convertListFile(folder, OldCustomers, CustomersV4, CustomerStore::FileName, 7,
                              customer, messages);
    // The `&& ok` comes after the call, so the products are converted even when the customers
    // failed.
    ok = convertListFile(folder, OldProducts, ProductsV4, ProductStore::FileName, 5, product,
                         messages) &&
         ok;
    // This message is added once the invoices are converted, even if a list file then failed; that
    // failure adds its own error and makes the result false.
    messages.append({QStringLiteral("Invoice Data Converted"),
                     QStringLiteral("Your Velloran Invoice version 4.x data was converted to the "
                                    "latest format.  A backup of your old data was saved as "
                                    "'invoices.v4'."),
                     ConversionMessage::Icon::Information});
    return ok;
}

QList<ConversionMessage> ConvertOldDataFiles(const DataFolder& folder) {
    QList<ConversionMessage> messages;
    // Nothing to convert needs no lock (and no wait for another copy's).
    if (!folder.exists(OldInvoices) &&
        !(folder.exists(InvoicesV4) && !folder.exists(InvoiceStore::FileName)))
        return messages;
    // Another process starting at the same moment waits, then finds the
    // files converted.
    const DataFolderLock lock(folder);
    // Pending work is checked again because a process that held the lock may have finished the
    // conversion in the meantime. Only work that is still pending is reported, with the lock's
    // failure text added after two line breaks.
    if (!lock) {
        const bool v4Pending = folder.exists(InvoicesV4) && !folder.exists(InvoiceStore::FileName);
        if (folder.exists(OldInvoices) || v4Pending) {
            ConversionMessage message =
                conversionError(folder, v4Pending ? InvoicesV4 : OldInvoices);
            message.text += QStringLiteral("\r\r") + lock.failure(folder.path()).message;
            messages.append(message);
        }
        return messages;
    }
    // Checked again under the lock, since the file may have changed before the lock was taken.
    if (folder.exists(OldInvoices)) {
        switch (examineOldInvoices(folder)) {
        case Layout::Unreadable:
            // The rename's result is not checked; the error message is added either way.
            RenameFile(folder.filePath(OldInvoices), folder.filePath(InvoicesErr));
            messages.append(conversionError(folder, OldInvoices));
            break;
        case Layout::Version4:
            // An existing INVOICES.v4 is never overwritten: INVOICES.DAT stays.
            if (!folder.exists(InvoicesV4))
                renameInFolder(folder, OldInvoices, InvoicesV4);
            break;
        case Layout::Version3:
            ConvertInvoicesV3(folder, messages);
            break;
        }
    }
    // This runs after the steps above, so an INVOICES.v4 that was just written or renamed goes on
    // to the current format in the same call.
    if (folder.exists(InvoicesV4) && !folder.exists(InvoiceStore::FileName))
        ConvertDataV4(folder, messages);
    return messages;
}
