// The preview command and frmPreview: one invoice, a run over several with
// the counter and its buttons, the hand-over to printing, the questions.
#include "doubles/pdf_reader.h"
#include "doubles/test_platform.h"
#include "fake_output_host.h"
#include "invoice/text_helpers.h"
#include "output_fixtures.h"
#include "platform/rtf/rich_text_control.h"
#include "ui/main/invoice_output_commands.h"
#include "ui/main/preview_window.h"
#include "ui/main/printed_page_view.h"

#include <QApplication>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

// What one preview showed.
struct Shown {
    QString position; // empty when the counter is hidden
    // The caption of btnClose: "&Next" on every preview before the last of a run and "&Close" on
    // the last.
    QString closeCaption;
    // Whether btnAbort (captioned "&Close Preview") is visible; in a run of three it shows only on
    // the first two previews.
    bool abortShown = false;
    QString text;

    // Comparing all four fields at once lets a single QCOMPARE check a whole preview.
    bool operator==(const Shown&) const = default;
};

// The static_cast assumes the window is a PreviewWindow. The position is read only while its label
// is visible, so a hidden counter gives an empty string.
Shown Look(QWidget& window) {
    auto& preview = static_cast<PreviewWindow&>(window);
    Shown shown;
    if (preview.positionLabel()->isVisible())
        shown.position = preview.positionLabel()->text();
    shown.closeCaption = preview.closeButton()->text();
    shown.abortShown = preview.abortButton()->isVisible();
    shown.text = preview.page()->invoiceText();
    return shown;
}

} // namespace

namespace QTest {
// Lets QCOMPARE print a Shown on failure, as position, caption and abort flag without the long
// text; QTest frees the string that qstrdup allocates.
template <> char* toString(const Shown& shown) {
    return qstrdup(qPrintable(QStringLiteral("[%1|%2|%3]")
                                  .arg(shown.position, shown.closeCaption)
                                  .arg(shown.abortShown)));
}
} // namespace QTest

// Qt Test class for the preview; every test function gets a fresh test bed from init.
class TestOutputPreview : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void oneInvoiceShowsCloseAlone();
    void escapeClosesThePreview();
    void threeInvoicesCountAndChangeTheirButtons();
    void closePreviewEndsTheRun();
    void printInTheSecondPreviewPrintsTheSelection();
    void nothingSelectedShowsNothing();
    void newInvoiceUnsavedIsPreviewedWithoutTheIncompleteQuestion();
    void incompleteQuestionOnlyForOneStoredInvoice_data();
    void incompleteQuestionOnlyForOneStoredInvoice();
    void headerAndBodyShowAsTheyPrint_data();
    void headerAndBodyShowAsTheyPrint();
    void previewIsWhiteAndFitsTheScreen();
    void keyboardReachesEveryControl();

private:
    // Queues a handler that records the preview and clicks the button.
    void whenPreviewShown(const QString& button, QList<Shown>* seen = nullptr);

    // Built in init and checked, then released, in cleanup.
    std::unique_ptr<OutputTestBed> m_bed;
};

void TestOutputPreview::init() {
    m_bed = std::make_unique<OutputTestBed>();
}

void TestOutputPreview::cleanup() {
    m_bed->verifyFinished();
    m_bed.reset();
}

// seen may be null when only the button click matters.
void TestOutputPreview::whenPreviewShown(const QString& button, QList<Shown>* seen) {
    m_bed->test.modal.whenShown([button, seen](QWidget& window) {
        QCOMPARE(window.objectName(), QStringLiteral("frmPreview"));
        if (seen)
            seen->append(Look(window));
        ClickButton(window, button);
    });
}

