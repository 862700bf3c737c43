#pragma once

#include <QString>
#include <QValidator>

#include <functional>
#include <optional>

class QKeyEvent;
class QLineEdit;

// A key held with Ctrl (but not Alt) or with Meta: select all, copy, cut,
// paste, undo and the like, which a key filter leaves alone.
bool IsEditingShortcut(const QKeyEvent& event);

// The character a key event types, as a classic text box sees it: printable
// characters, Enter (13), Backspace (8) and Escape (27). Nothing for keys
// that type nothing (arrows, Home, End, Delete, function keys, Tab) and for
// editing shortcuts.
std::optional<QChar> TypedCharacter(const QKeyEvent& event);

// What the key filter made of a typed character.
enum class TypedKey {
    Passed,  // the field takes the key as it is
    Refused, // dropped: the caller sounds the beep
    Entered, // typed into the field as another character (the region's
             // decimal key as "." in an amount field): the key is used up
};

// Runs a character typed into `field` through the key filter of `allowed`
// (backspace allowed) under the user's regional settings.
TypedKey FilterTypedKey(QLineEdit& field, QChar typed, QStringView allowed);

// The key filter of a text field for text that arrives without being typed
// (pasted with the keyboard, the context menu or the middle button, or
// dropped): it passes the filter as if each character had been typed, so
// refused characters are dropped, with one beep for the lot. In a field
// that takes amounts, a pasted number in the region's form ("1.234,56" in
// de_DE) first becomes the program's ("1234.56"). Typed keys are
// filtered by the field's own key handling before they get here. Text the
// program puts in goes through SetTextUnfiltered.
class KeyFilterValidator : public QValidator {
    Q_OBJECT
public:
    KeyFilterValidator(QLineEdit& field, QString allowed, std::function<void()> beep);

    State validate(QString& input, int& pos) const override;

private:
    QString m_allowed;
    QString m_before; // the field's text before the change being validated
    std::function<void()> m_beep;
};

// Puts `text` into `field` as the program does: whole, past any filter.
void SetTextUnfiltered(QLineEdit& field, const QString& text);
