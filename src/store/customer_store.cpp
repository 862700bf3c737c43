/*
 * Connects CUSTOMER.v5 to the generic list-file helpers by passing its name and Layout on every
 * call. Writing uses valuesOf, which gives the four address lines and then the e-mail. FromStored
 * reads the values back in that same order, and CustomerListLine uses the same order for the list
 * columns.
 */
#include "store/customer_store.h"

#include "store/line_reader.h"
#include "store/list_file.h"
#include "store/windows1252.h"

namespace {

// This order must match FromStored and the five columns of ListLayout.
QStringList valuesOf(const CustomerRecord& record) {
    return {record.Address[0], record.Address[1], record.Address[2], record.Address[3],
            record.Email};
}

} // namespace

FileResult CustomerStore::CompactListFile() const {
    // The `::` prefix calls the free function of the same name; without it, this member would call
    // itself.
    return ::CompactListFile(m_folder, FileName, &Layout);
}

CustomerList CustomerStore::ReadCustomers(FileResult* compaction,
                                          const RecordList::Visitor& visit) const {
    // The blank lines are removed when the file is compacted, so each record's index follows from
    // its position in the compacted file.
    return CustomerList(ReadRecordFile(m_folder, FileName, Layout, compaction, visit));
}

FileResult CustomerStore::AppendCustomer(const CustomerRecord& record) const {
    return AppendRecordLine(m_folder, FileName, valuesOf(record), Layout);
}

FileResult CustomerStore::DeleteCustomerLine(qint64 position) const {
    return DeleteLineAt(m_folder, FileName, position, &Layout);
}

FileResult CustomerStore::DeleteCustomerLine(qint64 position, QByteArrayView expectedLine) const {
    return DeleteLineIfUnchanged(m_folder, FileName, position, expectedLine, Layout);
}

QByteArray EncodeCustomerLine(const CustomerRecord& record) {
    return EncodeRecordLine(valuesOf(record));
}

QString CustomerListLine(const CustomerRecord& record) {
    const QStringView values[] = {record.Address[0], record.Address[1], record.Address[2],
                                  record.Address[3], record.Email};
    return FixedColumnLine(CustomerStore::ListLayout, values);
}

// `v` must point to at least five values, stored in the order valuesOf writes them.
CustomerRecord CustomerRecord::FromStored(const QByteArrayView* v) {
    return CustomerRecord{{Windows1252::decode(v[0]), Windows1252::decode(v[1]),
                           Windows1252::decode(v[2]), Windows1252::decode(v[3])},
                          Windows1252::decode(v[4])};
}
