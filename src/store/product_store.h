#pragma once

#include "store/data_folder.h"
#include "store/list_file.h"
#include "store/record_layout.h"
#include "store/record_list.h"

#include <QByteArray>
#include <QList>
#include <QString>

// One product of PRODUCTS.v5. Cost and price are texts as stored.
struct ProductRecord {
    QString ProductNo;
    QString Name;
    QString Cogs;
    QString Price;
    QString Category;
    QString TaxExempt; // "Y" or "N"

    static constexpr int ValueCount = 6;
    bool operator==(const ProductRecord&) const = default;

    // The record of six stored values (Windows-1252).
    static ProductRecord FromStored(const QByteArrayView* values);
};

// The products of PRODUCTS.v5, held compactly and decoded one at a time.
using ProductList = StoredRecords<ProductRecord>;

// PRODUCTS.v5 in the data folder; the same operations as CustomerStore.
class ProductStore {
public:
    static inline const QString FileName = QStringLiteral("PRODUCTS.v5");
    static constexpr RecordLayout Layout{ProductRecord::ValueCount, false, LineEnds::CrLfOrLf};
    // The list line over 99 blanks: number at column 1, name at 17, cost at
    // 55, price at 65, category at 75 and, with the tax flag, the flag at 90.
    static constexpr ListLineLayout ListLayout{99, 6, {1, 17, 55, 65, 75, 90}};
    static constexpr ListLineLayout ListLayoutWithoutTaxFlag{99, 5, {1, 17, 55, 65, 75}};

    explicit ProductStore(DataFolder folder) : m_folder(std::move(folder)) {}

    QString filePath() const { return m_folder.filePath(FileName); }
    bool exists() const { return m_folder.exists(FileName); }

    FileResult CompactListFile() const;
    // `visit` (when given) is told of every record as it is read.
    ProductList ReadProducts(FileResult* compaction = nullptr,
                             const RecordList::Visitor& visit = {}) const;
    FileResult AppendProduct(const ProductRecord& record) const;
    FileResult DeleteProductLine(qint64 position) const;
    // Deletes the line only while it still holds `expectedLine`.
    FileResult DeleteProductLine(qint64 position, QByteArrayView expectedLine) const;

private:
    DataFolder m_folder;
};

QByteArray EncodeProductLine(const ProductRecord& record);

// The fixed-column text of a product (ProductStore::ListLayout, or
// ListLayoutWithoutTaxFlag), trimmed.
QString ProductListLine(const ProductRecord& record, bool withTaxFlag);
