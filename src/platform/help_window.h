#pragma once

#include <QWidget>

class QTextBrowser;

// The help window: the program's help topics (HTML compiled into the
// program) in a browser with back, forward and contents.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the topic of the context id; an unknown id shows the contents.
    void showTopic(int contextId);

    // The resource address of a context id's topic (contents when unknown).
    static QUrl topicUrl(int contextId);

    QTextBrowser* browser() const { return m_browser; }

private:
    QTextBrowser* m_browser;
};
