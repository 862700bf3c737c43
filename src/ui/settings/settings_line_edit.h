#pragma once

#include <QLineEdit>

class Prompter;

// A text field of the settings window with the behaviours some fields ask
// for: selecting from the caret to the end when it receives the focus, a
// filter on typed characters, and a limit on typing that never cuts a
// longer value the program puts in.
class SettingsLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit SettingsLineEdit(QWidget* parent = nullptr);

    // On receiving the focus, the selection is extended from its start (or
    // the caret) to the end of the text.
    void setSelectOnFocus(bool on) { m_selectOnFocus = on; }

    // Only the characters of `allowed` and backspace may be typed or pasted;
    // any other typed character is dropped with a beep through `prompter`,
    // and so are those of pasted text. Editing shortcuts are never filtered.
    // The region's decimal key types "." where `allowed` holds it, and the
    // region's date separator is taken where `allowed` holds "/".
    void setAllowedKeys(const QString& allowed, Prompter& prompter);

    // Typing stops at `limit` characters. A longer text given to setValue()
    // is kept whole; typing may shorten it but not lengthen it.
    void setTypingLimit(int limit);

    // Shows `value` without cutting it to the typing limit.
    void setValue(const QString& value);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fitLimitToText();

    bool m_selectOnFocus = false;
    QString m_allowed;
    Prompter* m_prompter = nullptr;
    int m_limit = 0;
};
