// A second process for the data-safety tests: it performs store writes on
// a data folder and reports each one on standard output, one line at a
// time, so that a test can kill it at any moment, or run two at once.
//
//   store_worker hold FOLDER                  take the folder's lock, say "locked", wait
//   store_worker probe FOLDER WAITMS          wait up to WAITMS for the folder's lock, say
//                                             "locked" (and give it back) or "failed reason"
//   store_worker crash FOLDER SEED            the mixed workload until killed:
//                                             "R", then "B n" before and "E n number"
//                                             (or "F n reason") after each operation
//   store_worker run FOLDER KIND COUNT SEED   wait for FOLDER/GO, then COUNT operations
//                                             of KIND (append, replace, settings,
//                                             customer-add, customer-delete, mixed)
//
// One change as another running copy of the program makes it, numbered as
// SETTINGS.DAT says; each says "saved ..." or "F reason" and ends:
//   store_worker edit FOLDER NUMBER FIELD TEXT  field FIELD of invoice NUMBER set to
//                                             TEXT, saved over the invoice
//   store_worker delete FOLDER NUMBER         invoice NUMBER marked DELETED
//   store_worker new FOLDER NAME              a new invoice for customer NAME saved,
//                                             and the customer added ("saved NUMBER")
//   store_worker numbering FOLDER TEXT        "Start Invoice # after" set to TEXT

#include "workload.h"

#include "store/customer_store.h"
#include "store/data_folder_lock.h"
#include "store/ini_file.h"
#include "store/invoice_store.h"
#include "store/settings_file.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>
#include <QThread>

#include <cstdio>
#include <unistd.h>

using namespace Workload;

namespace {

// One whole line to standard output, written at once (a kill may still
// cut it; the reader ignores an unfinished last line).
void say(const QString& line) {
    const QByteArray bytes = (line + u'\n').toUtf8();
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::write(STDOUT_FILENO, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0)
            return;
        done += n;
    }
}

QString oneLine(QString text) {
    return text.replace(u'\n', u' ').replace(u'\r', u' ');
}

int hold(const DataFolder& folder) {
    const DataFolderLock lock(folder);
    if (!lock) {
        say(QStringLiteral("failed ") + oneLine(lock.failure(folder.path()).message));
        return 1;
    }
    say(QStringLiteral("locked"));
    while (true)
        QThread::sleep(1);
}

int probe(const DataFolder& folder, int waitMs) {
    DataFolderLock::setWaitTime(waitMs);
    const DataFolderLock lock(folder);
    if (!lock) {
        say(QStringLiteral("failed ") + oneLine(lock.failure(folder.path()).message));
        return 1;
    }
    say(QStringLiteral("locked"));
    return 0;
}

int crash(const DataFolder& folder, quint64 seed) {
    FolderModel model = LoadModel(folder);
    say(QStringLiteral("R"));
    for (qint64 n = 1;; ++n) {
        const Op op = NextOp(seed, n, model);
        say(QStringLiteral("B %1").arg(n));
        qint64 number = 0;
        const FileResult result = Perform(op, seed, folder, &number);
        if (!result) {
            say(QStringLiteral("F %1 %2: %3")
                    .arg(n)
                    .arg(KindName(op.kind), oneLine(result.message)));
            continue;
        }
        Apply(op, seed, model);
        say(QStringLiteral("E %1 %2").arg(n).arg(number));
    }
}

// The mixed run of one of two processes: it appends invoices and then only
// changes its own, adds and deletes only its own customers and writes only
// its own preference keys, so that at the end every change it reports must
// still be there. It ends with what the files must hold for it.
class MixedRun {
public:
    MixedRun(const DataFolder& folder, quint64 seed)
        : m_folder(folder), m_seed(seed), m_tag(RunTag(seed)), m_random(quint32(seed)) {}

    void step(qint64 i) {
        const int pick = int(m_random.bounded(100));
        if (pick < 30 || liveMine().isEmpty())
            append(i);
        else if (pick < 50)
            replace(i);
        else if (pick < 60)
            remove();
        else if (pick < 70)
            settings(i);
        else if (pick < 85 || m_customers.isEmpty())
            addCustomer(i);
        else if (pick < 90)
            deleteCustomer();
        else
            preference(i);
    }

    void report() const {
        for (auto it = m_mine.cbegin(); it != m_mine.cend(); ++it)
            say(QStringLiteral("X %1 %2 %3").arg(it.key()).arg(it->serial).arg(it->version));
        for (const QString& name : m_customers)
            say(QStringLiteral("CUST ") + name);
        for (auto it = m_keys.cbegin(); it != m_keys.cend(); ++it)
            say(QStringLiteral("INI %1 %2").arg(it.key(), it.value()));
        if (m_lastSettings > 0)
            say(QStringLiteral("SET %1").arg(m_lastSettings));
    }

private:
    struct Mine {
        qint64 serial = 0;
        int version = 0; // -1 when deleted
    };

