/*
 * Test doubles for the platform interfaces: each records the program's calls in lists a test reads
 * back, and answers from fields or a queue the test fills beforehand. The clipboard keeps text or
 * an image, never both; the shell can hand mail on to another shell; the pickers consume their
 * scripted answers strictly in order; the window system simulates other programs' windows by
 * title.
 */
#include "doubles/recording_doubles.h"

void FakeClipboard::clear() {
    m_text.clear();
    m_image = QImage();
    ++m_clears;
}

void FakeClipboard::setText(const QString& text) {
    m_text = text;
    // Text and image replace each other, so after setText() image() is null and after setImage()
    // text() is empty.
    m_image = QImage();
    m_textsSet.append(text);
}

void FakeClipboard::setImage(const QImage& image) {
    m_image = image;
    // Images are not added to textsSet(), which lists texts only.
    m_text.clear();
}

bool RecordingShell::openUrl(const QUrl& url) {
    m_urls.append(url);
    return openUrlSucceeds;
}

bool RecordingShell::startProgram(const QString& program, const QStringList& arguments,
                                  const QString& workingFolder) {
    m_programs.append({program, arguments, workingFolder});
    return startProgramSucceeds;
}

MailLaunch RecordingShell::composeMail(const QUrl& mailto) {
    // Only the mailto field is filled, which is how mailtoAddresses() tells these apart from
    // attachment messages.
    m_mails.append({mailto, {}, {}, {}});
    // The call is recorded even when handed on, so mails() lists it whatever the other shell
    // answers.
    return composeThrough ? composeThrough->composeMail(mailto) : mailLaunch;
}

MailLaunch RecordingShell::composeMailWithAttachment(const QString& address, const QString& subject,
                                                     const QString& attachment) {
    m_mails.append({{}, address, subject, attachment});
    return composeThrough ? composeThrough->composeMailWithAttachment(address, subject, attachment)
                          : mailLaunch;
}

QList<QUrl> RecordingShell::mailtoAddresses() const {
    QList<QUrl> addresses;
    for (const Mail& mail : m_mails)
        if (!mail.mailto.isEmpty())
            addresses.append(mail.mailto);
    return addresses;
}

void ScriptedPickers::answerFont(std::optional<FontChoice> choice) {
    // The index picks the alternative explicitly and must match the order of the Answer variant,
    // which next<T>() uses to pair answers with pickers.
    m_script.emplace_back(std::in_place_index<0>, std::move(choice));
}

void ScriptedPickers::answerColor(std::optional<QColor> color) {
    m_script.emplace_back(std::in_place_index<1>, std::move(color));
}

void ScriptedPickers::answerOpenFile(std::optional<QString> path) {
    m_script.emplace_back(std::in_place_index<2>, std::move(path));
}

void ScriptedPickers::answerSaveFile(std::optional<QString> path) {
    std::optional<SavePath> answer;
    if (path)
        answer = SavePath{*path};
    m_script.emplace_back(std::in_place_index<3>, std::move(answer));
}

template <typename T> std::optional<T> ScriptedPickers::next(const char* what) {
    if (m_script.empty()) {
        m_unexpected.report(QStringLiteral("%1 picker without a scripted answer").arg(what));
        return std::nullopt;
    }
    Answer answer = std::move(m_script.front());
    // The answer is consumed even when it belongs to another picker, so after a mismatch the
    // following picker gets the following answer, not this one again.
    m_script.pop_front();
    if (auto* value = std::get_if<std::optional<T>>(&answer))
        return *value;
    m_unexpected.report(QStringLiteral("%1 picker where another picker was scripted").arg(what));
    return std::nullopt;
}

std::optional<FontChoice> ScriptedPickers::chooseFont(const FontChoice& initial, QWidget*) {
    Request request;
    request.kind = Request::Kind::Font;
    request.initialFont = initial;
    // The request is recorded before the script is consulted, so requests() also lists pickers
    // that went unanswered or mismatched.
    m_requests.append(request);
    return next<FontChoice>("font");
}

std::optional<QColor> ScriptedPickers::chooseColor(const QColor& initial, QWidget*) {
    Request request;
    request.kind = Request::Kind::Color;
    request.initialColor = initial;
    m_requests.append(request);
    return next<QColor>("colour");
}

std::optional<QString> ScriptedPickers::chooseOpenFile(const QString& title, const QString& filter,
                                                       QWidget*) {
    Request request;
    request.kind = Request::Kind::OpenFile;
    request.title = title;
    request.filter = filter;
    m_requests.append(request);
    return next<QString>("file-open");
}

std::optional<QString> ScriptedPickers::chooseSaveFile(const QString& title,
                                                       const QString& proposedPath,
                                                       const QString& filter, QWidget*) {
    Request request;
    request.kind = Request::Kind::SaveFile;
    request.title = title;
    request.filter = filter;
    request.proposedPath = proposedPath;
    m_requests.append(request);
    const std::optional<SavePath> answer = next<SavePath>("file-save");
    if (!answer)
        return std::nullopt;
    return answer->path;
}

void RecordingWindowSystem::setTopmost(QWidget& window, bool on) {
    if (on)
        m_topmost.insert(&window);
    else
        m_topmost.remove(&window);
}

bool RecordingWindowSystem::activateWindowTitled(const QString& titlePart) {
    m_searched.append(titlePart);
    for (const QString& title : m_foreignTitles) {
        // Case-insensitive substring match over the titles in the order added; the first match
        // wins, e.g. "editor" finds "Report - Editor". With no match the last activated title is
        // kept.
        if (title.contains(titlePart, Qt::CaseInsensitive)) {
            m_activated = title;
            return true;
        }
    }
    return false;
}

void RecordingWindowSystem::bringToFront(QWidget& window) {
    ++m_broughtToFront;
    // The real widget is shown and raised, so tests can check its visibility afterwards.
    window.show();
    window.raise();
}
