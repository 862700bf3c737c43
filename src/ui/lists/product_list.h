#pragma once

#include "store/product_store.h"
#include "ui/lists/record_list_kind.h"

class AppContext;
class MainWindow;

// The product list (window "Products"): the products of PRODUCTS.v5 by
// number; inserting one fills the invoice's first free item line, plays a
// short sound and keeps the window open for the next product.
class ProductListKind : public RecordListKind {
public:
    explicit ProductListKind(AppContext& context);

    const ListWindowDesign& design() const override { return m_design; }
    QString fileName() const override { return ProductStore::FileName; }
    bool fileExists() const override { return m_store.exists(); }
    ListEntries load(const ListFind& find, FileResult* compaction) override;
    FileResult deleteLine(qint64 position, QByteArrayView storedLine) const override;
    std::unique_ptr<RecordAddForm> addForm() const override;
    QString insertRefusal(qint64 position) const override;
    bool insert(qint64 position, MainWindow& main) override;

    // The heading above the tax flags: "GST Exempt" or "VAT Exempt" for
    // those tax words (letter case ignored), otherwise "Tax Exempt".
    static QString TaxExemptHeading(const QString& taxWord);

    // The item line that took the last product inserted; -1 when none.
    int lastFilledLine() const { return m_lastFilledLine; }

private:
    AppContext& m_context;
    ProductStore m_store;
    ProductList m_records;
    ListWindowDesign m_design;
    int m_lastFilledLine = -1;
};

// The main window's "&Product List" command (F6).
void OpenProductList(AppContext& context, MainWindow& main);
