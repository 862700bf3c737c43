#include "ui/common/work_progress.h"

#include <QApplication>
#include <QProgressDialog>

#include <climits>

WorkProgress::WorkProgress(QWidget& owner, const QString& title, int steps, int showFrom)
    : m_shown(steps >= showFrom) {
    m_dialog = new QProgressDialog(&owner);
    m_dialog->setObjectName(QStringLiteral("dlgProgress"));
    m_dialog->setWindowTitle(title);
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setRange(0, qMax(1, steps));
    m_dialog->setCancelButtonText(QStringLiteral("Cancel"));
    // Shown by hand below, never after a delay of its own.
    m_dialog->setMinimumDuration(INT_MAX);
    if (m_shown) {
        // Cancel takes a plain pointer, over a busy one the work may show.
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        m_dialog->setValue(0);
        m_dialog->show();
        QApplication::processEvents();
    }
}

WorkProgress::~WorkProgress() {
    delete m_dialog.data();
    if (m_shown)
        QApplication::restoreOverrideCursor();
}

bool WorkProgress::advance(int done, const QString& text) {
    if (!m_dialog)
        return false;
    if (m_shown) {
        m_dialog->setLabelText(text);
        m_dialog->setValue(done);
        // Let the Cancel click and the repaint through.
        QApplication::processEvents();
    }
    return !m_dialog->wasCanceled();
}

bool WorkProgress::cancelled() const {
    return !m_dialog || m_dialog->wasCanceled();
}
