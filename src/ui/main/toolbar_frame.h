#pragma once

#include <QFrame>

struct MainActions;
class QToolButton;

// The toolbar frame FrameOption: ten picture buttons, each running the
// same command as its menu item.
class ToolbarFrame : public QFrame {
    Q_OBJECT
public:
    ToolbarFrame(const MainActions& actions, QWidget* parent);

    static constexpr int ButtonCount = 10;
    // Designed size (twips).
    static constexpr int DesignWidth = 5040;
    static constexpr int DesignHeight = 600;

private:
    QToolButton* addButton(const QString& name, const QString& toolTip, QAction* action,
                           int picture);
};
