#pragma once

#include "store/customer_store.h"
#include "ui/lists/record_list_kind.h"

#include <array>

class AppContext;
class MainWindow;

// The customer list (window "Customer"): the customers of CUSTOMER.v5 by
// name; inserting one fills the invoice's customer block and closes the
// window.
class CustomerListKind : public RecordListKind {
public:
    explicit CustomerListKind(const DataFolder& folder);

    const ListWindowDesign& design() const override { return m_design; }
    QString fileName() const override { return CustomerStore::FileName; }
    bool fileExists() const override { return m_store.exists(); }
    ListEntries load(const ListFind& find, FileResult* compaction) override;
    FileResult deleteLine(qint64 position, QByteArrayView storedLine) const override;
    std::unique_ptr<RecordAddForm> addForm() const override;
    QString insertRefusal(qint64 position) const override;
    bool insert(qint64 position, MainWindow& main) override;

private:
    // Name, contact lines and e-mail address of the record at `position`.
    std::array<QString, 5> blockTexts(qint64 position) const;

    CustomerStore m_store;
    CustomerList m_records;
    ListWindowDesign m_design;
};

// The main window's "&Customer List" command (F5).
void OpenCustomerList(AppContext& context, MainWindow& main);