// One invoice: no counter, a "&Close" caption and no abort button. The text equals
// InvoiceText(false) with its CR LF pairs turned into line feeds, so it lacks the company block,
// while the header shows separately. No question is asked.
void TestOutputPreview::oneInvoiceShowsCloseAlone() {
    m_bed->host.headerDocument().setRtf(HeaderRtf(QStringLiteral("ACME Header")));
    StoreAndSelect(m_bed->host, 1007, 1);
    QList<Shown> seen;
    QString header;
    // Captured by reference; the results are checked after Preview returns, so the handler has run
    // by then.
    m_bed->test.modal.whenShown([&](QWidget& window) {
        seen.append(Look(window));
        header = static_cast<PreviewWindow&>(window).page()->headerText();
        QCOMPARE(window.windowTitle(), QStringLiteral("Print Preview"));
        ClickButton(window, QStringLiteral("btnClose"));
    });
    m_bed->commands.Preview();

    QCOMPARE(seen.size(), 1);
    // The text without the business block, CR LF shown as line breaks.
    const QString expected = ReplaceLineSeparators(m_bed->host.InvoiceText(false), u"\n");
    QCOMPARE(seen.first().text, expected);
    QCOMPARE(seen.first(), (Shown{QString(), QStringLiteral("&Close"), false, expected}));
    QVERIFY(!expected.contains(m_bed->host.settings.Company));
    QVERIFY(expected.contains(QStringLiteral("Invoice #:   1007")));
    QCOMPARE(header, QStringLiteral("ACME Header"));
    QVERIFY(m_bed->test.prompter.asked().isEmpty());
}

// One Escape handler for each of the two previews. Had Escape on the first preview ended the run,
// the second would never show and shown would stay at 1.
void TestOutputPreview::escapeClosesThePreview() {
    StoreAndSelect(m_bed->host, 1001, 2);
    int shown = 0;
    for (int i = 0; i < 2; ++i)
        m_bed->test.modal.whenShown([&shown](QWidget& window) {
            ++shown;
            // focusWidget may be null before focus has settled; the key then goes to the window
            // itself.
            QTest::keyClick(window.focusWidget() ? window.focusWidget() : &window, Qt::Key_Escape);
        });
    m_bed->commands.Preview();
    // Escape is the Next button of the first preview and Close of the last.
    QCOMPARE(shown, 2);
}

// Three previews count "n of 3"; the caption reads Next twice and then Close; the abort button
// shows only on the first two; each preview shows its own customer. The stored invoices are read
// in a single pass.
void TestOutputPreview::threeInvoicesCountAndChangeTheirButtons() {
    StoreAndSelect(m_bed->host, 1001, 3);
    QList<Shown> seen;
    for (int i = 0; i < 3; ++i)
        whenPreviewShown(QStringLiteral("btnClose"), &seen);
    m_bed->commands.Preview();

    QCOMPARE(seen.size(), 3);
    const QList<std::pair<QString, QString>> expected = {
        {"1 of 3", "&Next"}, {"2 of 3", "&Next"}, {"3 of 3", "&Close"}};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(seen[i].position, expected[i].first);
        QCOMPARE(seen[i].closeCaption, expected[i].second);
        QCOMPARE(seen[i].abortShown, i < 2);
        QVERIFY(seen[i].text.contains(QStringLiteral("Customer %1").arg(i + 1)));
    }
    QCOMPARE(m_bed->host.filePasses, 1);
}

// Pressing btnAbort on the first of three previews ends the run, so only one window is ever shown.
void TestOutputPreview::closePreviewEndsTheRun() {
    StoreAndSelect(m_bed->host, 1001, 3);
    QList<Shown> seen;
    whenPreviewShown(QStringLiteral("btnAbort"), &seen);
    m_bed->commands.Preview();
    QCOMPARE(seen.size(), 1);
    QCOMPARE(m_bed->test.modal.shown(), QStringList{QStringLiteral("frmPreview")});
}

// Close acts as Next on the first preview, and Print on the second prints the whole selection.
// That shows the print-several dialog, and one file gives one job with the three invoices as three
// pages.
void TestOutputPreview::printInTheSecondPreviewPrintsTheSelection() {
    StoreAndSelect(m_bed->host, 1001, 3);
    whenPreviewShown(QStringLiteral("btnClose"));
    whenPreviewShown(QStringLiteral("btnPrint"));
    m_bed->test.modal.whenShown([](QWidget& window) {
        QCOMPARE(window.objectName(), QStringLiteral("frmMultipleSelectedToPrint"));
        ClickButton(window, QStringLiteral("btnPrintMultiple"));
    });
    m_bed->test.printing.acceptNext();
    m_bed->commands.Preview();

    QCOMPARE(m_bed->test.modal.shown(),
             (QStringList{"frmPreview", "frmPreview", "frmMultipleSelectedToPrint"}));
    const QStringList& jobs = m_bed->test.printing.jobFiles();
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(PdfReader::pageCount(jobs.first()), 3);
}

