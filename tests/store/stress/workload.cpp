/*
 * Builds a repeatable workload on a data folder, in which every invoice, customer, settings, terms
 * and ini value comes from a run seed and an operation number. NextOp picks the next operation
 * from the seed, the number and the current FolderModel. Apply makes that change to the in-memory
 * model the way the files should change, and Perform makes it through the store's real write
 * calls. LoadModel reads a folder back into a FolderModel, so sameData can compare what is
 * expected with what is on disk. ReadIntactInvoice recognizes a stored line by rebuilding it from
 * the numbers kept in its Notes fields.
 */
#include "workload.h"

#include "store/field_splitter.h"
#include "store/file_replace.h"
#include "store/ini_file.h"
#include "store/invoice_store.h"
#include "store/line_reader.h"
#include "store/record_layout.h"
#include "store/settings_file.h"
#include "store/windows1252.h"

#include <QFileInfo>
#include <QRandomGenerator>

namespace Workload {

namespace {

// The one section that Perform writes ini values into and that IniBytes puts at the head of its
// output. Both must name the same section, or the bytes in the model would differ from the file.
const QString IniSection = QStringLiteral("General");

// The lines of a record file as its readers see them, and its unfinished
// last line apart.
QList<QByteArray> recordLines(const QString& path, const RecordLayout& layout, QByteArray* tail) {
    // Splits off the unfinished trailing line into *tail using the layout's rule, so that the loop
    // below sees only complete lines.
    QByteArray bytes = ReadWholeFile(path);
    *tail = UnfinishedLastLine(bytes, layout).toByteArray();
    // The tail is the end of bytes, so chopping its length leaves only the finished lines.
    bytes.chop(tail->size());
    QList<QByteArray> lines;
    // Each view is copied because bytes is a local that goes away when the function returns.
    for (QByteArrayView line : SplitLines(bytes, layout.ends))
        lines.append(line.toByteArray());
    return lines;
}

// Tells a missing file apart from an empty one: a path that is not a regular file gives a null
// array, and an existing file always gives a non-null array.
QByteArray fileBytesOrNull(const QString& path) {
    if (!QFileInfo(path).isFile())
        return {};
    QByteArray bytes = ReadWholeFile(path);
    // An existing but empty file may read back as null. It becomes a non-null empty array, so
    // isNull is left to mean only that there is no file.
    if (bytes.isNull())
        bytes = QByteArray("");
    return bytes;
}

// Only four keys exist (Key0 to Key3), so later ini operations overwrite keys already written. For
// example, n = 9 gives Key1.
QString iniKey(qint64 n) {
    return QStringLiteral("Key%1").arg(n % 4);
}

} // namespace

InvoiceRecord MakeInvoice(const QString& tag, qint64 serial, int version) {
    InvoiceRecord record;
    const QString number = QString::number(serial);
    // Odd serials are PAID and even ones NOT PAID.
    record.Paid = serial % 2 ? QStringLiteral("PAID") : QStringLiteral("NOT PAID");
    record.Email = tag.toLower() + QStringLiteral("@example.com");
    record.Address = {QStringLiteral("Customer ") + tag + u' ' + number,
                      QStringLiteral("Street ") + number, QString(),
                      QStringLiteral("Town, version ") + QString::number(version)};
    record.Inv_Date = QStringLiteral("1/2/2024");
    record.SalesPerson = QStringLiteral("Ardo");
    record.Purchase_Order_No = QStringLiteral("PO-") + number;
    record.TermsOfPurchase = QStringLiteral("NET 30 (SIGNATURE)");
    for (int k = 0; k < InvoiceRecord::LineCount; ++k) {
        InvoiceLine& line = record.Lines[k];
        line.Qty = QString::number((serial + k) % 9 + 1);
        line.Part_No = QStringLiteral("P-%1-%2").arg(serial % 1000).arg(k);
        line.Desc = QStringLiteral("Item %1 of invoice %2 (%3)").arg(k).arg(number, tag);
        line.Price = QStringLiteral("12.50");
        line.Extended = QStringLiteral("%1.50").arg(12 * ((serial + k) % 9 + 1));
        line.TaxExempt = k % 3 ? QStringLiteral("N") : QStringLiteral("Y");
    }
    record.Subtotal1 = QStringLiteral("1,234.50");
    record.Discount = QStringLiteral("0");
    record.Subtotal2 = QStringLiteral("1,234.50");
    record.Shipping = QStringLiteral("5");
    record.Salestax = QStringLiteral("61.73");
    record.Total = QStringLiteral("1,301.23");
    // Tag, serial and version sit at NotesField, +1 and +2, which is where ReadIntactInvoice reads
    // them back. Reordering them breaks recognition.
    record.Notes = {tag, number, QString::number(version), QStringLiteral("end")};
    return record;
}

QByteArray InvoiceLineBytes(const QString& tag, qint64 serial, int version) {
    return EncodeInvoiceLine(MakeInvoice(tag, serial, version));
}

// Takes the claimed identity from the Notes fields, rebuilds the line and accepts only an exact
// byte match. A cut or mixed line therefore fails even when its Notes happen to parse.
bool ReadIntactInvoice(QByteArrayView line, InvoiceIdentity* identity) {
    const FieldSplitter fields(line, false);
    InvoiceIdentity read;
    read.tag = fields.field(InvoiceRecord::NotesField);
    bool serialOk = false;
    bool versionOk = false;
    read.serial = fields.field(InvoiceRecord::NotesField + 1).toLongLong(&serialOk);
    read.version = fields.field(InvoiceRecord::NotesField + 2).toInt(&versionOk);
    // Both numbers must parse and the rebuilt bytes must match; otherwise the result is false and
    // *identity is left untouched.
    if (!serialOk || !versionOk ||
        line != QByteArrayView(InvoiceLineBytes(read.tag, read.serial, read.version)))
        return false;
    // The identity is optional and is written only on success.
    if (identity)
        *identity = read;
    return true;
}

// The name varies with n%7, the town with n%3 and the email with n%2, so the whole record repeats
// every 42 operations. For example, n = 3 and n = 45 give the same customer.
CustomerRecord MakeCustomer(const QString& tag, qint64 n) {
    // Names repeat, so that adding a customer already listed happens too.
    const QString which = QString::number(n % 7);
    return CustomerRecord{{QStringLiteral("Customer ") + tag + u' ' + which,
                           QStringLiteral("Street ") + which, QString(),
                           QStringLiteral("Town ") + QString::number(n % 3)},
                          QStringLiteral("c%1@example.com").arg(n % 2)};
}

// Starts from the example settings and changes only Company and the third default message, so each
// n gives distinct bytes.
BusinessSettings MakeSettings(qint64 n) {
    BusinessSettings settings = ExampleBusinessSettings();
    settings.Company = QStringLiteral("Company number %1").arg(n);
    settings.DefaultMessage[2] = QStringLiteral("Settings written by operation %1").arg(n);
    return settings;
}

QByteArray SettingsBytes(qint64 n) {
    return EncodeBusinessSettings(MakeSettings(n));
}

// Writes n%5+1 CRLF lines. For n = 7 that is "Term 7-0", "Term 7-1" and "Term 7-2".
QByteArray TermsBytes(qint64 n) {
    QByteArray bytes;
    for (int i = 0; i <= n % 5; ++i)
        bytes += "Term " + QByteArray::number(n) + '-' + QByteArray::number(i) + "\r\n";
    return bytes;
}

// Leaves out invoiceTail, customerTail and the parsed ini list. An unfinished last line left by a
// cut write is therefore no difference, and ini is compared only through its bytes.
bool FolderModel::sameData(const FolderModel& other) const {
    return invoices == other.invoices && customers == other.customers &&
           settings == other.settings && terms == other.terms && iniBytes == other.iniBytes;
}

FolderModel LoadModel(const DataFolder& folder) {
    FolderModel model;
    model.invoices = recordLines(folder.filePath(InvoiceStore::FileName), InvoiceStore::Layout,
                                 &model.invoiceTail);
    model.customers = recordLines(folder.filePath(CustomerStore::FileName), CustomerStore::Layout,
                                  &model.customerTail);
    model.settings = fileBytesOrNull(folder.filePath(SettingsFileName));
    model.terms = fileBytesOrNull(folder.filePath(TermsFileName));
    model.iniBytes = fileBytesOrNull(folder.filePath(PreferencesFileName));
    // Every line with '=' after its first character becomes a key/value pair, decoded as
    // Windows-1252 to match IniBytes. The section header and lines starting with '=' are skipped,
    // and sections are not told apart.
    for (QByteArrayView line : SplitLines(model.iniBytes)) {
        const qsizetype equals = line.indexOf('=');
        if (equals > 0)
            model.ini.append({Windows1252::decode(line.first(equals)),
                              Windows1252::decode(line.sliced(equals + 1))});
    }
    return model;
}

// No keys gives a null array, the same as fileBytesOrNull gives for a missing file. A model
// without ini keys therefore expects no preferences file.
QByteArray IniBytes(const QList<std::pair<QString, QString>>& keys) {
    if (keys.isEmpty())
        return {};
    QByteArray bytes = "[" + IniSection.toLatin1() + "]\r\n";
    for (const auto& [key, value] : keys)
        bytes += Windows1252::encode(key) + '=' + Windows1252::encode(value) + "\r\n";
    return bytes;
}

// Indexed by the enum's integer value, so the names must stay in OpKind's declaration order: eight
// kinds, eight names.
QString KindName(OpKind kind) {
    static const char* const Names[] = {"append",       "replace",         "delete", "settings",
                                        "customer-add", "customer-delete", "terms",  "ini"};
    return QString::fromLatin1(Names[int(kind)]);
}

QString RunTag(quint64 seed) {
    return QStringLiteral("R") + QString::number(seed);
}

// The generator is seeded from seed and n only, so the same pair always draws the same numbers.
// The model only steers the fallbacks and the positions.
Op NextOp(quint64 seed, qint64 n, const FolderModel& model) {
    QRandomGenerator random(quint32(seed * 2654435761u + quint64(n) * 40503u));
    // Weights: appends and replacements most, the small files less often.
    static const int Weights[] = {25, 15, 8, 10, 15, 7, 10, 10};
    int pick = int(random.bounded(100));
    int kind = 0;
    while (pick >= Weights[kind]) {
        pick -= Weights[kind];
        ++kind;
    }
    Op op;
    op.kind = OpKind(kind);
    op.n = n;
    // Replace and Delete on an empty invoice list become Append, and CustomerDelete on an empty
    // list becomes CustomerAdd.
    if ((op.kind == OpKind::Replace || op.kind == OpKind::Delete) && model.invoices.isEmpty())
        op.kind = OpKind::Append;
    if (op.kind == OpKind::CustomerDelete && model.customers.isEmpty())
        op.kind = OpKind::CustomerAdd;
    // Positions are 1-based. Delete may pick a line that is already DELETED.
    if (op.kind == OpKind::Delete)
        op.position = qint64(random.bounded(quint32(model.invoices.size()))) + 1;
    if (op.kind == OpKind::Replace) {
        // A deleted invoice is never written over: only live lines are
        // replaced.
        QList<qint64> live;
        // Collects the 1-based positions of the lines that are not the DELETED marker.
        for (qsizetype i = 0; i < model.invoices.size(); ++i)
            if (model.invoices[i] != "DELETED")
                live.append(i + 1);
        // If every line is deleted, there is nothing to replace, so the operation falls back to
        // Append.
        if (live.isEmpty())
            op.kind = OpKind::Append;
        else
            op.position = live[random.bounded(int(live.size()))];
    }
    if (op.kind == OpKind::CustomerDelete)
        op.position = qint64(random.bounded(quint32(model.customers.size()))) + 1;
    // Appends use version 0, so a replaced line never equals the bytes of an append with the same
    // serial.
    op.version = 1;
    return op;
}

// Mirrors Perform on the model. Every change to a record file clears its tail, since the model
// expects a write to leave no unfinished last line.
qint64 Apply(const Op& op, quint64 seed, FolderModel& model) {
    const QString tag = RunTag(seed);
    switch (op.kind) {
    case OpKind::Append:
        model.invoices.append(InvoiceLineBytes(tag, op.n, 0));
        model.invoiceTail.clear();
        // Returns the 1-based position of the new line, which is the new line count.
        return model.invoices.size();
    case OpKind::Replace:
        model.invoices[op.position - 1] = InvoiceLineBytes(tag, op.n, op.version);
        model.invoiceTail.clear();
        break;
    case OpKind::Delete:
        // Overwrites the line with the marker rather than removing it, so later positions keep
        // their numbers.
        model.invoices[op.position - 1] = "DELETED";
        model.invoiceTail.clear();
        break;
    case OpKind::Settings:
        model.settings = SettingsBytes(op.n);
        break;
    // Adding a line already present changes nothing, and the tail stays as it was.
    case OpKind::CustomerAdd: {
        const QByteArray line = EncodeCustomerLine(MakeCustomer(tag, op.n));
        if (!model.customers.contains(line)) {
            model.customers.append(line);
            model.customerTail.clear();
        }
        break;
    }
    case OpKind::CustomerDelete:
        // Removes the line itself, so later customer positions shift down by one.
        model.customers.removeAt(op.position - 1);
        model.customerTail.clear();
        break;
    case OpKind::Terms:
        model.terms = TermsBytes(op.n);
        break;
    // An existing key is overwritten in place, keeping file order, and a new key goes at the end.
    // The bytes are then rebuilt from the whole list.
    case OpKind::Ini: {
        const QString key = iniKey(op.n);
        const QString value = QStringLiteral("v%1").arg(op.n);
        bool replaced = false;
        for (auto& entry : model.ini) {
            if (entry.first == key) {
                entry.second = value;
                replaced = true;
            }
        }
        if (!replaced)
            model.ini.append({key, value});
        model.iniBytes = IniBytes(model.ini);
        break;
    }
    }
    // Every kind except Append returns 0.
    return 0;
}

FileResult Perform(const Op& op, quint64 seed, const DataFolder& folder, qint64* number) {
    const QString tag = RunTag(seed);
    // Invoice numbers are Beginning plus the 1-based position, so position 3 is invoice 1003.
    const InvoiceStore invoices(folder, Beginning);
    switch (op.kind) {
    case OpKind::Append:
        return invoices.AppendInvoice(MakeInvoice(tag, op.n, 0), number);
    case OpKind::Replace:
        return invoices.ReplaceInvoice(Beginning + op.position, MakeInvoice(tag, op.n, op.version));
    case OpKind::Delete:
        return invoices.MarkInvoiceDeleted(Beginning + op.position);
    case OpKind::Settings: {
        BusinessSettings settings = MakeSettings(op.n);
        return WriteBusinessSettings(folder, settings);
    }
    case OpKind::CustomerAdd: {
        const CustomerRecord c = MakeCustomer(tag, op.n);
        return AddCustomerFromInvoice(folder, c.Address[0], c.Address[1], c.Address[2],
                                      c.Address[3], c.Email);
    }
    case OpKind::CustomerDelete:
        // Customer positions are passed as they are, with no Beginning offset.
        return CustomerStore(folder).DeleteCustomerLine(op.position);
    case OpKind::Terms:
        return WriteFileAtomically(folder.filePath(TermsFileName), TermsBytes(op.n));
    case OpKind::Ini:
        return WriteIniValue(IniSection, iniKey(op.n), QStringLiteral("v%1").arg(op.n),
                             folder.filePath(PreferencesFileName));
    }
    // Reached only for a value outside the enum.
    return FileResult::failure(folder.path(), QStringLiteral("unknown operation"));
}

} // namespace Workload
