#pragma once

#include "platform/help_viewer.h"

#include <QObject>
#include <QPointer>

#include "platform/help_window.h"

// One help window, non-modal, created on first use. While a modal window is
// up the help window becomes its child so that it can still be read and
// scrolled; when that window goes, the help window stands on its own again.
class QtHelpViewer : public QObject, public HelpViewer {
    Q_OBJECT
public:
    QtHelpViewer();
    ~QtHelpViewer() override;

    void showTopic(int contextId) override;
    void offerStartPageChoice(bool shownAtStart, std::function<void(bool)> changed) override;

    HelpWindow* window() const { return m_window; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void attachTo(QWidget* parent);
    void createWindow();

    QPointer<HelpWindow> m_window;
    QPointer<QWidget> m_modalParent;
    bool m_open = false; // shown and not closed by the user
    bool m_startPageShown = true;
    std::function<void(bool)> m_startPageChanged;
};
