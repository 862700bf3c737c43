#include "ui/common/work_progress.h"

#include <QApplication>
#include <QProgressBar>
#include <QProgressDialog>

#include <climits>

WorkProgress::WorkProgress(QWidget& owner, const QString& title, int steps, int showFrom) {
    create(owner, title, steps);
    if (steps >= showFrom)
        show();
}

WorkProgress::WorkProgress(QWidget& owner, const QString& title, int steps,
                           std::chrono::milliseconds showAfter)
    : m_showAfter(qMax(showAfter, std::chrono::milliseconds(0))) {
    create(owner, title, steps);
    // Nothing else in the program takes input meanwhile: the work was
    // started from a window that is gone (a dialog) or may be any.
    m_dialog->setWindowModality(Qt::ApplicationModal);
    m_started.start();
}

WorkProgress::~WorkProgress() {
    delete m_dialog.data();
    if (m_shown)
        QApplication::restoreOverrideCursor();
}

void WorkProgress::create(QWidget& owner, const QString& title, int steps) {
    m_steps = qMax(1, steps);
    m_dialog = new QProgressDialog(&owner);
    m_dialog->setObjectName(QStringLiteral("dlgProgress"));
    m_dialog->setWindowTitle(title);
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setRange(0, m_steps);
    m_dialog->setCancelButtonText(QStringLiteral("Cancel"));
    // The bar speaks the work's name to a screen reader.
    if (auto* bar = m_dialog->findChild<QProgressBar*>())
        bar->setAccessibleName(title);
    // Shown by hand, never after a delay of its own.
    m_dialog->setMinimumDuration(INT_MAX);
}

void WorkProgress::show() {
    m_shown = true;
    // Cancel takes a plain pointer, over a busy one the work may show.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    m_dialog->setValue(0);
    m_dialog->show();
    QApplication::processEvents();
}

bool WorkProgress::dueToShow(int done) const {
    if (m_showAfter.count() < 0)
        return false;
    const qint64 elapsed = m_started.elapsed();
    if (elapsed < m_showAfter.count())
        return false;
    if (done <= 0)
        return true;
    const qint64 left = elapsed * qMax(0, m_steps - done) / done;
    return left >= m_showAfter.count() / 2;
}

bool WorkProgress::advance(int done, const QString& text) {
    if (!m_dialog)
        return false;
    if (!m_shown && dueToShow(done))
        show();
    if (m_shown) {
        m_dialog->setLabelText(text);
        m_dialog->setValue(qBound(0, done, m_steps));
        // Let the Cancel click and the repaint through.
        QApplication::processEvents();
    }
    return !m_dialog->wasCanceled();
}

bool WorkProgress::cancelled() const {
    return !m_dialog || m_dialog->wasCanceled();
}
