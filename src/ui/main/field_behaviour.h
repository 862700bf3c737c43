#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class InvoiceForm;
class QComboBox;
class QFocusEvent;
class QKeyEvent;
class QLineEdit;
class QWidget;

// How a field of the invoice reacts to keys and to losing the focus.
enum class FieldKind {
    Text,       // customer lines, e-mail, purchase order number, message lines
    Date,       // Inv_Date: date characters only; Enter opens the calendar
    ItemText,   // Part_No, Desc: the Delete-key line rule
    ItemAmount, // Qty, Price: amount characters, the line rule, totals on key release
    Discount,   // amount characters, totals on key release
    Shipping,   // signed amount characters, totals on key release
    Salestax,   // signed amount characters, total from the tax on key release
    Calculated, // Extended, subtotals, Total: every key refused
    ComboText,  // the text of the salesperson and terms boxes
};

struct FieldRole {
    FieldKind kind = FieldKind::Text;
    int line = -1;                        // item line of ItemText, ItemAmount, Calculated
    QString calculatedMessage;            // Calculated: what the field is
    QWidget* focusAfterMessage = nullptr; // Calculated: where the focus goes then
};

// The editing rules of the invoice fields, as an event filter on each field.
class FieldBehaviour : public QObject {
    Q_OBJECT
public:
    explicit FieldBehaviour(InvoiceForm& form);

    void attach(QLineEdit* field, const FieldRole& role);
    void attachComboBox(QComboBox* box);

    // Title and texts of the calculated-field messages.
    static const QString CalculatedTitle;
    static QString ExtendedMessage();
    static QString Subtotal1Message();
    static QString Subtotal2Message();
    static QString TotalMessage();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool keyPressed(QLineEdit& field, const FieldRole& role, QKeyEvent& event);
    void keyReleased(const FieldRole& role);
    void focusLost(QLineEdit& field, const FieldRole& role, const QFocusEvent& event);
    bool deleteKeyLineRule(QLineEdit& field, int line);
    bool filterCharacter(QLineEdit& field, QChar character, QStringView allowed);
    void beep();
    void refuseCalculatedKey(QLineEdit& field, const FieldRole& role, const QKeyEvent& event);
    void checkDate(QLineEdit& field);
    void checkEmail(QLineEdit& field);
    void recalculateFor(FieldKind kind);

    InvoiceForm& m_form;
    QHash<const QObject*, FieldRole> m_roles;
};
