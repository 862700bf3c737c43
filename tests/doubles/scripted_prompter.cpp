/*
 * Implements the scripted prompter. answer and answerInput append to one queue that message boxes
 * and input boxes share. Each question is first recorded in m_asked and passed to onAsk, and only
 * then takes the front of that queue. A message box accepts only a MessageAnswer its buttons
 * offer, and an input box accepts only an optional string. An empty queue or a mismatch goes to
 * the UnexpectedLog, and the box returns what closing it would give.
 */
#include "doubles/scripted_prompter.h"

namespace {

// What closing the box without choosing gives.
MessageAnswer closedAnswer(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok:
        return MessageAnswer::Ok;
    case MessageButtons::OkCancel:
    case MessageButtons::YesNoCancel:
        return MessageAnswer::Cancel;
    case MessageButtons::YesNo:
        return MessageAnswer::No;
    case MessageButtons::AbortRetryIgnore:
        return MessageAnswer::Abort;
    }
    // Reached only for a value outside the listed button sets.
    return MessageAnswer::Cancel;
}

QString describe(const AskedQuestion& question) {
    // Gives, for example, "Save changes?" (title "Invoice"), the form every report uses.
    return QStringLiteral("\"%1\" (title \"%2\")").arg(question.text, question.title);
}

} // namespace

void ScriptedPrompter::answer(MessageAnswer answer) {
    m_script.emplace_back(answer);
}

void ScriptedPrompter::answerInput(std::optional<QString> text) {
    m_script.emplace_back(std::move(text));
}

QStringList ScriptedPrompter::askedTexts() const {
    QStringList texts;
    for (const AskedQuestion& question : m_asked)
        texts.append(question.text);
    return texts;
}

// onAsk is left as it is; everything else starts over.
void ScriptedPrompter::clear() {
    m_script.clear();
    m_asked.clear();
    m_beeps = 0;
    m_unexpected.clear();
}

MessageAnswer ScriptedPrompter::message(const QString& text, const QString& title,
                                        MessageButtons buttons, MessageIcon icon,
                                        MessageAnswer defaultButton) {
    AskedQuestion question;
    question.kind = AskedQuestion::Kind::Message;
    question.text = text;
    question.title = title;
    question.buttons = buttons;
    question.icon = icon;
    question.defaultButton = defaultButton;
    return answerMessage(question);
}

// defaultButton stays None here, just as x and y stay -1 in message.
MessageAnswer ScriptedPrompter::messageAt(const QString& text, MessageButtons buttons,
                                          MessageIcon icon, const QString& title, int x, int y) {
    AskedQuestion question;
    question.kind = AskedQuestion::Kind::MessageAt;
    question.text = text;
    question.title = title;
    question.buttons = buttons;
    question.icon = icon;
    question.x = x;
    question.y = y;
    return answerMessage(question);
}

MessageAnswer ScriptedPrompter::answerMessage(const AskedQuestion& question) {
    // The question is recorded before anything is checked, so a question that goes wrong still
    // appears in asked().
    m_asked.append(question);
    if (onAsk)
        onAsk(question);
    if (m_script.empty()) {
        m_unexpected.report(QStringLiteral("message box without a scripted answer: ") +
                            describe(question));
        return closedAnswer(question.buttons);
    }
    const Answer next = m_script.front();
    // The front entry is consumed even when it turns out to be of the wrong kind, so each later
    // answer moves up by one question.
    m_script.pop_front();
    const MessageAnswer* answer = std::get_if<MessageAnswer>(&next);
    if (!answer) {
        m_unexpected.report(QStringLiteral("message box where an input box was scripted: ") +
                            describe(question));
        return closedAnswer(question.buttons);
    }
    // An answer outside OfferedAnswers for these buttons is rejected, and the report gives its
    // enum value as a number.
    if (!OfferedAnswers(question.buttons).contains(*answer)) {
        m_unexpected.report(
            QStringLiteral("scripted answer %1 is not a button of ").arg(int(*answer)) +
            describe(question));
        return closedAnswer(question.buttons);
    }
    return *answer;
}

std::optional<QString> ScriptedPrompter::input(const QString& prompt, const QString& title,
                                               const QString& defaultText) {
    AskedQuestion question;
    question.kind = AskedQuestion::Kind::Input;
    question.text = prompt;
    question.title = title;
    question.defaultText = defaultText;
    m_asked.append(question);
    if (onAsk)
        onAsk(question);
    if (m_script.empty()) {
        m_unexpected.report(QStringLiteral("input box without a scripted answer: ") +
                            describe(question));
        return std::nullopt;
    }
    const Answer next = m_script.front();
    m_script.pop_front();
    const auto* text = std::get_if<std::optional<QString>>(&next);
    if (!text) {
        m_unexpected.report(QStringLiteral("input box where a message box was scripted: ") +
                            describe(question));
        return std::nullopt;
    }
    // The scripted text is returned as it is, without looking at defaultText; a scripted empty
    // optional means the box was cancelled.
    return *text;
}
