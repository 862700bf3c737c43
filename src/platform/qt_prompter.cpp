/*
 * Implements the Prompter role. Messages use a PositionedMessageBox and text input uses a
 * QInputDialog, both owned by DialogOwner(); beep uses the system beep.
 */
#include "platform/qt_prompter.h"

#include "platform/keyboard_return.h"
#include "platform/message_box.h"

#include <QApplication>
#include <QInputDialog>

MessageAnswer QtPrompter::message(const QString& text, const QString& title, MessageButtons buttons,
                                  MessageIcon icon, MessageAnswer defaultButton) {
    PositionedMessageBox box(text, title, buttons, icon, defaultButton, DialogOwner());
    return box.ask();
}

MessageAnswer QtPrompter::messageAt(const QString& text, MessageButtons buttons, MessageIcon icon,
                                    const QString& title, int x, int y) {
    // messageAt sets no default button and moves the box to the given point before asking.
    PositionedMessageBox box(text, title, buttons, icon, MessageAnswer::None, DialogOwner());
    box.placeAt(x, y);
    return box.ask();
}

std::optional<QString> QtPrompter::input(const QString& prompt, const QString& title,
                                         const QString& defaultText) {
    QInputDialog dialog(DialogOwner());
    dialog.setWindowTitle(BoxTitle(title));
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    KeyboardReturn keyboard;
    // Cancelling or closing the dialog yields std::nullopt; an accepted empty text comes back as
    // an empty string.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

void QtPrompter::beep() {
    QApplication::beep();
}