// Clearing the selection after storing leaves nothing to preview, so no window opens.
void TestOutputPreview::nothingSelectedShowsNothing() {
    StoreAndSelect(m_bed->host, 1001, 2);
    m_bed->host.select({});
    m_bed->commands.Preview();
    QVERIFY(m_bed->test.modal.shown().isEmpty());
}

// showNew puts an unsaved invoice in the window. The only question is the save suggestion,
// answered No, so neither save call happens and no incomplete question is asked for it.
void TestOutputPreview::newInvoiceUnsavedIsPreviewedWithoutTheIncompleteQuestion() {
    InvoiceRecord unfinished = IncompleteInvoice(QStringLiteral("New Customer"));
    m_bed->host.showNew(1010, unfinished);
    m_bed->test.prompter.answer(MessageAnswer::No);
    QList<Shown> seen;
    whenPreviewShown(QStringLiteral("btnClose"), &seen);
    m_bed->commands.Preview();
    QCOMPARE(seen.size(), 1);
    QVERIFY(seen.first().text.contains(QStringLiteral("New Customer")));
    // The save suggestion, and no question about the missing item lines.
    QCOMPARE(m_bed->test.prompter.asked().size(), 1);
    QCOMPARE(m_bed->test.prompter.asked().first().title, QStringLiteral("Save Invoice"));
    QCOMPARE(m_bed->host.saveNewCalls, 0);
    QCOMPARE(m_bed->host.askSaveCalls, 0);
}

void TestOutputPreview::incompleteQuestionOnlyForOneStoredInvoice_data() {
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("asked");
    QTest::newRow("one") << 1 << true;
    QTest::newRow("two") << 2 << false;
}

// Storing an incomplete record under 1001 after StoreAndSelect makes the first selected invoice
// incomplete. With one invoice, No ends the command before any preview. With two, nothing is asked
// and one close handler is queued per preview.
void TestOutputPreview::incompleteQuestionOnlyForOneStoredInvoice() {
    QFETCH(int, selected);
    QFETCH(bool, asked);
    StoreAndSelect(m_bed->host, 1001, selected);
    m_bed->host.store(1001, IncompleteInvoice(QStringLiteral("Half done")));
    if (asked)
        m_bed->test.prompter.answer(MessageAnswer::No);
    else
        for (int i = 0; i < selected; ++i)
            whenPreviewShown(QStringLiteral("btnClose"));
    m_bed->commands.Preview();
    if (asked) {
        QCOMPARE(m_bed->test.prompter.askedTexts(),
                 QStringList{QStringLiteral(
                     "This invoice does not appear to be complete.  Preview anyway?")});
        QCOMPARE(m_bed->test.prompter.asked().first().title, QStringLiteral("Incomplete Invoice"));
        QVERIFY(m_bed->test.modal.shown().isEmpty());
    } else {
        QVERIFY(m_bed->test.prompter.asked().isEmpty());
        QCOMPARE(m_bed->test.modal.shown().size(), selected);
    }
}

// The page as printing draws it: a header above the body, the business
// block in its place when the header is blank, and a header taller than its
// room overlapping the body, which the notice above the page tells, naming
// where to change the header.
void TestOutputPreview::headerAndBodyShowAsTheyPrint_data() {
    QTest::addColumn<QByteArray>("header");
    // How many invoice lines the header covers, read from the page's header room.
    QTest::addColumn<int>("overprinted");
    QTest::addColumn<bool>("businessBlock");
    // One and six lines fit above the invoice; twelve lines cover five of its lines; a header of
    // paragraph marks only counts as blank and brings back the business block.
    QTest::newRow("one line") << HeaderRtf(QStringLiteral("ACME Header")) << 0 << false;
    QTest::newRow("six lines") << LongHeaderRtf(6) << 0 << false;
    QTest::newRow("twelve lines") << LongHeaderRtf(12) << 5 << false;
    QTest::newRow("blank") << QByteArray("{\\rtf1\\ansi \\par \\par}") << 0 << true;
}

