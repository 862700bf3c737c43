#pragma once

#include <QList>
#include <QString>

#include <optional>

// The buttons a message box offers.
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, AbortRetryIgnore };

// The icon a message box shows.
enum class MessageIcon { None, Information, Question, Exclamation, Critical };

// The button the user chose. The numbers are the classic message-box results.
// None: no button (only as "no default button given" or a box closed otherwise).
enum class MessageAnswer {
    None = 0,
    Ok = 1,
    Cancel = 2,
    Abort = 3,
    Retry = 4,
    Ignore = 5,
    Yes = 6,
    No = 7
};

// The answers a set of buttons offers, in the order the buttons stand; the
// first is the default when none is given.
inline QList<MessageAnswer> OfferedAnswers(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok:
        return {MessageAnswer::Ok};
    case MessageButtons::OkCancel:
        return {MessageAnswer::Ok, MessageAnswer::Cancel};
    case MessageButtons::YesNo:
        return {MessageAnswer::Yes, MessageAnswer::No};
    case MessageButtons::YesNoCancel:
        return {MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Cancel};
    case MessageButtons::AbortRetryIgnore:
        return {MessageAnswer::Abort, MessageAnswer::Retry, MessageAnswer::Ignore};
    }
    return {MessageAnswer::Ok};
}

// Questions and messages to the user: modal message boxes, the input box and
// the beep. Every window asks through this role so that tests can answer.
class Prompter {
public:
    virtual ~Prompter() = default;

    // A modal message box centred on the active window. An empty title gives
    // the application's title. defaultButton None means the first button.
    virtual MessageAnswer message(const QString& text, const QString& title,
                                  MessageButtons buttons = MessageButtons::Ok,
                                  MessageIcon icon = MessageIcon::None,
                                  MessageAnswer defaultButton = MessageAnswer::None) = 0;

    // The same message box with its top-left corner at (x, y) in screen
    // pixels; -1 centres the box on its owner (the active window) along that
    // axis.
    virtual MessageAnswer messageAt(const QString& text, MessageButtons buttons, MessageIcon icon,
                                    const QString& title, int x, int y) = 0;

    // A modal input box; nothing when the user cancels it.
    virtual std::optional<QString> input(const QString& prompt, const QString& title,
                                         const QString& defaultText = {}) = 0;

    // The system beep.
    virtual void beep() = 0;
};
