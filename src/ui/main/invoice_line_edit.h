#pragma once

#include <QColor>
#include <QLineEdit>

// A text field of the invoice. Typing is limited to the field's design
// length, but a text put in by the program is shown whole, however long, so
// that loading and saving an invoice never shortens a stored value.
// Optionally, on receiving the focus, the selection runs from where the
// caret stood when the field was last left to the end of the text (the
// whole text after the program has put a text in).
class InvoiceLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit InvoiceLineEdit(QWidget* parent = nullptr);

    // Most characters typing may bring the text to (0: no limit of our own).
    void setDesignLimit(int characters);
    int designLimit() const { return m_designLimit; }

    void setSelectOnFocus(bool on) { m_selectOnFocus = on; }

    // Puts a text in as the program does: whole, past the field's filter,
    // caret at the start.
    void setFieldText(const QString& text);

    // Shows the text in the warning colour, with `why` as the tool tip; an
    // empty `why` shows it normally again.
    void setWarning(const QString& why);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int m_designLimit = 0;
    bool m_selectOnFocus = false;
    int m_caretWhenLeft = 0;
    QColor m_normalText;
};
