#include "ui/main/invoice_line_edit.h"

#include "invoice/invoice_rules.h"
#include "ui/common/text_field_filter.h"
#include "ui/common/theme_colours.h"

#include <QFocusEvent>

namespace {
// QLineEdit's own ceiling on maxLength.
constexpr int UnlimitedLength = int(LongestFieldText);
} // namespace

InvoiceLineEdit::InvoiceLineEdit(QWidget* parent) : QLineEdit(parent) {}

void InvoiceLineEdit::setDesignLimit(int characters) {
    m_designLimit = characters;
    setMaxLength(characters > 0 ? qMax(characters, int(text().size())) : UnlimitedLength);
}

void InvoiceLineEdit::setFieldText(const QString& text) {
    // Raise the limit to the text's length so that nothing is cut off (up to
    // QLineEdit's own ceiling, which no field of a real invoice comes near).
    const int limit = m_designLimit > 0 ? m_designLimit : UnlimitedLength;
    setMaxLength(int(qBound(qsizetype(limit), text.size(), qsizetype(UnlimitedLength))));
    SetTextUnfiltered(*this, text);
    setCursorPosition(0);
    m_caretWhenLeft = 0;
}

void InvoiceLineEdit::setWarning(const QString& why) {
    if (toolTip() == why)
        return;
    setToolTip(why);
    QPalette colours = palette();
    if (why.isEmpty()) {
        colours.setColor(QPalette::Text, m_normalText);
    } else {
        m_normalText = colours.color(QPalette::Text);
        colours.setColor(QPalette::Text,
                         ReadableOn(QColor(Qt::red).darker(120), colours.color(QPalette::Base)));
    }
    setPalette(colours);
}

void InvoiceLineEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (!m_selectOnFocus) {
        // Qt selects the whole text of a field reached with Tab; these
        // fields select nothing of their own.
        deselect();
        return;
    }
    const int length = int(text().size());
    const int start = qBound(0, m_caretWhenLeft, length);
    setSelection(start, length - start);
}

void InvoiceLineEdit::focusOutEvent(QFocusEvent* event) {
    m_caretWhenLeft = hasSelectedText() ? selectionStart() : cursorPosition();
    QLineEdit::focusOutEvent(event);
}
