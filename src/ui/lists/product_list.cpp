/*
 * Defines the product list's window and add dialog as fixed designs, and plugs them into the
 * shared list window through ProductListKind. load() hands a ListEntriesBuilder to
 * ProductStore::ReadProducts, so the entries are collected while the file is read and the records
 * are kept. insertRefusal() and insert() then index those kept records by 1-based position, so
 * load() has to run before them. OpenProductList() makes the kind, opens the window on it, and
 * afterwards focuses the item line filled last, if any.
 */
#include "ui/lists/product_list.h"

#include "invoice/amount.h"
#include "invoice/invoice_rules.h"
#include "invoice/line_rules.h"
#include "platform/help_viewer.h"
#include "ui/common/app_context.h"
#include "ui/lists/play_sound_file.h"
#include "ui/lists/record_add_form.h"
#include "ui/lists/record_list_window.h"
#include "ui/main/main_window.h"

namespace {

// Played after each product inserted into the invoice.
const QString InsertSound = QStringLiteral("message2.wav");

// The column heading. Its last words name the tax flag; the window words
// them after the tax word in a heading of their own beside it.
const QString ColumnHeading =
    QStringLiteral("Prod #                              Product Name                               "
                   "                                           "
                   "COGS                 Price               Category                  Tax Exempt");
// Must equal the last words of ColumnHeading, since the window heading is made by chopping exactly
// this many characters off it.
const QString TaxFlagHeading = QStringLiteral("Tax Exempt");

// The tax word changes only the right-hand heading; everything else is fixed.
ListWindowDesign ProductWindowDesign(const QString& taxWord) {
    ListWindowDesign d;
    d.objectName = QStringLiteral("Products");
    d.caption = QStringLiteral("Product List");
    d.leftTwips = 1860;
    d.topTwips = 1575;
    d.widthTwips = 12100;
    d.heightTwips = 5595;
    d.fixedWidth = true;
    d.picture = ToolbarPicture::ProductList;
    d.pictureName = QStringLiteral("imgProductList");
    d.pictureToolTip = QStringLiteral(" View or Modify Product List ");
    d.instruction = QStringLiteral(
        "Select the product you wish to insert onto the main screen by either double clicking "
        "the item, or highlighting it and pressing enter.  Use the &File pull-down menu to add, "
        "delete, or modify your product data.  Close this window when you're finished adding "
        "products.");
    // Chopping the tax flag's words and trimming the padding left before them leaves the heading
    // of the other columns; the flag's words go to rightHeading instead.
    d.heading = ColumnHeading.chopped(TaxFlagHeading.size()).trimmed();
    d.rightHeading = ProductListKind::TaxExemptHeading(taxWord);
    d.rightHeadingName = QStringLiteral("lblTaxExempt");
    d.addCaption = QStringLiteral("&Add New Product");
    d.deleteCaption = QStringLiteral("&Delete Highlighted Product from List");
    // The trailing 1 and 0 match the positions of name and number among the add form's fields and
    // the columns of the heading.
    d.finds = {{QStringLiteral("mnuFindName"), QStringLiteral("&Find all items with Name ..."),
                QKeySequence(Qt::CTRL | Qt::Key_F),
                QStringLiteral("Enter a name (or partial name) to search for."),
                QStringLiteral("Find Product Name"), 1},
               {QStringLiteral("mnuFindNumber"), QStringLiteral("Find Product &Number ..."),
                QKeySequence(Qt::CTRL | Qt::Key_N),
                QStringLiteral("Enter a product # (or partial product #) to search for."),
                QStringLiteral("Find Product Number"), 0}};
    d.showAllCaption = QStringLiteral("Show All Products (default)");
    d.showAllKey = QKeySequence(Qt::Key_F6);
    d.addAnotherQuestion = QStringLiteral("Product saved.  Add another product now?");
    d.addAnotherTitle = QStringLiteral("Add Another Product?");
    d.deleteFailure = QStringLiteral("The product could not be deleted.");
    d.missingQuestion =
        QStringLiteral("No product data found.  Would you like to add products now?");
    d.missingTitle = QStringLiteral("Product Data Not Found");
    d.helpTopic = HelpTopic::ProductList;
    return d;
}

// The ProductsAdd dialog: number, name, cost, price, category, tax flag.
class ProductAddForm : public RecordAddForm {
public:
    // Holds a reference to the store, so the store must outlive the form; addForm() passes the
    // kind's own store.
    explicit ProductAddForm(const ProductStore& store) : m_store(store) {
        m_design.objectName = QStringLiteral("ProductsAdd");
        m_design.caption = QStringLiteral("Add Product");
        m_design.widthTwips = 6945;
        m_design.heightTwips = 4215;
        // The order is relied on: append() reads texts by these indices, and requiredFields and
        // zeroWhenEmpty refer to them.
        m_design.fields = {
            {QStringLiteral("Product_0"), QStringLiteral("Product # . . . . . . . . ."), 15},
            {QStringLiteral("Product_1"), QStringLiteral("Product Name . . . . . . "), 39},
            {.name = QStringLiteral("Product_2"),
             .label = QStringLiteral("Your Cost (COGS) . . $"),
             .maxLength = 9,
             .amount = true},
            {.name = QStringLiteral("Product_3"),
             .label = QStringLiteral("Price . . . . . . . . . . . $"),
             .maxLength = 9,
             .amount = true},
            {QStringLiteral("Product_4"), QStringLiteral("Category . . . . . . . . . . "), 15},
        };
        m_design.checkBoxName = QStringLiteral("chkTaxExempt");
        m_design.checkBoxCaption = QStringLiteral("Tax Exempt . . . . . . .");
        // Number and name are required; an empty cost or price becomes 0.00 in the dialog before
        // append() runs.
        m_design.requiredFields = {0, 1};
        m_design.incompleteQuestion =
            QStringLiteral("Entry appears incomplete.  Save entry anyway?");
        m_design.zeroWhenEmpty = {2, 3};
        m_design.appendFailure = QStringLiteral("The product could not be added.");
        m_design.helpTopic = HelpTopic::ProductList;
    }

