/*
 * Wraps QMessageBox for the program's own button sets and icons, translating MessageAnswer to and
 * from standard buttons through one table. A box is built, may be given a position with placeAt,
 * then run with ask(), which afterwards hands the keyboard back to the earlier window. At showing,
 * a placed box is centred on its owner's window, or on the primary screen's free area, on each
 * axis given as -1.
 */
#include "platform/message_box.h"

#include "platform/keyboard_return.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include <array>
#include <utility>

namespace {

struct ButtonPair {
    MessageAnswer answer;
    QMessageBox::StandardButton button;
};

// One table serves both directions; an answer missing from it maps to NoButton, and a button
// missing from it maps to None.
constexpr std::array<ButtonPair, 7> kButtons = {{
    {MessageAnswer::Ok, QMessageBox::Ok},
    {MessageAnswer::Cancel, QMessageBox::Cancel},
    {MessageAnswer::Abort, QMessageBox::Abort},
    {MessageAnswer::Retry, QMessageBox::Retry},
    {MessageAnswer::Ignore, QMessageBox::Ignore},
    {MessageAnswer::Yes, QMessageBox::Yes},
    {MessageAnswer::No, QMessageBox::No},
}};

QMessageBox::StandardButton toButton(MessageAnswer answer) {
    for (const auto& pair : kButtons)
        if (pair.answer == answer)
            return pair.button;
    return QMessageBox::NoButton;
}

MessageAnswer toAnswer(QMessageBox::StandardButton button) {
    for (const auto& pair : kButtons)
        if (pair.button == button)
            return pair.answer;
    return MessageAnswer::None;
}

QMessageBox::Icon toIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::None:
        return QMessageBox::NoIcon;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Critical:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

} // namespace

// An open modal dialog owns new boxes ahead of the active window, so a box raised over a dialog
// belongs to that dialog.
QWidget* DialogOwner() {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

QString BoxTitle(const QString& title) {
    return title.isEmpty() ? QGuiApplication::applicationDisplayName() : title;
}

// Halves a length, rounding a half pixel to the even neighbour: 7 gives 4 (3 is odd), 5 gives 2,
// 10 gives 5 and -7 gives -4.
int HalfRoundedToEven(int length) {
    const int half = length / 2;
    // An odd length gives a half pixel: go to the even one of half, half + 1.
    if (length % 2 != 0 && half % 2 != 0)
        return half + (length > 0 ? 1 : -1);
    return half;
}

QPoint BoxPosition(QSize boxSize, const QRect& ownerFrame, int x, int y) {
    const int centreX = ownerFrame.left() + HalfRoundedToEven(ownerFrame.width());
    const int centreY = ownerFrame.top() + HalfRoundedToEven(ownerFrame.height());
    // A -1 on an axis means centre: an owner at left 100 and 801 wide has its centre at 100 + 400
    // = 500, and a box 301 wide then starts at 500 - 150 = 350.
    return {x == -1 ? centreX - HalfRoundedToEven(boxSize.width()) : x,
            y == -1 ? centreY - HalfRoundedToEven(boxSize.height()) : y};
}

PositionedMessageBox::PositionedMessageBox(const QString& text, const QString& title,
                                           MessageButtons buttons, MessageIcon icon,
                                           MessageAnswer defaultButton, QWidget* owner)
    : QMessageBox(toIcon(icon), BoxTitle(title), text, QMessageBox::NoButton, owner) {
    const QList<MessageAnswer> answers = OfferedAnswers(buttons);
    for (MessageAnswer answer : answers)
        addButton(toButton(answer));
    // A default that is not among the offered buttons falls back to the first offered one.
    const MessageAnswer chosenDefault =
        answers.contains(defaultButton) ? defaultButton : answers.first();
    setDefaultButton(toButton(chosenDefault));
    // Escape closes the box as its cancelling button, where it has one.
    if (answers.contains(MessageAnswer::Cancel))
        setEscapeButton(QMessageBox::Cancel);
    else if (answers.contains(MessageAnswer::No))
        setEscapeButton(QMessageBox::No);
    else if (answers.size() == 1)
        setEscapeButton(toButton(answers.first()));
}

void PositionedMessageBox::placeAt(int x, int y) {
    m_placed = true;
    m_x = x;
    m_y = y;
}

MessageAnswer PositionedMessageBox::ask() {
    // Made before exec() and destroyed on return, so the keyboard goes back only once the box has
    // closed.
    KeyboardReturn keyboard;
    exec();
    // A clicked button outside the table comes back as None.
    return toAnswer(standardButton(clickedButton()));
}

void PositionedMessageBox::showEvent(QShowEvent* event) {
    // The base class settles the box's size here; the window is mapped after
    // this event, so moving now places it before it appears.
    QMessageBox::showEvent(event);
    // Only the program's own show moves the box, and only after placeAt; spontaneous show events
    // come from the window system.
    if (!m_placed || event->spontaneous())
        return;
    QRect ownerFrame;
    // The centring area is the frame of the owner's top-level window, not the owner widget itself.
    if (QWidget* owner = parentWidget())
        ownerFrame = owner->window()->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen())
        ownerFrame = screen->availableGeometry();
    // The box's frame size is used, so its title bar counts in the centring.
    move(BoxPosition(frameGeometry().size(), ownerFrame, m_x, m_y));
}