// In every row the page count is 1. The text starts with the company name only when the header is
// blank.
void TestOutputPreview::headerAndBodyShowAsTheyPrint() {
    QFETCH(QByteArray, header);
    QFETCH(int, overprinted);
    QFETCH(bool, businessBlock);
    m_bed->host.headerDocument().setRtf(header);
    StoreAndSelect(m_bed->host, 1007, 1);
    int pages = 0;
    // Starts at -1 so that, if the handler never ran, the comparison with the expected count
    // fails; pages starts at 0 for the same reason.
    int lines = -1;
    QString notice;
    QString text;
    m_bed->test.modal.whenShown([&](QWidget& window) {
        auto& preview = static_cast<PreviewWindow&>(window);
        pages = preview.page()->pageCount();
        lines = preview.page()->headerRoom().linesOverprinted();
        if (preview.headerRoomNotice()->isVisible())
            notice = preview.headerRoomNotice()->text();
        text = preview.page()->invoiceText();
        ClickButton(window, QStringLiteral("btnClose"));
    });
    m_bed->commands.Preview();
    QCOMPARE(pages, 1);
    QCOMPARE(lines, overprinted);
    QCOMPARE(text.startsWith(m_bed->host.settings.Company), businessBlock);
    QVERIFY(text.contains(QStringLiteral("Invoice #:   1007")));
    // A hidden notice leaves notice empty.
    if (overprinted == 0) {
        QCOMPARE(notice, QString());
    } else {
        QVERIFY2(notice.startsWith(
                     QStringLiteral(
                         "The header is taller than the room above the invoice: the invoice's "
                         "first %1 lines (from \"Date:\" on) print over its bottom.")
                         .arg(overprinted)),
                 qPrintable(notice));
        QVERIFY(notice.contains(QStringLiteral("File > Settings")));
    }
}

// The window is built and shown directly, without a command. It must be white, fit the screen and
// be at most 1280 wide, and its page must lie below the buttons and take at least nine tenths of
// its width and half of its height.
void TestOutputPreview::previewIsWhiteAndFitsTheScreen() {
    PreviewWindow window(&m_bed->host.window());
    window.prepareRun(1);
    window.show();
    QCOMPARE(window.objectName(), QStringLiteral("frmPreview"));
    QCOMPARE(window.palette().color(QPalette::Window), QColor(Qt::white));
    const QRect available = window.screen()->availableGeometry();
    // Either the whole frame lies inside the available area, or at least its height fits.
    QVERIFY(available.contains(window.frameGeometry()) ||
            window.frameGeometry().height() <= available.height());
    QVERIFY(FitsSmallScreens(window) || window.height() <= available.height());
    QVERIFY(window.frameGeometry().width() <= 1280);
    // The page fills the window below the buttons.
    const QRect page = window.page()->geometry();
    QVERIFY(window.rect().contains(page));
    QVERIFY(page.top() > window.printButton()->geometry().bottom());
    // Integer arithmetic: an 800-wide window needs a page at least 720 wide.
    QVERIFY(page.width() >= window.width() * 9 / 10);
    QVERIFY(page.height() >= window.height() / 2);
}

// Prepared for three invoices at "1 of 3", so the abort button and the counter show. Focus starts
// on Close, and five Tabs visit abort, the page's focus proxy, print, close and abort again, which
// shows that the tab order wraps.
void TestOutputPreview::keyboardReachesEveryControl() {
    PreviewWindow window(&m_bed->host.window());
    window.prepareRun(3);
    window.showPosition(1, 3);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(QApplication::focusWidget(), window.closeButton());
    QList<QWidget*> reached;
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached.append(QApplication::focusWidget());
    }
    QCOMPARE(reached.size(), 5);
    QCOMPARE(reached[0], window.abortButton());
    // The page hands keyboard focus to a child of its own.
    QCOMPARE(reached[1], window.page()->focusProxy());
    QVERIFY(window.page()->isAncestorOf(reached[1]));
    QCOMPARE(reached.mid(2),
             (QList<QWidget*>{window.printButton(), window.closeButton(), window.abortButton()}));
    QCOMPARE(window.printButton()->text(), QStringLiteral("&Print"));
    QCOMPARE(window.abortButton()->text(), QStringLiteral("&Close Preview"));
    window.hide();
}

QTEST_MAIN(TestOutputPreview)
#include "test_output_preview.moc"