    const AddFormDesign& design() const override { return m_design; }
    // By now the dialog has put amount boxes in the program's form; FormatAmountText formats them
    // again for the record, and the check box becomes the flag Y or N.
    FileResult append(const QStringList& texts, bool checked) const override {
        return m_store.AppendProduct(ProductRecord{
            texts[0], texts[1], FormatAmountText(texts[2]), FormatAmountText(texts[3]), texts[4],
            checked ? QStringLiteral("Y") : QStringLiteral("N")});
    }

private:
    const ProductStore& m_store;
    AddFormDesign m_design;
};

} // namespace

// The tax word is read once, when the kind is made, so the heading keeps it while the window is
// open.
ProductListKind::ProductListKind(AppContext& context)
    : m_context(context), m_store(context.folder()),
      m_design(ProductWindowDesign(context.settings().TaxWord())) {}

// Returns the word in its listed upper case, not as typed: "gst" gives "GST Exempt", and any other
// word, empty included, gives "Tax Exempt".
QString ProductListKind::TaxExemptHeading(const QString& taxWord) {
    for (const QString& word : {QStringLiteral("GST"), QStringLiteral("VAT")})
        if (taxWord.compare(word, Qt::CaseInsensitive) == 0)
            return word + QStringLiteral(" Exempt");
    return QStringLiteral("Tax Exempt");
}

// The file is scanned once: the builder sees each record as it is read, and the records are kept
// for insert() and insertRefusal(). The find decides which records become entries.
ListEntries ProductListKind::load(const ListFind& find, FileResult* compaction) {
    ListEntriesBuilder entries(ProductStore::ListLayout, find);
    m_records = m_store.ReadProducts(compaction, entries.visitor());
    return entries.finish(m_records.records());
}

FileResult ProductListKind::deleteLine(qint64 position, QByteArrayView storedLine) const {
    return m_store.DeleteProductLine(position, storedLine);
}

std::unique_ptr<RecordAddForm> ProductListKind::addForm() const {
    return std::make_unique<ProductAddForm>(m_store);
}

// Positions count from 1, as ListEntries::position gives them; an out-of-range position returns an
// empty text without checking anything.
QString ProductListKind::insertRefusal(qint64 position) const {
    if (position < 1 || position > m_records.size())
        return {};
    // Number, name and price are the texts checked for length, under the names given here.
    const ProductForLine product = ProductForLineOf(m_records.at(position - 1));
    return RefuseTooLongTexts(QStringLiteral("product"),
                              {{QStringLiteral("number"), product.Part_No},
                               {QStringLiteral("name"), product.Desc},
                               {QStringLiteral("price"), product.Price}});
}

// The record's own texts go into the line; the window stays open.
bool ProductListKind::insert(qint64 position, MainWindow& main) {
    // Both paths return false; the filled line is kept in m_lastFilledLine for OpenProductList.
    if (position < 1 || position > m_records.size())
        return false;
    m_lastFilledLine = main.InsertProduct(ProductForLineOf(m_records.at(position - 1)));
    // The sound follows the filling of the line; PlaySoundFile returns only when the sound has
    // ended.
    PlaySoundFile(m_context.platform(), m_context.program().programFolder, InsertSound);
    return false;
}

// The kind lives on this stack frame around open(), and lastFilledLine() is read after open()
// returns, so it reflects the last insert made from the window.
void OpenProductList(AppContext& context, MainWindow& main) {
    ProductListKind kind(context);
    RecordListWindow::open(context, main, kind);
    // Back in the invoice, the user goes on at the line just filled: its
    // quantity is the field most often changed next.
    if (kind.lastFilledLine() >= 0)
        main.FocusItemQuantity(kind.lastFilledLine());
}