    bool check(const FileResult& result, const QString& what) {
        if (!result)
            say(QStringLiteral("F ") + what + QStringLiteral(": ") + oneLine(result.message));
        return result.ok;
    }

    // Its invoices not deleted: a deleted invoice is never written over.
    QList<qint64> liveMine() const {
        QList<qint64> numbers;
        for (auto it = m_mine.cbegin(); it != m_mine.cend(); ++it)
            if (it->version >= 0)
                numbers.append(it.key());
        return numbers;
    }

    qint64 pickMine() {
        const QList<qint64> numbers = liveMine();
        return numbers[m_random.bounded(int(numbers.size()))];
    }

    void append(qint64 i) {
        qint64 number = 0;
        if (check(
                InvoiceStore(m_folder, Beginning).AppendInvoice(MakeInvoice(m_tag, i, 0), &number),
                QStringLiteral("append"))) {
            m_mine.insert(number, {i, 0});
            say(QStringLiteral("A %1 %2").arg(i).arg(number));
        }
    }

    void replace(qint64 i) {
        const qint64 number = pickMine();
        if (check(
                InvoiceStore(m_folder, Beginning).ReplaceInvoice(number, MakeInvoice(m_tag, i, 1)),
                QStringLiteral("replace")))
            m_mine[number] = {i, 1};
    }

    void remove() {
        const qint64 number = pickMine();
        if (check(InvoiceStore(m_folder, Beginning).MarkInvoiceDeleted(number),
                  QStringLiteral("delete")))
            m_mine[number].version = -1;
    }

    void settings(qint64 i) {
        BusinessSettings settings = MakeSettings(qint64(m_seed) * 100000 + i);
        if (check(WriteBusinessSettings(m_folder, settings), QStringLiteral("settings")))
            m_lastSettings = qint64(m_seed) * 100000 + i;
    }

    void addCustomer(qint64 i) {
        const QString name = m_tag + QStringLiteral("-customer-") + QString::number(i);
        if (check(AddCustomerFromInvoice(m_folder, name, QStringLiteral("Street"), QString(),
                                         QStringLiteral("Town"), QString()),
                  QStringLiteral("customer-add")))
            m_customers.append(name);
    }

    // Finding the customer's line and deleting it are one step: the lock
    // nests, so the delete shares it.
    void deleteCustomer() {
        const QString name = m_customers[m_random.bounded(int(m_customers.size()))];
        const DataFolderLock lock(m_folder);
        if (!check(lock ? FileResult::success(m_folder.path()) : lock.failure(m_folder.path()),
                   QStringLiteral("customer-delete lock")))
            return;
        const CustomerList list = CustomerStore(m_folder).ReadCustomers();
        for (qsizetype k = 0; k < list.size(); ++k) {
            if (list.at(k).Address[0] == name) {
                if (check(CustomerStore(m_folder).DeleteCustomerLine(k + 1),
                          QStringLiteral("customer-delete")))
                    m_customers.removeOne(name);
                return;
            }
        }
        say(QStringLiteral("F customer-delete: ") + name + QStringLiteral(" not found"));
    }

    void preference(qint64 i) {
        const QString key = m_tag + QStringLiteral("-key-") + QString::number(i % 3);
        const QString value = QStringLiteral("v") + QString::number(i);
        if (check(WriteIniValue(QStringLiteral("General"), key, value,
                                m_folder.filePath(PreferencesFileName)),
                  QStringLiteral("ini")))
            m_keys[key] = value;
    }

    DataFolder m_folder;
    quint64 m_seed;
    QString m_tag;
    QRandomGenerator m_random;
    QMap<qint64, Mine> m_mine;
    QStringList m_customers;
    QMap<QString, QString> m_keys;
    qint64 m_lastSettings = 0;
};

// --- One change of another copy --------------------------------------------------

qint64 beginningOf(const DataFolder& folder) {
    BusinessSettings settings;
    ReadBusinessSettings(folder, settings);
    return settings.BeginningInvoiceNbr();
}

int report(const FileResult& result, const QString& saved) {
    say(result ? QStringLiteral("saved ") + saved : QStringLiteral("F ") + oneLine(result.message));
    return result ? 0 : 1;
}

int edit(const DataFolder& folder, qint64 number, int field, const QString& text) {
    const InvoiceStore invoices(folder, beginningOf(folder));
    std::optional<InvoiceRecord> record = invoices.ReadInvoice(number);
    if (!record)
        return report(FileResult::failure(invoices.filePath(), QStringLiteral("no invoice")), {});
    record->field(field) = text;
    return report(invoices.ReplaceInvoice(number, *record), QString::number(number));
}

