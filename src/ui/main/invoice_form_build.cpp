// Creates and places the fields of the invoice form and gives each its
// editing behaviour.
#include "ui/common/accessible_names.h"
#include "ui/main/field_behaviour.h"
#include "ui/main/invoice_form.h"
#include "ui/main/invoice_line_edit.h"
#include "ui/main/twips_placement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Item line columns (twips): left edge and width.
struct Column {
    int left;
    int width;
};
// The number column ends at 405, before the part number starts at 450. From the part number on,
// each column starts where the previous one ends: 450+1500=1950, 1950+3450=5400, 5400+660=6060,
// 6060+1020=7080.
constexpr Column NumberColumn{120, 285};
constexpr Column PartNoColumn{450, 1500};
constexpr Column DescColumn{1950, 3450};
constexpr Column QtyColumn{5400, 660};
constexpr Column PriceColumn{6060, 1020};
constexpr Column ExtendedColumn{7080, 1140};
// Starts 30 twips past the end of the extended column (7080+1140=8220). The tick box is placed
// inside this column rather than across its whole width.
constexpr Column TaxExemptColumn{8250, 780};

constexpr int FieldHeight = 300;
// Headings are 240 high, so a heading at 2100 ends exactly at FirstItemTop (2340).
constexpr int ItemHeadingTop = 2100;
constexpr int FirstItemTop = 2340;
// Row i starts at 2340+i*300. The fifteenth row (i=14) starts at 6540 and ends at 6840, above
// BottomTop.
constexpr int ItemRowHeight = 300;
// The message frame and the totals column both start here. The TOTAL row, row 5, starts at
// 6960+5*315=8535 and ends at 8835, inside DesignHeight.
constexpr int BottomTop = 6960;
constexpr int TotalsRowHeight = 315;

} // namespace

class InvoiceFormBuilder {
public:
    // Dereferences the form's behaviour, so the form must already have its m_behaviour when
    // BuildInvoiceForm runs. The builder holds only references and the twips value, so it must not
    // outlive the form.
    explicit InvoiceFormBuilder(InvoiceForm& form)
        : m_form(form), m_twips(Twips::of(&form)), m_behaviour(*form.m_behaviour) {}

    // The order matters. Each step stores widgets in the form that later steps read, and
    // setTabOrder needs every widget to exist.
    void build() {
        buildCustomerFrame();
        buildHeading();
        buildItemLines();
        buildMessageFrame();
        buildTotals();
        setTabOrder();
    }

private:
    void place(QWidget* widget, int left, int top, int width, int height) {
        PlaceInTwips(widget, m_twips, left, top, width, height);
    }

    // Vertical centring is always added, so callers pass only the horizontal alignment. Right
    // alignment, the default, puts a caption's text against the field placed to its right.
    QLabel* label(QWidget* parent, const QString& text, int left, int top, int width,
                  int height = FieldHeight, Qt::Alignment alignment = Qt::AlignRight) {
        auto* caption = new QLabel(text, parent);
        caption->setAlignment(alignment | Qt::AlignVCenter);
        place(caption, left, top, width, height);
        return caption;
    }

    // Every typed field of the form goes through here. The name, design limit, selection on focus
    // and placement are set first, and the behaviour is attached last, once the field has its
    // final settings.
    InvoiceLineEdit* field(QWidget* parent, const QString& name, int limit, const FieldRole& role,
                           int left, int top, int width) {
        auto* edit = new InvoiceLineEdit(parent);
        edit->setObjectName(name);
        edit->setDesignLimit(limit);
        // Typed fields select their whole text when they get the focus; calculated fields do not.
        edit->setSelectOnFocus(role.kind != FieldKind::Calculated);
        if (role.kind == FieldKind::Calculated) {
            showAsCalculated(edit);
            edit->setAlignment(Qt::AlignRight);
        }
        place(edit, left, top, width, FieldHeight);
        m_behaviour.attach(edit, role);
        return edit;
    }

    // A field the user reads but does not type into: read-only, with the
    // window's colour behind its text, reached by a click but not by Tab.
    void showAsCalculated(InvoiceLineEdit* edit) {
        edit->setReadOnly(true);
        edit->setFocusPolicy(Qt::ClickFocus);
        // Only the Base role is replaced, with the form's Window colour. The field's background
        // then matches the form, and the other palette roles stay as they were.
        QPalette colours = edit->palette();
        colours.setColor(QPalette::Base, m_form.palette().color(QPalette::Window));
        edit->setPalette(colours);
    }

