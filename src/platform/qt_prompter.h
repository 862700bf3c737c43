#pragma once

#include "platform/prompter.h"

// Message and input boxes as QMessageBox and QInputDialog, owned by the
// window the user works in (the active modal window, else the active one).
class QtPrompter : public Prompter {
public:
    MessageAnswer message(const QString& text, const QString& title, MessageButtons buttons,
                          MessageIcon icon, MessageAnswer defaultButton) override;
    MessageAnswer messageAt(const QString& text, MessageButtons buttons, MessageIcon icon,
                            const QString& title, int x, int y) override;
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& defaultText) override;
    void beep() override;
};