int markDeleted(const DataFolder& folder, qint64 number) {
    return report(InvoiceStore(folder, beginningOf(folder)).MarkInvoiceDeleted(number),
                  QString::number(number));
}

int saveNew(const DataFolder& folder, const QString& name) {
    InvoiceRecord record;
    record.Address = {name, QStringLiteral("1 Other Road"), QString(), QStringLiteral("Elsewhere")};
    record.Inv_Date = QStringLiteral("3/14/2024");
    record.Total = QStringLiteral("1.00");
    qint64 number = 0;
    const FileResult saved =
        InvoiceStore(folder, beginningOf(folder)).AppendInvoice(record, &number);
    if (!saved)
        return report(saved, {});
    return report(AddCustomerFromInvoice(folder, record.Address[0], record.Address[1],
                                         record.Address[2], record.Address[3], record.Email),
                  QString::number(number));
}

int numbering(const DataFolder& folder, const QString& text) {
    BusinessSettings settings;
    ReadBusinessSettings(folder, settings);
    settings.BeginningInvoiceNbrText = text;
    return report(WriteBusinessSettings(folder, settings), text);
}

int run(const DataFolder& folder, const QString& kind, qint64 count, quint64 seed) {
    const QString tag = RunTag(seed);
    const InvoiceStore invoices(folder, Beginning);
    const qint64 initialLines = invoices.LineCount();
    QRandomGenerator random{quint32(seed)};
    MixedRun mixed(folder, seed);
    say(QStringLiteral("W"));
    while (!QFileInfo::exists(folder.filePath(QStringLiteral("GO"))))
        QThread::usleep(200);
    for (qint64 i = 1; i <= count; ++i) {
        FileResult result = FileResult::success(folder.path());
        if (kind == u"append") {
            qint64 number = 0;
            result = invoices.AppendInvoice(MakeInvoice(tag, i, 0), &number);
            if (result)
                say(QStringLiteral("A %1 %2").arg(i).arg(number));
        } else if (kind == u"replace") {
            const qint64 position =
                qint64(random.bounded(quint32(qMax<qint64>(1, initialLines)))) + 1;
            result = invoices.ReplaceInvoice(Beginning + position, MakeInvoice(tag, i, 1));
            if (result)
                say(QStringLiteral("P %1 %2").arg(i).arg(position));
        } else if (kind == u"settings") {
            BusinessSettings settings = MakeSettings(i);
            result = WriteBusinessSettings(folder, settings);
            if (result)
                say(QStringLiteral("S %1").arg(i));
        } else if (kind == u"customer-add") {
            result = AddCustomerFromInvoice(
                folder, tag + QStringLiteral(" added ") + QString::number(i),
                QStringLiteral("Street"), QString(), QStringLiteral("Town"), QString());
            if (result)
                say(QStringLiteral("C %1").arg(i));
        } else if (kind == u"customer-delete") {
            result = CustomerStore(folder).DeleteCustomerLine(1);
            if (result)
                say(QStringLiteral("D %1").arg(i));
        } else if (kind == u"mixed") {
            mixed.step(i);
        }
        if (!result)
            say(QStringLiteral("F %1 %2").arg(i).arg(oneLine(result.message)));
    }
    if (kind == u"mixed")
        mixed.report();
    say(QStringLiteral("done"));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == u"hold")
        return hold(DataFolder(args[2]));
    if (args.size() >= 4 && args[1] == u"probe")
        return probe(DataFolder(args[2]), args[3].toInt());
    if (args.size() >= 4 && args[1] == u"crash")
        return crash(DataFolder(args[2]), args[3].toULongLong());
    if (args.size() >= 6 && args[1] == u"run")
        return run(DataFolder(args[2]), args[3], args[4].toLongLong(), args[5].toULongLong());
    if (args.size() >= 6 && args[1] == u"edit")
        return edit(DataFolder(args[2]), args[3].toLongLong(), args[4].toInt(), args[5]);
    if (args.size() >= 4 && args[1] == u"delete")
        return markDeleted(DataFolder(args[2]), args[3].toLongLong());
    if (args.size() >= 4 && args[1] == u"new")
        return saveNew(DataFolder(args[2]), args[3]);
    if (args.size() >= 4 && args[1] == u"numbering")
        return numbering(DataFolder(args[2]), args[3]);
    std::fprintf(stderr,
                 "usage: store_worker hold|probe|crash|run|edit|delete|new|numbering FOLDER ...\n");
    return 2;
}
