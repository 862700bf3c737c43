#include "store/product_store.h"

#include "store/line_reader.h"
#include "store/list_file.h"
#include "store/windows1252.h"

namespace {

QStringList valuesOf(const ProductRecord& record) {
    return {record.ProductNo, record.Name,     record.Cogs,
            record.Price,     record.Category, record.TaxExempt};
}

} // namespace

FileResult ProductStore::CompactListFile() const {
    return ::CompactListFile(m_folder, FileName, &Layout);
}

ProductList ProductStore::ReadProducts(FileResult* compaction) const {
    return ProductList(ReadRecordFile(m_folder, FileName, Layout, compaction));
}

FileResult ProductStore::AppendProduct(const ProductRecord& record) const {
    return AppendRecordLine(m_folder, FileName, valuesOf(record), Layout);
}

FileResult ProductStore::DeleteProductLine(qint64 position) const {
    return DeleteLineAt(m_folder, FileName, position, &Layout);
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

ProductRecord ProductRecord::FromStored(const QByteArrayView* v) {
    return ProductRecord{Windows1252::decode(v[0]), Windows1252::decode(v[1]),
                         Windows1252::decode(v[2]), Windows1252::decode(v[3]),
                         Windows1252::decode(v[4]), Windows1252::decode(v[5])};
}