    // The line is -1 for fields that belong to no item line; item fields pass their 0-based line
    // index.
    static FieldRole role(FieldKind kind, int line = -1) {
        FieldRole result;
        result.kind = kind;
        result.line = line;
        return result;
    }

    // focusAfter is the typed field that goes with the calculated field's message, for example a
    // line's price for its extended amount. It must already exist when the role is made, or the
    // role holds a null pointer.
    static FieldRole calculated(const QString& message, QWidget* focusAfter, int line = -1) {
        FieldRole result;
        result.kind = FieldKind::Calculated;
        result.line = line;
        result.calculatedMessage = message;
        result.focusAfterMessage = focusAfter;
        return result;
    }

    void buildCustomerFrame() {
        auto* frame = new QGroupBox(QStringLiteral("CUSTOMER INFORMATION"), &m_form);
        frame->setObjectName(QStringLiteral("frameCustomerInfo"));
        place(frame, InvoiceForm::CustomerFrameLeft, InvoiceForm::CustomerFrameTop, 5400, 2010);
        m_form.m_customerFrame = frame;

        constexpr int fieldLeft = 960;
        constexpr int fieldWidth = 4320;
        QLabel* nameLabel = label(frame, QStringLiteral("Name"), 60, 255, 840);
        // The caption runs from 570 to 1500, level with the three contact fields (tops 570, 885
        // and 1200, each 300 high). Word wrap lets its text take several lines in that tall box.
        auto* contact = label(frame, QStringLiteral(" Contact        Info"), 60, 570, 840, 930);
        contact->setWordWrap(true);
        QLabel* emailLabel = label(frame, QStringLiteral(" E-Mail"), 60, 1515, 840);
        // The tops step down by 315. Index 0 is the name and indexes 1 to 3 are the contact lines;
        // the e-mail field follows at 1515.
        const int tops[4] = {255, 570, 885, 1200};
        for (int i = 0; i < 4; ++i)
            m_form.m_address[size_t(i)] =
                field(frame, QStringLiteral("Address_%1").arg(i), 100, role(FieldKind::Text),
                      fieldLeft, tops[i], fieldWidth);
        m_form.m_email = field(frame, QStringLiteral("txtEmail"), 100, role(FieldKind::Text),
                               fieldLeft, 1515, fieldWidth);
        // The contact caption stands beside three fields; each says its line.
        nameLabel->setBuddy(m_form.m_address[0]);
        for (int i = 1; i < 4; ++i)
            m_form.m_address[size_t(i)]->setAccessibleName(
                QStringLiteral("Contact Info, line %1").arg(i));
        emailLabel->setBuddy(m_form.m_email);
    }

    QComboBox* comboBox(QWidget* parent, const QString& name, int left, int top, int width) {
        auto* box = new QComboBox(parent);
        box->setObjectName(name);
        // Editable so any text can be typed. NoInsert keeps typed text out of the list, and with
        // no completer nothing is suggested while typing.
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setCompleter(nullptr);
        box->setMaxVisibleItems(16);
        // Combo boxes are 315 twips high, 15 more than a text field.
        place(box, left, top, width, 315);
        m_behaviour.attachComboBox(box);
        return box;
    }

