#include "store/product_store.h"

#include "store/line_reader.h"
#include "store/list_file.h"

namespace {

QStringList valuesOf(const ProductRecord& record) {
    return {record.ProductNo, record.Name,     record.Cogs,
            record.Price,     record.Category, record.TaxExempt};
}

} // namespace

FileResult ProductStore::CompactListFile() const {
    return ::CompactListFile(m_folder, FileName);
}

QList<ProductRecord> ProductStore::ReadProducts(FileResult* compaction) const {
    if (!exists()) {
        if (compaction)
            *compaction = FileResult::success(filePath());
        return {};
    }
    const FileResult compacted = CompactListFile();
    if (compaction)
        *compaction = compacted;
    QList<ProductRecord> records;
    for (const QStringList& v : ReadRecordGroups(m_folder, FileName, ProductRecord::ValueCount))
        records.append(ProductRecord{v[0], v[1], v[2], v[3], v[4], v[5]});
    return records;
}

FileResult ProductStore::AppendProduct(const ProductRecord& record) const {
    return AppendRecordLine(m_folder, FileName, valuesOf(record));
}

FileResult ProductStore::DeleteProductLine(qint64 position) const {
    return DeleteLineAt(m_folder, FileName, position);
}

QByteArray EncodeProductLine(const ProductRecord& record) {
    return EncodeRecordLine(valuesOf(record));
}

QString ProductListLine(const ProductRecord& record, bool withTaxFlag) {
    QString line(99, u' ');
    OverlayAt(line, 1, record.ProductNo);
    OverlayAt(line, 17, record.Name);
    OverlayAt(line, 55, record.Cogs);
    OverlayAt(line, 65, record.Price);
    OverlayAt(line, 75, record.Category);
    if (withTaxFlag)
        OverlayAt(line, 90, record.TaxExempt);
    return TrimBlanks(QStringView(line)).toString();
}
