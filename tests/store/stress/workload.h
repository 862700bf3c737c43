#pragma once

// A deterministic workload on a data folder, shared by the worker process
// that performs it, the tests that kill the worker or run two of them at
// once, and the long-run tool. Every record it writes derives from a few
// numbers, so a stored line can be checked byte for byte.

#include "store/business_settings.h"
#include "store/customer_store.h"
#include "store/data_folder.h"
#include "store/invoice_record.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

namespace Workload {

inline constexpr qint64 Beginning = 1000;

// An invoice whose every field derives from (tag, serial, version): long
// enough (about 1.5 KB) that a kill can cut its append short.
InvoiceRecord MakeInvoice(const QString& tag, qint64 serial, int version);
QByteArray InvoiceLineBytes(const QString& tag, qint64 serial, int version);

// What a stored invoice line says it is, when it is exactly the line of
// MakeInvoice(tag, serial, version).
struct InvoiceIdentity {
    QString tag;
    qint64 serial = 0;
    int version = 0;
};
bool ReadIntactInvoice(QByteArrayView line, InvoiceIdentity* identity = nullptr);

CustomerRecord MakeCustomer(const QString& tag, qint64 n);
BusinessSettings MakeSettings(qint64 n);
QByteArray SettingsBytes(qint64 n);
QByteArray TermsBytes(qint64 n);

// The data files as the store reads them. Invoice and customer lines are
// split the way their readers split them (an unfinished last line apart);
// the whole-file writes are kept as bytes.
struct FolderModel {
    QList<QByteArray> invoices;
    QByteArray invoiceTail; // unfinished last line, if any
    QList<QByteArray> customers;
    QByteArray customerTail;
    QByteArray settings; // bytes; absent when null
    QByteArray terms;
    QList<std::pair<QString, QString>> ini; // keys of [General], in file order
    QByteArray iniBytes;

    bool sameData(const FolderModel& other) const;
};
FolderModel LoadModel(const DataFolder& folder);
// The bytes WriteIniValue makes of these keys, written in this order.
QByteArray IniBytes(const QList<std::pair<QString, QString>>& keys);

enum class OpKind { Append, Replace, Delete, Settings, CustomerAdd, CustomerDelete, Terms, Ini };
QString KindName(OpKind kind);

struct Op {
    OpKind kind = OpKind::Append;
    qint64 n = 0;        // the operation's number in its run
    qint64 position = 0; // invoice or customer position for Replace, Delete, CustomerDelete
    int version = 0;     // replacement version
};

// The n-th operation of the run `seed` on a folder in state `model`.
Op NextOp(quint64 seed, qint64 n, const FolderModel& model);

// The record tag of the run `seed` (so that runs write distinct invoices).
QString RunTag(quint64 seed);

// Applies an operation to the model, as the store should apply it to the
// files. Returns the position an appended invoice takes (0 otherwise).
qint64 Apply(const Op& op, quint64 seed, FolderModel& model);

// Performs it on the folder. `number` receives an appended invoice's number.
FileResult Perform(const Op& op, quint64 seed, const DataFolder& folder, qint64* number);

} // namespace Workload