    void buildHeading() {
        constexpr int labelLeft = 5640;
        constexpr int labelWidth = 900;
        constexpr int fieldLeft = 6600;
        QLabel* dateLabel = label(&m_form, QStringLiteral("Date"), labelLeft, 45, labelWidth);
        m_form.m_date = field(&m_form, QStringLiteral("Inv_Date"), 10, role(FieldKind::Date),
                              fieldLeft, 45, 1260);
        auto* dateButton = new QPushButton(QStringLiteral("..."), &m_form);
        dateButton->setObjectName(QStringLiteral("btnDate"));
        place(dateButton, 7890, 45, 390, FieldHeight);
        m_form.m_dateButton = dateButton;
        dateLabel->setBuddy(m_form.m_date);
        dateButton->setAccessibleName(QStringLiteral("Calendar"));
        // The lambda captures the form's address and uses the form as the connection's context, so
        // the connection ends with the form.
        QObject::connect(dateButton, &QPushButton::clicked, &m_form,
                         [form = &m_form] { form->runDateButton(); });

        QLabel* numberLabel =
            label(&m_form, QStringLiteral("Invoice #"), labelLeft, 375, labelWidth);
        // The invoice number is not made through field(). It gets no editing behaviour, only the
        // calculated look, and setTabOrder leaves it out.
        auto* number = new InvoiceLineEdit(&m_form);
        number->setObjectName(QStringLiteral("Inv_No"));
        showAsCalculated(number);
        number->setAlignment(Qt::AlignRight);
        place(number, fieldLeft, 375, 1260, FieldHeight);
        m_form.m_number = number;
        numberLabel->setBuddy(number);

        QLabel* salesPersonLabel =
            label(&m_form, QStringLiteral("Salesperson"), labelLeft, 705, labelWidth);
        m_form.m_salesPerson =
            comboBox(&m_form, QStringLiteral("cmbSalesPerson"), fieldLeft, 705, 2280);
        salesPersonLabel->setBuddy(m_form.m_salesPerson);

        auto* terms = new QGroupBox(QStringLiteral("Terms of Purchase"), &m_form);
        terms->setObjectName(QStringLiteral("Terms"));
        place(terms, labelLeft, 1065, 3240, 945);
        // Placed inside the terms group, so 90 and 240 are measured from the group box.
        m_form.m_terms = comboBox(terms, QStringLiteral("cmbTermsofPurchase"), 90, 240, 3060);
        // activated is emitted only when the user picks an entry, not when code sets the current
        // index, so filling the form does not run onTermChosen.
        QObject::connect(m_form.m_terms, &QComboBox::activated, &m_form,
                         [form = &m_form](int index) { form->onTermChosen(index); });
        auto* paid = new QCheckBox(QStringLiteral("PAID"), terms);
        paid->setObjectName(QStringLiteral("chkPaid"));
        place(paid, 90, 585, 800, 285);
        m_form.m_paid = paid;
        label(terms, QStringLiteral("#"), 930, 585, 240);
        // The "#" caption above has no buddy, so this field is given its accessible name directly
        // below.
        m_form.m_purchaseOrder = field(terms, QStringLiteral("Purchase_Order_No"), 30,
                                       role(FieldKind::Text), 1200, 585, 1950);
        // The combo box has no caption of its own, so it takes the group's title as its name.
        m_form.m_terms->setAccessibleName(terms->title());
        m_form.m_purchaseOrder->setAccessibleName(QStringLiteral("Purchase order number"));
    }

