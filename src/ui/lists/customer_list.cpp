/*
 * Gives the generic RecordListWindow the customer list's behaviour. It supplies the window's fixed
 * design, loads customers from CustomerStore filtered by a ListFind, deletes a stored line, offers
 * an add form, and inserts a chosen customer into the main window. load keeps the records it reads
 * in m_records, and blockTexts, insertRefusal and insert read them by 1-based position, so they
 * depend on an earlier load. OpenCustomerList builds a kind over the data folder and hands it to
 * RecordListWindow::open.
 */
#include "ui/lists/customer_list.h"

#include "invoice/invoice_rules.h"
#include "invoice/text_helpers.h"
#include "platform/help_viewer.h"
#include "ui/common/app_context.h"
#include "ui/lists/record_add_form.h"
#include "ui/lists/record_list_window.h"
#include "ui/main/main_window.h"

namespace {

const QString CustomerPictureTip = QStringLiteral(" View/Modify Customer List (F5) ");

ListWindowDesign CustomerWindowDesign() {
    ListWindowDesign d;
    d.objectName = QStringLiteral("Customer");
    d.caption = QStringLiteral("Customer List");
    // The window's default place and size are given in twips.
    d.leftTwips = 555;
    d.topTwips = 3255;
    d.widthTwips = 14055;
    d.heightTwips = 5055;
    d.picture = ToolbarPicture::CustomerList;
    d.pictureName = QStringLiteral("imgCustomerList");
    d.pictureToolTip = CustomerPictureTip;
    d.instruction = QStringLiteral(
        "Select the customer you wish to insert onto the main screen by either double clicking "
        "the item, or highlighting it and pressing enter.  Use the &File pull-down menu to add, "
        "delete, or modify your customer data.");
    d.addCaption = QStringLiteral("&Add New Customer");
    d.deleteCaption = QStringLiteral("&Delete Highlighted Customer from List");
    // A single find entry, reached by Ctrl+F, searches by name or partial name.
    d.finds = {{QStringLiteral("mnuFind"), QStringLiteral("&Find ..."),
                QKeySequence(Qt::CTRL | Qt::Key_F),
                QStringLiteral("Enter a name (or partial name) to search for."),
                QStringLiteral("Find Customer Name"), 0}};
    d.showAllCaption = QStringLiteral("Show All Customers (default)");
    d.showAllKey = QKeySequence(Qt::Key_F5);
    d.highlightLastOnReturn = true;
    d.deleteFailure = QStringLiteral("The customer could not be deleted.");
    d.missingQuestion =
        QStringLiteral("No customer data found.  Would you like to add a new customer now?");
    d.missingTitle = QStringLiteral("Customer Data Not Found");
    d.helpTopic = HelpTopic::CustomerList;
    return d;
}

// The CustomerAdd dialog: name, three contact lines and e-mail address.
class CustomerAddForm : public RecordAddForm {
public:
    explicit CustomerAddForm(const CustomerStore& store) : m_store(store) {
        m_design.objectName = QStringLiteral("CustomerAdd");
        m_design.caption = QStringLiteral("Add Customer");
        m_design.widthTwips = 6435;
        m_design.heightTwips = 3615;
        m_design.fields = {
            {QStringLiteral("Address_0"), QStringLiteral("Name"), 30, true},
            {QStringLiteral("Address_1"), QStringLiteral(" Contact        Info"), 30, true},
            {QStringLiteral("Address_2"), {}, 30, true},
            {QStringLiteral("Address_3"), {}, 30, true},
            {QStringLiteral("txtEmail"), QStringLiteral(" E-Mail"), 30, false},
        };
        // Index 0, the name field, is the only field listed as required.
        m_design.requiredFields = {0};
        m_design.incompleteQuestion = QStringLiteral("Entry appears incomplete.  Save anyway?");
        m_design.appendFailure = QStringLiteral("The customer could not be added.");
        m_design.helpTopic = HelpTopic::CustomerList;
    }

    const AddFormDesign& design() const override { return m_design; }
    FileResult append(const QStringList& texts, bool) const override {
        // The texts follow the order of m_design.fields: indices 0 to 3 are the name and contact
        // lines, 4 is the e-mail address, so at least five texts are needed.
        return m_store.AppendCustomer(
            CustomerRecord{{texts[0], texts[1], texts[2], texts[3]}, texts[4]});
    }

private:
    const CustomerStore& m_store;
    AddFormDesign m_design;
};

} // namespace

CustomerListKind::CustomerListKind(const DataFolder& folder)
    : m_store(folder), m_design(CustomerWindowDesign()) {}

ListEntries CustomerListKind::load(const ListFind& find, FileResult* compaction) {
    ListEntriesBuilder entries(CustomerStore::ListLayout, find);
    // The builder's visitor sees records as they are read, while the records themselves stay in
    // m_records for later access by position.
    m_records = m_store.ReadCustomers(compaction, entries.visitor());
    return entries.finish(m_records.records());
}

FileResult CustomerListKind::deleteLine(qint64 position, QByteArrayView storedLine) const {
    return m_store.DeleteCustomerLine(position, storedLine);
}

std::unique_ptr<RecordAddForm> CustomerListKind::addForm() const {
    return std::make_unique<CustomerAddForm>(m_store);
}

// The record's own texts go into the block, without the blanks around them,
// so a long contact line or e-mail address arrives whole.
std::array<QString, 5> CustomerListKind::blockTexts(qint64 position) const {
    // Positions count from 1; insertRefusal and insert check the range before calling.
    const CustomerRecord record = m_records.at(position - 1);
    return {TrimmedBlanks(record.Address[0]), TrimmedBlanks(record.Address[1]),
            TrimmedBlanks(record.Address[2]), TrimmedBlanks(record.Address[3]),
            TrimmedBlanks(record.Email)};
}

QString CustomerListKind::insertRefusal(qint64 position) const {
    // An out-of-range position yields an empty string, and insert returns false for the same
    // position.
    if (position < 1 || position > m_records.size())
        return {};
    const std::array<QString, 5> texts = blockTexts(position);
    // Each text is paired with the label that names it in a refusal about the customer.
    return RefuseTooLongTexts(QStringLiteral("customer"),
                              {{QStringLiteral("name"), texts[0]},
                               {QStringLiteral("first contact line"), texts[1]},
                               {QStringLiteral("second contact line"), texts[2]},
                               {QStringLiteral("third contact line"), texts[3]},
                               {QStringLiteral("e-mail address"), texts[4]}});
}

bool CustomerListKind::insert(qint64 position, MainWindow& main) {
    if (position < 1 || position > m_records.size())
        return false;
    const std::array<QString, 5> texts = blockTexts(position);
    // The name and contact lines fill the customer block, and the e-mail address is passed
    // separately.
    main.InsertCustomer({texts[0], texts[1], texts[2], texts[3]}, texts[4]);
    return true;
}

void OpenCustomerList(AppContext& context, MainWindow& main) {
    // The kind is local, so it lives only for the duration of the call to RecordListWindow::open.
    CustomerListKind kind(context.folder());
    RecordListWindow::open(context, main, kind);
}
