#pragma once

#include "store/business_settings.h"
#include "store/invoice_record.h"

#include <QStringList>
#include <QWidget>

#include <array>

class FieldBehaviour;
class InvoiceLineEdit;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
struct Platform;
struct ProductForLine;

// The widgets of one item line.
struct ItemLineWidgets {
    QLabel* number = nullptr; // lblLineNumber
    InvoiceLineEdit* partNo = nullptr;
    InvoiceLineEdit* desc = nullptr;
    InvoiceLineEdit* qty = nullptr;
    InvoiceLineEdit* price = nullptr;
    InvoiceLineEdit* extended = nullptr;
    QCheckBox* taxExempt = nullptr;
};

// The fields of the invoice shown: customer block, heading, terms, the 15
// item lines, the message lines and the totals column. It turns its fields
// into an InvoiceRecord and shows one; the rules that change an invoice
// (totals, closing up lines, inserting a product) work on that record. It
// gives each field its editing behaviour. Every edit is announced through
// edited(); the window decides what that means for its state.
class InvoiceForm : public QWidget {
    Q_OBJECT
public:
    InvoiceForm(Platform& platform, const BusinessSettings& settings, QWidget* parent = nullptr);
    ~InvoiceForm() override;

    static constexpr int LineCount = InvoiceRecord::LineCount;

    // Design sizes (twips) of the area the form covers.
    static constexpr int DesignWidth = 9000;
    static constexpr int DesignHeight = 8900;
    // Left and top of the customer frame inside the form.
    static constexpr int CustomerFrameLeft = 120;
    static constexpr int CustomerFrameTop = 0;

    // --- Fields -----------------------------------------------------------
    InvoiceLineEdit* address(int index) const { return m_address[size_t(index)]; }
    InvoiceLineEdit* email() const { return m_email; }
    InvoiceLineEdit* invoiceDate() const { return m_date; }
    QPushButton* dateButton() const { return m_dateButton; }
    InvoiceLineEdit* invoiceNumber() const { return m_number; }
    QComboBox* salesPerson() const { return m_salesPerson; }
    QComboBox* terms() const { return m_terms; }
    QCheckBox* paid() const { return m_paid; }
    InvoiceLineEdit* purchaseOrderNo() const { return m_purchaseOrder; }
    const ItemLineWidgets& line(int index) const { return m_lines[size_t(index)]; }
    InvoiceLineEdit* note(int index) const { return m_notes[size_t(index)]; }
    InvoiceLineEdit* subtotal1() const { return m_subtotal1; }
    InvoiceLineEdit* discount() const { return m_discount; }
    InvoiceLineEdit* subtotal2() const { return m_subtotal2; }
    InvoiceLineEdit* shipping() const { return m_shipping; }
    InvoiceLineEdit* salestax() const { return m_salestax; }
    InvoiceLineEdit* total() const { return m_total; }
    QLabel* taxLabel() const { return m_taxLabel; }
    QLabel* taxExemptHeading() const { return m_taxExemptHeading; }
    QLabel* shippingLabel() const { return m_shippingLabel; }
    QGroupBox* customerFrame() const { return m_customerFrame; }

    // --- Record in and out ------------------------------------------------
    // The record of the fields as they stand, nothing trimmed or
    // reformatted. A line's TaxExempt is its tick as shown ("Y" also before
    // the line has an amount); RecordToStore gives the record to save.
    InvoiceRecord record() const;
    // Shows a stored invoice exactly as stored, numbered `number`; the
    // totals are not recomputed. Not an edit.
    void showRecord(const InvoiceRecord& record, qint64 number);
    // Puts every text and tick that differs between `before` and `after`
    // into its field, leaving the others (and their carets) alone. Not
    // itself an edit.
    void showChanges(const InvoiceRecord& before, const InvoiceRecord& after);
    // Empties every invoice field except the terms text and the message
    // lines. Not an edit.
    void clearFields();

