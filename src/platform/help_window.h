#pragma once

#include <QWidget>

#include <functional>

class QCheckBox;
class QTextBrowser;

// The help window: the program's help topics (HTML compiled into the
// program) in a browser with back, forward and contents. Esc closes it.
// Beside the quick start topic it offers the choice of showing that topic
// at every start.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the topic of the context id; an unknown id shows the contents.
    void showTopic(int contextId);

    // The resource address of a context id's topic (contents when unknown).
    static QUrl topicUrl(int contextId);

    // The tick box "Show this page when Velloran starts" and what a change of
    // it tells.
    void setStartPageChoice(bool shownAtStart, std::function<void(bool)> changed);

    QTextBrowser* browser() const { return m_browser; }
    QCheckBox* startPageChoice() const { return m_startPage; }

private:
    void showChoiceForTopic(const QUrl& source);

    QTextBrowser* m_browser;
    QCheckBox* m_startPage;
    std::function<void(bool)> m_startPageChanged;
};