    void buildItemLines() {
        const auto heading = [&](const QString& text, Column column, Qt::Alignment alignment) {
            return label(&m_form, text, column.left, ItemHeadingTop, column.width, 240, alignment);
        };
        heading(QStringLiteral("Product #"), PartNoColumn, Qt::AlignLeft);
        heading(QStringLiteral(" Description "), DescColumn, Qt::AlignLeft);
        heading(QStringLiteral("Qty"), QtyColumn, Qt::AlignRight);
        heading(QStringLiteral("Price"), PriceColumn, Qt::AlignRight);
        heading(QStringLiteral("Extended"), ExtendedColumn, Qt::AlignRight);
        // Starts 270 above the other headings and is 510 high, so it also ends at 2340 and can
        // wrap onto two lines.
        auto* exempt = label(&m_form, QStringLiteral("   Tax Exempt"), TaxExemptColumn.left,
                             ItemHeadingTop - 270, TaxExemptColumn.width, 510, Qt::AlignHCenter);
        exempt->setObjectName(QStringLiteral("lblTaxExempt"));
        // Replaces the alignment set by label(), swapping vertical centring for bottom alignment
        // so the text sits against the first row.
        exempt->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        exempt->setWordWrap(true);
        m_form.m_taxExemptHeading = exempt;

        for (int i = 0; i < InvoiceForm::LineCount; ++i) {
            // For example, line index 3 gives 2340+3*300=3240.
            const int top = FirstItemTop + i * ItemRowHeight;
            ItemLineWidgets& line = m_form.m_lines[size_t(i)];
            line.number =
                label(&m_form, QString::number(i + 1), NumberColumn.left, top, NumberColumn.width);
            line.number->setObjectName(QStringLiteral("lblLineNumber_%1").arg(i));
            line.partNo =
                field(&m_form, QStringLiteral("Part_No_%1").arg(i), 15,
                      role(FieldKind::ItemText, i), PartNoColumn.left, top, PartNoColumn.width);
            line.desc = field(&m_form, QStringLiteral("Desc_%1").arg(i), 39,
                              role(FieldKind::ItemText, i), DescColumn.left, top, DescColumn.width);
            line.qty = field(&m_form, QStringLiteral("Qty_%1").arg(i), 7,
                             role(FieldKind::ItemAmount, i), QtyColumn.left, top, QtyColumn.width);
            line.qty->setAlignment(Qt::AlignRight);
            line.price =
                field(&m_form, QStringLiteral("Price_%1").arg(i), 15,
                      role(FieldKind::ItemAmount, i), PriceColumn.left, top, PriceColumn.width);
            line.price->setAlignment(Qt::AlignRight);
            // Design limit 0 and a calculated role whose focusAfter is this line's price field,
            // created just above.
            line.extended = field(&m_form, QStringLiteral("Extended_%1").arg(i), 0,
                                  calculated(FieldBehaviour::ExtendedMessage(), line.price, i),
                                  ExtendedColumn.left, top, ExtendedColumn.width);
            line.taxExempt = new QCheckBox(&m_form);
            line.taxExempt->setObjectName(QStringLiteral("chkTaxExempt_%1").arg(i));
            // The 300-wide box is offset 270 into the 780-wide column, so it spans 8520 to 8820.
            place(line.taxExempt, TaxExemptColumn.left + 270, top, 300, ItemRowHeight);
            // Only the fields and the tick box get names here; the line number label is a plain
            // caption.
            nameItemLine(line, i);
        }
    }

    // The rows stay in place (a deleted line moves the texts up, not the
    // fields), so each field keeps the line number shown beside it.
    static void nameItemLine(const ItemLineWidgets& line, int index) {
        line.partNo->setAccessibleName(ItemLineName(QStringLiteral("Product number"), index));
        line.desc->setAccessibleName(ItemLineName(QStringLiteral("Description"), index));
        line.qty->setAccessibleName(ItemLineName(QStringLiteral("Quantity"), index));
        line.price->setAccessibleName(ItemLineName(QStringLiteral("Price"), index));
        line.extended->setAccessibleName(ItemLineName(QStringLiteral("Extended"), index));
        line.taxExempt->setAccessibleName(ItemLineName(QStringLiteral("Tax exempt"), index));
    }

    void buildMessageFrame() {
        auto* frame = new QGroupBox(QStringLiteral("Message"), &m_form);
        frame->setObjectName(QStringLiteral("Frame1"));
        // The frame spans 6960 to 8535, which is where the TOTAL row of the totals column starts.
        place(frame, 120, BottomTop, 5280, 1575);
        for (int i = 0; i < 4; ++i)
            m_form.m_notes[size_t(i)] = field(frame, QStringLiteral("Notes_%1").arg(i), 99,
                                              role(FieldKind::Text), 90, 240 + i * 315, 5100);
        for (int i = 0; i < 4; ++i)
            m_form.m_notes[size_t(i)]->setAccessibleName(
                QStringLiteral("Message, line %1").arg(i + 1));
    }

