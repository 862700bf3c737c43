#pragma once

#include "doubles/unexpected.h"
#include "platform/clipboard.h"
#include "platform/help_viewer.h"
#include "platform/pickers.h"
#include "platform/shell.h"
#include "platform/sound.h"
#include "platform/window_system.h"

#include <QKeySequence>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <deque>
#include <variant>

// A clipboard of its own, so tests neither see nor change the system's.
class FakeClipboard : public Clipboard {
public:
    QString text() const override { return m_text; }
    void clear() override;
    void setText(const QString& text) override;
    QImage image() const override { return m_image; }
    void setImage(const QImage& image) override;

    // Every text put on the clipboard, in order.
    const QStringList& textsSet() const { return m_textsSet; }
    int clears() const { return m_clears; }

private:
    QString m_text;
    QImage m_image;
    QStringList m_textsSet;
    int m_clears = 0;
};

// Records what the program asked the desktop to open or start, and the
// messages it handed to the e-mail program.
class RecordingShell : public Shell {
public:
    struct StartedProgram {
        QString program;
        QStringList arguments;
        QString workingFolder;
    };
    // A message: a mailto: address (composeMail), or an address, a subject
    // and an attachment (composeMailWithAttachment).
    struct Mail {
        QUrl mailto;
        QString address;
        QString subject;
        QString attachment;
    };

    bool openUrl(const QUrl& url) override;
    bool startProgram(const QString& program, const QStringList& arguments,
                      const QString& workingFolder) override;
    MailLaunch composeMail(const QUrl& mailto) override;
    MailLaunch composeMailWithAttachment(const QString& address, const QString& subject,
                                         const QString& attachment) override;

    const QList<QUrl>& openedUrls() const { return m_urls; }
    const QList<StartedProgram>& startedPrograms() const { return m_programs; }
    const QList<Mail>& mails() const { return m_mails; }
    // The mailto: addresses of composeMail(), in order.
    QList<QUrl> mailtoAddresses() const;

    // What the calls report (true: a handler took it / the program started).
    bool openUrlSucceeds = true;
    bool startProgramSucceeds = true;
    // What composing a message reports...
    MailLaunch mailLaunch;
    // ... unless messages are handed on to another shell (a real one, whose
    // helpers the test replaced by stand-ins on PATH): its answer then.
    Shell* composeThrough = nullptr;

private:
    QList<QUrl> m_urls;
    QList<StartedProgram> m_programs;
    QList<Mail> m_mails;
};

// Records the help topics opened and the start-page choice offered; a test
// makes the user's choice with chooseStartPage().
class RecordingHelpViewer : public HelpViewer {
public:
    void showTopic(int contextId) override { m_topics.append(contextId); }
    void offerStartPageChoice(bool shownAtStart, std::function<void(bool)> changed) override {
        m_startPageShown = shownAtStart;
        m_startPageChanged = std::move(changed);
    }
    const QList<int>& topics() const { return m_topics; }
    bool startPageChoiceOffered() const { return bool(m_startPageChanged); }
    bool startPageShown() const { return m_startPageShown; }
    void chooseStartPage(bool shown) {
        m_startPageShown = shown;
        if (m_startPageChanged)
            m_startPageChanged(shown);
    }

private:
    QList<int> m_topics;
    bool m_startPageShown = false;
    std::function<void(bool)> m_startPageChanged;
};

// Records the sound files played (silently, at once).
class RecordingSound : public Sound {
public:
    void playFile(const QString& path) override { m_played.append(path); }
    const QStringList& played() const { return m_played; }

private:
    QStringList m_played;
};

// Pickers answering from a script, recording what was asked. A picker
// without a scripted answer fails the test and counts as cancelled.
class ScriptedPickers : public Pickers {
public:
    struct Request {
        enum class Kind { Font, Color, OpenFile, SaveFile };
        Kind kind = Kind::Font;
        FontChoice initialFont; // Font
        QColor initialColor;    // Color
        QString title;          // OpenFile, SaveFile
        QString filter;         // OpenFile, SaveFile
        QString proposedPath;   // SaveFile
    };

    void answerFont(std::optional<FontChoice> choice);
    void answerColor(std::optional<QColor> color);
    void answerOpenFile(std::optional<QString> path);
    void answerSaveFile(std::optional<QString> path);

    const QList<Request>& requests() const { return m_requests; }
    int pendingAnswers() const { return int(m_script.size()); }
    const UnexpectedLog& unexpected() const { return m_unexpected; }

    std::optional<FontChoice> chooseFont(const FontChoice& initial, QWidget* owner) override;
    std::optional<QColor> chooseColor(const QColor& initial, QWidget* owner) override;
    std::optional<QString> chooseOpenFile(const QString& title, const QString& filter,
                                          QWidget* owner) override;
    std::optional<QString> chooseSaveFile(const QString& title, const QString& proposedPath,
                                          const QString& filter, QWidget* owner) override;

private:
    // A file-save answer, told apart from a file-open one.
    struct SavePath {
        QString path;
    };
    using Answer = std::variant<std::optional<FontChoice>, std::optional<QColor>,
                                std::optional<QString>, std::optional<SavePath>>;
    template <typename T> std::optional<T> next(const char* what);

    std::deque<Answer> m_script;
    QList<Request> m_requests;
    UnexpectedLog m_unexpected;
};

// Records window-system requests. Windows of other programs are simulated
// by titles added with addForeignWindow(); like the program's own window
// system on Linux, it says it cannot find other windows unless a test sets
// findsOtherWindows.
class RecordingWindowSystem : public WindowSystem {
public:
    void setTopmost(QWidget& window, bool on) override;
    bool activateWindowTitled(const QString& titlePart) override;
    bool canFindOtherWindows() const override { return findsOtherWindows; }
    void sendKeystroke(const QKeySequence& key) override { m_keystrokes.append(key); }
    void bringToFront(QWidget& window) override;

    void addForeignWindow(const QString& title) { m_foreignTitles.append(title); }
    bool findsOtherWindows = false;
    // Every keystroke sent to the foreground window, in order.
    const QList<QKeySequence>& keystrokes() const { return m_keystrokes; }

    // Whether the window was last set topmost.
    bool isTopmost(const QWidget& window) const { return m_topmost.contains(&window); }
    // Every title searched for, in order, and the one activated last.
    const QStringList& searchedTitles() const { return m_searched; }
    const QString& activatedTitle() const { return m_activated; }
    int bringToFrontCount() const { return m_broughtToFront; }

private:
    QSet<const QWidget*> m_topmost;
    QStringList m_foreignTitles;
    QStringList m_searched;
    QList<QKeySequence> m_keystrokes;
    QString m_activated;
    int m_broughtToFront = 0;
};
