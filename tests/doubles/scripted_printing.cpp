/*
 * Implements the scripted print double. choosePrinter takes the next queued dialog answer and, on
 * acceptance, wraps a PDF-writing PainterTextPrinter in a ScriptedTextPrinter. Each step of the
 * wrapper that can fail first calls countStep. countStep bumps a per-step counter shared by every
 * printer this object has handed out, runs any action registered for that count and returns the
 * error scripted for it; when there is an error, the inner printer is skipped. Job file names come
 * from nextJobFile, which numbers them by how many jobs have begun.
 */
#include "doubles/scripted_printing.h"

#include "platform/painter_text_printer.h"
#include "platform/qt_printing.h"

#include <QPrinter>

namespace {

// Forwards every call to the real printer, failing the steps that the
// script says fail.
class ScriptedTextPrinter : public TextPrinter {
public:
    // The script is held by reference and the inner printer is owned, so the script must outlive
    // this wrapper.
    ScriptedTextPrinter(ScriptedPrinting& script, std::unique_ptr<TextPrinter> inner)
        : m_script(script), m_inner(std::move(inner)) {}

    // Queries and setters that cannot fail pass straight through without touching any step
    // counter.
    PageOrientation orientation() const override { return m_inner->orientation(); }
    void setOrientation(PageOrientation orientation) override {
        m_inner->setOrientation(orientation);
    }
    // A scripted failure returns before the inner printer is called, so the inner printer never
    // sees that font.
    PrintStatus setFont(const PrintFont& font) override {
        if (PrintStatus failure = m_script.countStep(PrintStep::SetFont))
            return failure;
        return m_inner->setFont(font);
    }
    PrintFont font() const override { return m_inner->font(); }
    // print, printLine, printAtColumn and endLine all count on the one PrintStep::Print counter,
    // so printLine followed by endLine are Print calls 1 and 2.
    PrintStatus print(const QString& text) override {
        if (PrintStatus failure = m_script.countStep(PrintStep::Print))
            return failure;
        return m_inner->print(text);
    }
    PrintStatus printLine(const QString& text) override {
        if (PrintStatus failure = m_script.countStep(PrintStep::Print))
            return failure;
        return m_inner->printLine(text);
    }
    PrintStatus printAtColumn(int column, const QString& text) override {
        if (PrintStatus failure = m_script.countStep(PrintStep::Print))
            return failure;
        return m_inner->printAtColumn(column, text);
    }
    PrintStatus endLine() override {
        if (PrintStatus failure = m_script.countStep(PrintStep::Print))
            return failure;
        return m_inner->endLine();
    }
    PrintStatus newPage() override {
        if (PrintStatus failure = m_script.countStep(PrintStep::NewPage))
            return failure;
        return m_inner->newPage();
    }
    PrintStatus endJob() override {
        if (PrintStatus failure = m_script.countStep(PrintStep::EndJob))
            return failure;
        return m_inner->endJob();
    }
    // Abandoning a job cannot be made to fail; it is only counted and forwarded.
    void abortJob() override {
        m_script.countAbort();
        m_inner->abortJob();
    }
    QPointF position() const override { return m_inner->position(); }
    void setPosition(QPointF twips) override { m_inner->setPosition(twips); }
    double lineHeight() const override { return m_inner->lineHeight(); }
    double averageCharWidth() const override { return m_inner->averageCharWidth(); }
    QSizeF paperSize() const override { return m_inner->paperSize(); }
    QPointF printableOffset() const override { return m_inner->printableOffset(); }
    QSizeF printableSize() const override { return m_inner->printableSize(); }
    PrintStatus openPage() override {
        if (PrintStatus failure = m_script.countStep(PrintStep::OpenPage))
            return failure;
        return m_inner->openPage();
    }
    QPainter* painter() override { return m_inner->painter(); }
    int resolution() const override { return m_inner->resolution(); }

private:
    ScriptedPrinting& m_script;
    std::unique_ptr<TextPrinter> m_inner;
};

} // namespace

ScriptedPrinting::ScriptedPrinting() = default;
ScriptedPrinting::~ScriptedPrinting() = default;

// Answers are queued, and each dialog takes the oldest one left.
void ScriptedPrinting::acceptNext(PageOrientation orientation) {
    m_answers.emplace_back(orientation);
}

void ScriptedPrinting::cancelNext() {
    m_answers.emplace_back(std::nullopt);
}

// Setting the same step and occurrence again replaces the earlier error.
void ScriptedPrinting::failStep(PrintStep step, int occurrence, const PrintError& error) {
    m_failures[{step, occurrence}] = error;
}

std::unique_ptr<TextPrinter> ScriptedPrinting::choosePrinter(QWidget*) {
    // This is counted before the queue is checked, so an unscripted dialog still shows up in
    // dialogsShown.
    ++m_dialogsShown;
    if (m_answers.empty()) {
        m_unexpected.report(QStringLiteral("print dialog without a scripted answer"));
        return nullptr;
    }
    const std::optional<PageOrientation> answer = m_answers.front();
    m_answers.pop_front();
    // A scripted cancel gives no printer and reports nothing.
    if (!answer)
        return nullptr;

    // The printer the print dialog opens with, accepted as it stands
    // (without a printer on the test machine: the region's paper with
    // quarter-inch margins), printing into a PDF file.
    auto printer = PrinterForDialog({}, {},
                                    *answer == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                          : QPageLayout::Portrait);
    printer->setOutputFormat(QPrinter::PdfFormat);
    // The callback captures this and is asked for a file name per job, so the printer must not
    // outlive this object.
    auto inner =
        std::make_unique<PainterTextPrinter>(std::move(printer), [this] { return nextJobFile(); });
    return std::make_unique<ScriptedTextPrinter>(*this, std::move(inner));
}

// A second act for the same step and occurrence replaces the first.
void ScriptedPrinting::onStep(PrintStep step, int occurrence, std::function<void()> act) {
    m_acts[{step, occurrence}] = std::move(act);
}

PrintStatus ScriptedPrinting::countStep(PrintStep step) {
    const int call = ++m_calls[step];
    // The act runs before the result is chosen, even when that same call then fails. For example,
    // with failStep(Print, 2, e), Print call 1 goes through and call 2 returns e. The retry
    // becomes call 3 and reaches the inner printer.
    if (const auto act = m_acts.find({step, call}); act != m_acts.end())
        act->second();
    const auto failure = m_failures.find({step, call});
    if (failure == m_failures.end())
        return std::nullopt;
    return failure->second;
}

QString ScriptedPrinting::nextJobFile() {
    // The number comes from the files handed out so far across all printers: the first job gets
    // job-1.pdf and the second job-2.pdf, both in the temporary folder.
    const QString file = m_folder.filePath(QStringLiteral("job-%1.pdf").arg(m_jobFiles.size() + 1));
    m_jobFiles.append(file);
    return file;
}
