#pragma once

#include "ui/settings/rtf_editor_key_states.h"

#include <QStatusBar>

class QKeyEvent;
class QLabel;
class QTimer;

// The header editor's status bar: a "status" panel for messages and the
// caret's line, then caps lock, num lock, insert mode and the time.
class RtfEditorStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit RtfEditorStatusBar(QWidget* parent = nullptr);

    void setStatus(const QString& text);
    QString status() const;
    // "Line : " and the 1-based line, with thousands separators.
    void showLine(int oneBasedLine);
    void setOverwrite(bool overwrite);
    // Follows the lock keys through a key the window received.
    void observeKey(const QKeyEvent& event);
    // Rewrites the time panel (also done every second).
    void showTime();

private:
    QLabel* addPanel(const char* name, const QString& longestText);
    void showLockStates();

    QLabel* m_status = nullptr;
    QLabel* m_caps = nullptr;
    QLabel* m_num = nullptr;
    QLabel* m_insert = nullptr;
    QLabel* m_time = nullptr;
    QTimer* m_clock = nullptr;
    LockKeyStates m_locks;
};
