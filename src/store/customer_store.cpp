#include "store/customer_store.h"

#include "store/line_reader.h"
#include "store/list_file.h"

namespace {

QStringList valuesOf(const CustomerRecord& record) {
    return {record.Address[0], record.Address[1], record.Address[2], record.Address[3],
            record.Email};
}

} // namespace

FileResult CustomerStore::CompactListFile() const {
    return ::CompactListFile(m_folder, FileName);
}

QList<CustomerRecord> CustomerStore::ReadCustomers(FileResult* compaction) const {
    if (!exists()) {
        if (compaction)
            *compaction = FileResult::success(filePath());
        return {};
    }
    const FileResult compacted = CompactListFile();
    if (compaction)
        *compaction = compacted;
    QList<CustomerRecord> records;
    for (const QStringList& values :
         ReadRecordGroups(m_folder, FileName, CustomerRecord::ValueCount)) {
        records.append(CustomerRecord{{values[0], values[1], values[2], values[3]}, values[4]});
    }
    return records;
}

FileResult CustomerStore::AppendCustomer(const CustomerRecord& record) const {
    return AppendRecordLine(m_folder, FileName, valuesOf(record));
}

FileResult CustomerStore::DeleteCustomerLine(qint64 position) const {
    return DeleteLineAt(m_folder, FileName, position);
}

QByteArray EncodeCustomerLine(const CustomerRecord& record) {
    return EncodeRecordLine(valuesOf(record));
}

QString CustomerListLine(const CustomerRecord& record) {
    QString line(200, u' ');
    OverlayAt(line, 1, record.Address[0]);
    OverlayAt(line, 31, record.Address[1]);
    OverlayAt(line, 61, record.Address[2]);
    OverlayAt(line, 91, record.Address[3]);
    OverlayAt(line, 122, record.Email);
    return TrimBlanks(QStringView(line)).toString();
}
