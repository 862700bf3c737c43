#pragma once

#include "doubles/unexpected.h"
#include "platform/printing.h"

#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <map>
#include <optional>

// The printing steps a failure can be injected into. Print covers print(),
// printLine(), printAtColumn() and endLine().
enum class PrintStep { SetFont, Print, NewPage, EndJob, OpenPage };

// Printing for tests: the print dialog answers from a script (accept with an
// orientation, or cancel); every job goes into its own PDF file in a
// temporary folder; a step can be made to fail. A dialog without a scripted
// answer fails the test and counts as cancelled.
class ScriptedPrinting : public Printing {
public:
    ScriptedPrinting();
    ~ScriptedPrinting() override;

    void acceptNext(PageOrientation orientation = PageOrientation::Portrait);
    void cancelNext();

    // The occurrence-th call (1-based, counted over all printers of this
    // object) of the step fails with the error; a retry then succeeds.
    void failStep(PrintStep step, int occurrence, const PrintError& error);
    // Runs `act` when the occurrence-th call of the step comes, before the
    // step (a user pressing a key while the job runs).
    void onStep(PrintStep step, int occurrence, std::function<void()> act);

    int dialogsShown() const { return m_dialogsShown; }
    int pendingAnswers() const { return int(m_answers.size()); }
    // The PDF file of every job begun so far, in order.
    const QStringList& jobFiles() const { return m_jobFiles; }
    QString outputFolder() const { return m_folder.path(); }
    // How often a job was abandoned (TextPrinter::abortJob).
    int abortedJobs() const { return m_abortedJobs; }
    const UnexpectedLog& unexpected() const { return m_unexpected; }

    std::unique_ptr<TextPrinter> choosePrinter(QWidget* owner) override;

    // Used by the printers it hands out.
    std::optional<PrintError> countStep(PrintStep step);
    QString nextJobFile();
    void countAbort() { ++m_abortedJobs; }

private:
    QTemporaryDir m_folder;
    std::deque<std::optional<PageOrientation>> m_answers;
    std::map<PrintStep, int> m_calls;
    std::map<std::pair<PrintStep, int>, PrintError> m_failures;
    std::map<std::pair<PrintStep, int>, std::function<void()>> m_acts;
    QStringList m_jobFiles;
    int m_dialogsShown = 0;
    int m_abortedJobs = 0;
    UnexpectedLog m_unexpected;
};
