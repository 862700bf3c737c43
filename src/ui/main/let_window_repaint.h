#pragma once

#include <QCoreApplication>
#include <QEventLoop>

// Lets the window repaint between the steps of a long command. Input waits
// until the command is done, so no other command can start in between.
inline void LetWindowRepaint() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
