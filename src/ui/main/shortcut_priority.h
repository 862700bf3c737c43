#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>

class QWidget;

// Gives the window's menu shortcuts priority over the keys a text field or
// list would otherwise keep for itself (Ctrl+Ins copies and Ctrl+A selects
// all in a text field): the menu command runs, as the user expects from
// the menu.
class ShortcutPriority : public QObject {
    Q_OBJECT
public:
    ShortcutPriority(QList<QKeySequence> shortcuts, QObject* parent);

    void watch(QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QKeySequence> m_shortcuts;
};
