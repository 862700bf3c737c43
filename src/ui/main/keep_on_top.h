#pragma once

#include <QObject>

class QWidget;
class WindowSystem;

// SetTopmost(window, on) each time the window is shown or activated, so a
// small modal window never hides behind others. Lives as the window's child.
class KeepOnTop : public QObject {
public:
    KeepOnTop(WindowSystem& windows, QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowSystem& m_windows;
    QWidget& m_window;
};
