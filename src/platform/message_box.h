#pragma once

#include "platform/prompter.h"

#include <QMessageBox>
#include <QPoint>
#include <QRect>

class QWidget;

// The window a box opens over: the active modal window, else the active one.
QWidget* DialogOwner();

// The title a box shows: the given one, or the application's title when empty.
QString BoxTitle(const QString& title);

// Half of a length in whole pixels, a half pixel going to the even neighbour.
int HalfRoundedToEven(int length);

// Top-left corner for a box of the given size: x and y as given, or, where
// one is -1, centred on the owner's frame along that axis.
QPoint BoxPosition(QSize boxSize, const QRect& ownerFrame, int x, int y);

// A standard message box: the buttons, icon and default button of a question,
// optionally moved to a place of the caller's choosing just before it shows.
class PositionedMessageBox : public QMessageBox {
    Q_OBJECT
public:
    PositionedMessageBox(const QString& text, const QString& title, MessageButtons buttons,
                         MessageIcon icon, MessageAnswer defaultButton, QWidget* owner);

    // Shows the box with its top-left corner at (x, y); -1 centres it on the
    // owner (the screen without one) along that axis.
    void placeAt(int x, int y);

    MessageAnswer ask();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_placed = false;
    int m_x = -1;
    int m_y = -1;
};
