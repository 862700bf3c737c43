#pragma once

#include "store/data_folder.h"
#include "store/list_file.h"
#include "store/record_layout.h"
#include "store/record_list.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>

// One customer of CUSTOMER.v5: name, three contact lines, e-mail address.
struct CustomerRecord {
    std::array<QString, 4> Address; // 0 name, 1..3 contact lines
    QString Email;

    static constexpr int ValueCount = 5;
    bool operator==(const CustomerRecord&) const = default;

    // The record of five stored values (Windows-1252).
    static CustomerRecord FromStored(const QByteArrayView* values);
};

// The customers of CUSTOMER.v5, held compactly and decoded one at a time.
using CustomerList = StoredRecords<CustomerRecord>;

// CUSTOMER.v5 in the data folder. Records are read as a value stream in
// groups of five; a record's position (from 1) is its line number after
// blank lines are dropped. Nothing is cached.
class CustomerStore {
public:
    static inline const QString FileName = QStringLiteral("CUSTOMER.v5");
    static constexpr RecordLayout Layout{CustomerRecord::ValueCount, false, LineEnds::CrLfOrLf};
    // The list line: name at column 1, contact lines at 31, 61 and 91,
    // e-mail at 122, over 200 blanks.
    static constexpr ListLineLayout ListLayout{200, 5, {1, 31, 61, 91, 122}};

    explicit CustomerStore(DataFolder folder) : m_folder(std::move(folder)) {}

    QString filePath() const { return m_folder.filePath(FileName); }
    bool exists() const { return m_folder.exists(FileName); }

    // Drops blank lines (and moves an unfinished last line to a side file).
    FileResult CompactListFile() const;

    // Compacts the file, then returns its records in file order; the
    // record at index i has position i + 1. An absent file gives no records
    // and is not created; an unfinished last line is no record. `compaction`
    // (when given) receives the outcome of the compaction.
    // `visit` (when given) is told of every record as it is read.
    CustomerList ReadCustomers(FileResult* compaction = nullptr,
                               const RecordList::Visitor& visit = {}) const;

    FileResult AppendCustomer(const CustomerRecord& record) const;

    // Rewrites the file atomically without the line at `position`.
    FileResult DeleteCustomerLine(qint64 position) const;
    // The same, only while that line still holds `expectedLine` (the bytes
    // it held when the caller read the file); otherwise nothing changes and
    // the result says the file has changed.
    FileResult DeleteCustomerLine(qint64 position, QByteArrayView expectedLine) const;

private:
    DataFolder m_folder;
};

// The stored line of a customer, without its line end (double quotes in
// values written as apostrophes, line breaks as blanks).
QByteArray EncodeCustomerLine(const CustomerRecord& record);

// The fixed-column text the customer list shows (CustomerStore::ListLayout),
// trimmed.
QString CustomerListLine(const CustomerRecord& record);