    void buildTotals() {
        constexpr int labelLeft = 5460;
        constexpr int labelWidth = 1560;
        // Row r starts at 6960+r*315. Row 0 is SUBTOTAL and row 5 is TOTAL, at 8535.
        const auto top = [](int row) { return BottomTop + row * TotalsRowHeight; };
        // Every amount uses the Extended column, so the totals line up under the line amounts.
        const auto amount = [&](const QString& name, int limit, const FieldRole& role, int row) {
            InvoiceLineEdit* edit = field(&m_form, name, limit, role, ExtendedColumn.left, top(row),
                                          ExtendedColumn.width);
            edit->setAlignment(Qt::AlignRight);
            return edit;
        };
        QLabel* subtotal1Label =
            label(&m_form, QStringLiteral("SUBTOTAL"), labelLeft, top(0), labelWidth);
        QLabel* discountLabel =
            label(&m_form, QStringLiteral("Discount"), labelLeft, top(1), labelWidth);
        // This caption has the same text as the first one and is not made a buddy; Subtotal2 gets
        // its own accessible name below.
        label(&m_form, QStringLiteral("SUBTOTAL"), labelLeft, top(2), labelWidth);
        m_form.m_shippingLabel =
            label(&m_form, QStringLiteral("Shipping"), labelLeft, top(3), labelWidth);
        m_form.m_shippingLabel->setObjectName(QStringLiteral("lblShipping"));
        m_form.m_taxLabel =
            label(&m_form, QStringLiteral("Sales Tax"), labelLeft, top(4), labelWidth);
        m_form.m_taxLabel->setObjectName(QStringLiteral("lblTax"));
        QLabel* totalLabel = label(&m_form, QStringLiteral("TOTAL"), labelLeft, top(5), labelWidth);
        QFont bold = totalLabel->font();
        bold.setBold(true);
        totalLabel->setFont(bold);

        // Discount must exist before Subtotal1 and Subtotal2, and Salestax before Total, because
        // their calculated roles take those fields as focusAfter.
        m_form.m_discount = amount(QStringLiteral("Discount"), 15, role(FieldKind::Discount), 1);
        m_form.m_subtotal1 =
            amount(QStringLiteral("Subtotal1"), 0,
                   calculated(FieldBehaviour::Subtotal1Message(), m_form.m_discount), 0);
        m_form.m_subtotal2 =
            amount(QStringLiteral("Subtotal2"), 0,
                   calculated(FieldBehaviour::Subtotal2Message(), m_form.m_discount), 2);
        m_form.m_shipping = amount(QStringLiteral("Shipping"), 15, role(FieldKind::Shipping), 3);
        m_form.m_salestax = amount(QStringLiteral("Salestax"), 15, role(FieldKind::Salestax), 4);
        m_form.m_total = amount(QStringLiteral("Total"), 0,
                                calculated(FieldBehaviour::TotalMessage(), m_form.m_salestax), 5);
        // The total amount is shown bold like its caption.
        m_form.m_total->setFont(bold);
        // The tax and shipping captions change with the terminology; as
        // buddies they name their fields in the words shown.
        subtotal1Label->setBuddy(m_form.m_subtotal1);
        discountLabel->setBuddy(m_form.m_discount);
        m_form.m_subtotal2->setAccessibleName(QStringLiteral("SUBTOTAL after discount"));
        m_form.m_shippingLabel->setBuddy(m_form.m_shipping);
        m_form.m_taxLabel->setBuddy(m_form.m_salestax);
        totalLabel->setBuddy(m_form.m_total);
    }

    // Tab goes through the customer block, the heading, the item lines
    // row by row, the message lines and the totals, passing over the
    // calculated fields (the tax may be typed over, so it stays).
    void setTabOrder() {
        // The list holds 93 widgets: 4 address fields, 7 heading widgets, 15 lines of 5, 4 notes
        // and 3 amounts.
        QList<QWidget*> order;
        for (auto* address : m_form.m_address)
            order << address;
        order << m_form.m_email << m_form.m_date << m_form.m_dateButton << m_form.m_salesPerson
              << m_form.m_terms << m_form.m_paid << m_form.m_purchaseOrder;
        for (const ItemLineWidgets& line : m_form.m_lines)
            order << line.partNo << line.desc << line.qty << line.price << line.taxExempt;
        for (auto* note : m_form.m_notes)
            order << note;
        order << m_form.m_discount << m_form.m_shipping << m_form.m_salestax;
        // Chains each widget to the next, so 93 widgets make 92 links. Extended, Subtotal1,
        // Subtotal2, Total and the invoice number appear nowhere in the chain.
        for (qsizetype i = 0; i + 1 < order.size(); ++i)
            QWidget::setTabOrder(order[i], order[i + 1]);
    }

    InvoiceForm& m_form;
    Twips m_twips;
    FieldBehaviour& m_behaviour;
};

// The builder is a temporary. Every widget it creates has the form or one of its group boxes as
// parent, so the form owns them after build returns.
void BuildInvoiceForm(InvoiceForm& form) {
    InvoiceFormBuilder(form).build();
}
