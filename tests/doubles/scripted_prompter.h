#pragma once

#include "doubles/unexpected.h"
#include "platform/prompter.h"

#include <QList>

#include <deque>
#include <functional>
#include <variant>

// One question as it was asked.
struct AskedQuestion {
    enum class Kind { Message, MessageAt, Input };
    Kind kind = Kind::Message;
    QString text; // the message, or the input box's prompt
    QString title;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    MessageAnswer defaultButton = MessageAnswer::None;
    int x = -1; // messageAt only
    int y = -1;
    QString defaultText; // input only
};

// Prompter that records every question and answers from a script. Answers
// are given ahead, in the order the questions will come. A question without
// a scripted answer, an answer of the wrong kind and an answer the box does
// not offer fail the test; the box then answers as if closed (Cancel, No,
// Abort or OK; an input box as cancelled).
class ScriptedPrompter : public Prompter {
public:
    // Queues the answer for the next message box.
    void answer(MessageAnswer answer);
    // Queues the answer for the next input box (nothing: cancelled).
    void answerInput(std::optional<QString> text);

    const QList<AskedQuestion>& asked() const { return m_asked; }
    // The texts of all questions asked, in order.
    QStringList askedTexts() const;
    int beeps() const { return m_beeps; }
    // Answers scripted but not used yet.
    int pendingAnswers() const { return int(m_script.size()); }
    const UnexpectedLog& unexpected() const { return m_unexpected; }
    void clear();

    // Called with each question before it is answered (for example to look
    // at the window state at that moment).
    std::function<void(const AskedQuestion&)> onAsk;

    MessageAnswer message(const QString& text, const QString& title, MessageButtons buttons,
                          MessageIcon icon, MessageAnswer defaultButton) override;
    MessageAnswer messageAt(const QString& text, MessageButtons buttons, MessageIcon icon,
                            const QString& title, int x, int y) override;
    std::optional<QString> input(const QString& prompt, const QString& title,
                                 const QString& defaultText) override;
    void beep() override { ++m_beeps; }

private:
    MessageAnswer answerMessage(const AskedQuestion& question);

    using Answer = std::variant<MessageAnswer, std::optional<QString>>;
    std::deque<Answer> m_script;
    QList<AskedQuestion> m_asked;
    int m_beeps = 0;
    UnexpectedLog m_unexpected;
};
