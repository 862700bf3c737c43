#pragma once

#include <QPointer>
#include <QString>

class QProgressDialog;
class QWidget;

// The progress of long work done in a window: a window-modal dialog with
// a bar and Cancel (objectName "dlgProgress"). It shows from the start when
// the work has at least `showFrom` steps and never for shorter work, so a
// short job does not flash a window. While it is up, events keep flowing.
class WorkProgress {
public:
    WorkProgress(QWidget& owner, const QString& title, int steps, int showFrom);
    ~WorkProgress();
    WorkProgress(const WorkProgress&) = delete;
    WorkProgress& operator=(const WorkProgress&) = delete;

    // `done` steps of the work are done; `text` says what is being done.
    // False once the user has cancelled.
    bool advance(int done, const QString& text);
    bool cancelled() const;

private:
    QPointer<QProgressDialog> m_dialog;
    bool m_shown = false;
};