    QString invoiceNumberText() const;
    void setInvoiceNumberText(const QString& text);
    QString dateText() const;
    void setDateText(const QString& text);
    void clearTermsAndSalesPersonText();
    void setMessageLines(const std::array<QString, 4>& lines);
    // Writes the customer block (name, three contact lines, e-mail), as the
    // customer list does when it inserts a customer. Not itself an edit:
    // the caller marks the invoice modified.
    void setCustomerBlock(const std::array<QString, 4>& address, const QString& email);

    // --- Item lines ---------------------------------------------------------
    // MenuEditDeleteLine: empties the line, announces the edit, closes up
    // the lines below and recomputes the totals.
    void deleteLine(int index);
    // The Delete key in an item field of a blank line clears its tick.
    void clearTickOfBlankLine(int index);
    bool isLineBlank(int index) const;
    // Puts a product into the first free line (quantity 1), announces the
    // edit and recomputes the totals; returns the line's index.
    int insertProduct(const ProductForLine& product);

    // --- Totals -------------------------------------------------------------
    // RecalculateTotals and RecalculateTotalFromTax over the fields. An
    // amount that cannot be computed shows NotComputableText.
    void recalculateTotals();
    void recalculateTotalFromTax();

    // --- Lists and captions ---------------------------------------------------
    void setTermsList(const QStringList& terms);
    void setSalesPersonList(const QStringList& names);
    void applyTerminology(const BusinessSettings::Derived& derived);

    // --- Commands -------------------------------------------------------------
    // The date button: the calendar over the date text, then an edit.
    void runDateButton();
    // The edit menu's clipboard commands on the focused field of the form.
    void cutFocusedField();
    void copyFocusedField();
    void pasteFocusedField();

    // Moves the focus without running the checks of the field being left:
    // the program, not the user, is moving on.
    void giveFocusQuietly(QWidget* widget);
    bool focusChecksSuspended() const { return m_quietFocus > 0; }

    const BusinessSettings& settings() const { return m_settings; }
    Platform& platform() const { return m_platform; }

Q_SIGNALS:
    // The user changed the invoice (MarkModified).
    void edited();

private:
    friend class InvoiceFormBuilder;
    InvoiceLineEdit* focusedField() const;
    InvoiceLineEdit* textFieldOf(int storedField) const;
    void afterClipboardEdit(InvoiceLineEdit* field);
    void onTermChosen(int index);
    // Runs `change` over the record of the fields and shows what it changed.
    template <typename Change> void changeRecord(Change change);
    void markNotComputableFields();

    Platform& m_platform;
    const BusinessSettings& m_settings;
    FieldBehaviour* m_behaviour = nullptr;
    int m_quietFocus = 0;
    bool m_loading = false;

    QGroupBox* m_customerFrame = nullptr;
    std::array<InvoiceLineEdit*, 4> m_address{};
    InvoiceLineEdit* m_email = nullptr;
    InvoiceLineEdit* m_date = nullptr;
    QPushButton* m_dateButton = nullptr;
    InvoiceLineEdit* m_number = nullptr;
    QComboBox* m_salesPerson = nullptr;
    QComboBox* m_terms = nullptr;
    QCheckBox* m_paid = nullptr;
    InvoiceLineEdit* m_purchaseOrder = nullptr;
    std::array<ItemLineWidgets, LineCount> m_lines{};
    std::array<InvoiceLineEdit*, 4> m_notes{};
    InvoiceLineEdit* m_subtotal1 = nullptr;
    InvoiceLineEdit* m_discount = nullptr;
    InvoiceLineEdit* m_subtotal2 = nullptr;
    InvoiceLineEdit* m_shipping = nullptr;
    InvoiceLineEdit* m_salestax = nullptr;
    InvoiceLineEdit* m_total = nullptr;
    QLabel* m_taxLabel = nullptr;
    QLabel* m_taxExemptHeading = nullptr;
    QLabel* m_shippingLabel = nullptr;
};
