#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

#include <chrono>

class QProgressDialog;
class QWidget;

// The progress of long work done in a window: a window-modal dialog with
// a bar and Cancel (objectName "dlgProgress"). It shows from the start when
// the work has at least `showFrom` steps and never for shorter work, so a
// short job does not flash a window. While it is up, events keep flowing.
class WorkProgress {
public:
    WorkProgress(QWidget& owner, const QString& title, int steps, int showFrom);

    // For work whose length is known only as it goes (a read of a file
    // that may sit on a slow shared folder): the dialog shows once the work
    // has run for `showAfter` and, by how far advance() says it is, has
    // still at least half that long to go. It is modal to the whole
    // program.
    WorkProgress(QWidget& owner, const QString& title, int steps,
                 std::chrono::milliseconds showAfter);

    ~WorkProgress();
    WorkProgress(const WorkProgress&) = delete;
    WorkProgress& operator=(const WorkProgress&) = delete;

    // `done` steps of the work are done; `text` says what is being done.
    // False once the user has cancelled.
    bool advance(int done, const QString& text);
    bool cancelled() const;

    // Whether the dialog is up (events then flow in advance()).
    bool shown() const { return m_shown; }

private:
    void create(QWidget& owner, const QString& title, int steps);
    void show();
    bool dueToShow(int done) const;

    QPointer<QProgressDialog> m_dialog;
    bool m_shown = false;
    int m_steps = 1;
    // Negative: shown from the start or never.
    std::chrono::milliseconds m_showAfter{-1};
    QElapsedTimer m_started;
};
