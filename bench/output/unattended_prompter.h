#pragma once

#include "platform/prompter.h"

#include <QString>

// A prompter for benchmarks, where nobody answers: a question with the
// title given is answered Yes (the user goes on), any other question is a
// fault that ends the program.
class UnattendedPrompter : public Prompter {
public:
    explicit UnattendedPrompter(QString yesTitle = {}) : m_yesTitle(std::move(yesTitle)) {}

    MessageAnswer message(const QString& text, const QString& title, MessageButtons, MessageIcon,
                          MessageAnswer) override {
        if (!m_yesTitle.isEmpty() && title == m_yesTitle)
            return MessageAnswer::Yes;
        qFatal("unexpected question: %s", qPrintable(text));
    }
    MessageAnswer messageAt(const QString& text, MessageButtons, MessageIcon, const QString&, int,
                            int) override {
        qFatal("unexpected question: %s", qPrintable(text));
    }
    std::optional<QString> input(const QString& prompt, const QString&, const QString&) override {
        qFatal("unexpected input box: %s", qPrintable(prompt));
    }
    void beep() override {}

private:
    QString m_yesTitle;
};
