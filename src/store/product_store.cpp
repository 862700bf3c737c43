/*
 * ProductStore hands each operation on PRODUCTS.v5 to the shared record-file helpers, always with
 * its folder, its file name and Layout. valuesOf sets the stored order of the six values, and
 * FromStored reads them back by position in that same order, so the two must change together.
 */
#include "store/product_store.h"

#include "store/line_reader.h"
#include "store/list_file.h"
#include "store/windows1252.h"

namespace {

// The order here is also the order of the values in ProductListLine and of the columns in
// ListLayout.
QStringList valuesOf(const ProductRecord& record) {
    return {record.ProductNo, record.Name,     record.Cogs,
            record.Price,     record.Category, record.TaxExempt};
}

} // namespace

FileResult ProductStore::CompactListFile() const {
    return ::CompactListFile(m_folder, FileName, &Layout);
}

ProductList ProductStore::ReadProducts(FileResult* compaction,
                                       const RecordList::Visitor& visit) const {
    return ProductList(ReadRecordFile(m_folder, FileName, Layout, compaction, visit));
}

FileResult ProductStore::AppendProduct(const ProductRecord& record) const {
    return AppendRecordLine(m_folder, FileName, valuesOf(record), Layout);
}

FileResult ProductStore::DeleteProductLine(qint64 position) const {
    return DeleteLineAt(m_folder, FileName, position, &Layout);
}

FileResult ProductStore::DeleteProductLine(qint64 position, QByteArrayView expectedLine) const {
    return DeleteLineIfUnchanged(m_folder, FileName, position, expectedLine, Layout);
}

QByteArray EncodeProductLine(const ProductRecord& record) {
    return EncodeRecordLine(valuesOf(record));
}

// ListLayoutWithoutTaxFlag declares five columns against ListLayout's six, so only the tax flag
// loses its column at 90.
QString ProductListLine(const ProductRecord& record, bool withTaxFlag) {
    const QStringView values[] = {record.ProductNo, record.Name,     record.Cogs,
                                  record.Price,     record.Category, record.TaxExempt};
    return FixedColumnLine(
        withTaxFlag ? ProductStore::ListLayout : ProductStore::ListLayoutWithoutTaxFlag, values);
}

// `v` needs ValueCount (6) entries; StoredRecords::at passes exactly that many, and values missing
// at the end of the file arrive empty and decode to empty strings.
ProductRecord ProductRecord::FromStored(const QByteArrayView* v) {
    return ProductRecord{Windows1252::decode(v[0]), Windows1252::decode(v[1]),
                         Windows1252::decode(v[2]), Windows1252::decode(v[3]),
                         Windows1252::decode(v[4]), Windows1252::decode(v[5])};
}
