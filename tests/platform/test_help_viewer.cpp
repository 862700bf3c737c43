// The help window: topics by context id, one window, usable over modal windows.
#include "platform/help_viewer.h"
#include "platform/help_window.h"
#include "platform/qt_help_viewer.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

class TestHelpViewer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyTopicHasRealText_data();
    void everyTopicHasRealText();
    void unknownIdOpensTheContents();
    void contentsLinksEveryTopic();
    void linksBetweenTopicsResolve();
    void oneWindowServesEveryRequest();
    void helpOverAModalWindowStaysUsableAndOutlivesIt();
    void escapeClosesTheWindow();
    void startPageChoiceStandsUnderTheQuickStart();
    void helpTellsOfEveryCommand();
};

// Escape is sent to the text browser inside the window, so the window must close on a key its
// browser receives. Afterwards the same viewer must show the window again on the next request.
void TestHelpViewer::escapeClosesTheWindow() {
    QtHelpViewer viewer;
    viewer.showTopic(HelpTopic::Contents);
    HelpWindow* window = viewer.window();
    window->activateWindow();
    // The key click only reaches a window that is active, so the test waits for activation before
    // pressing Escape.
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window->browser(), Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    viewer.showTopic(HelpTopic::Contents); // and it opens again
    QVERIFY(viewer.window()->isVisible());
}

void TestHelpViewer::startPageChoiceStandsUnderTheQuickStart() {
    QtHelpViewer viewer;
    QList<bool> choices;
    // Each change of the tick box is handed to the callback, and choices records every value it
    // reports. The first argument sets the box as ticked when it is first shown.
    viewer.offerStartPageChoice(true, [&choices](bool shown) { choices.append(shown); });
    viewer.showTopic(HelpTopic::QuickStart);
    QCheckBox* choice = viewer.window()->startPageChoice();
    QCOMPARE(choice->text(), QStringLiteral("&Show this page when Velloran starts"));
    QVERIFY(choice->isVisible());
    QVERIFY(choice->isChecked());
    // The click lands near the left edge at mid height, which is on the tick mark, so the box
    // turns from ticked to unticked. The callback then reports false exactly once.
    QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(4, choice->height() / 2));
    QCOMPARE(choices, QList<bool>{false});
    // Only beside the quick start topic.
    viewer.showTopic(HelpTopic::Contents);
    // The test keeps the pointer fetched above across topic changes, so the same check box is
    // hidden here rather than replaced.
    QVERIFY(!choice->isVisible());
    viewer.showTopic(HelpTopic::QuickStart);
    QVERIFY(choice->isVisible());
    // The box comes back unticked, so the window keeps the user's last choice instead of restoring
    // the ticked state first offered.
    QVERIFY(!choice->isChecked());
    // Without a choice offered, no tick box.
    QtHelpViewer plain;
    plain.showTopic(HelpTopic::QuickStart);
    QVERIFY(!plain.window()->startPageChoice()->isVisible());
}

// The help describes the commands where the user looks for them: the keys
// of every window on the contents page and in the quick start.
void TestHelpViewer::helpTellsOfEveryCommand() {
    QtHelpViewer viewer;
    // The keys of the output commands, where the user looks for them.
    const auto textOf = [&viewer](int topic) {
        // Every call shows its topic in the one shared window, so each result holds only the page
        // just shown. Both texts are taken before the next call replaces the page.
        viewer.showTopic(topic);
        return viewer.window()->browser()->toPlainText();
    };
    const QString contents = textOf(HelpTopic::Contents);
    const QString quickStart = textOf(HelpTopic::QuickStart);
    // These keys must appear on both pages.
    for (const char* key : {"Ctrl+P", "Ctrl+W", "Ctrl+E", "Ctrl+I"}) {
        QVERIFY2(contents.contains(QLatin1String(key)), key);
        QVERIFY2(quickStart.contains(QLatin1String(key)), key);
    }
    // These keys need only appear on the contents page.
    for (const char* key : {"Ctrl+F", "Ctrl+J", "Ctrl+A", "F5", "F6"})
        QVERIFY2(contents.contains(QLatin1String(key)), key);
    // These are labels and words that the quick start must mention.
    for (const char* told :
         {"Print Multiple Invoices to One File", "Print Each Invoice Individually", "PDF",
          "clipboard", "Next", "Close Preview"})
        QVERIFY2(quickStart.contains(QLatin1String(told)), told);
    QVERIFY(textOf(HelpTopic::InvoiceHeader).contains(QStringLiteral("overprinted")));
    // This topic is checked only by its file name; its text is checked with the other topics in
    // everyTopicHasRealText.
    QCOMPARE(HelpWindow::topicUrl(HelpTopic::EmailFontHint).fileName(),
             QStringLiteral("email_font_hint.html"));
}

// Each row pairs a context id with the heading its page must open with. SalesJournal and
// ProfitAnalysis expect the same heading.
void TestHelpViewer::everyTopicHasRealText_data() {
    QTest::addColumn<int>("contextId");
    QTest::addColumn<QString>("heading");
    QTest::newRow("contents") << HelpTopic::Contents << QStringLiteral("Velloran Help");
    QTest::newRow("quick start") << HelpTopic::QuickStart << QStringLiteral("Quick Start");
    QTest::newRow("invoice header")
        << HelpTopic::InvoiceHeader << QStringLiteral("The Invoice Header");
    QTest::newRow("first use") << HelpTopic::FirstUse << QStringLiteral("Getting Started");
    QTest::newRow("e-mail font hint")
        << HelpTopic::EmailFontHint << QStringLiteral("E-mailing Invoices");
    QTest::newRow("e-invoices") << HelpTopic::EInvoices << QStringLiteral("E-invoices");
    QTest::newRow("customer list")
        << HelpTopic::CustomerList << QStringLiteral("The Customer List");
    QTest::newRow("product list") << HelpTopic::ProductList << QStringLiteral("The Product List");
    QTest::newRow("find invoices")
        << HelpTopic::FindInvoices << QStringLiteral("Finding Previous Invoices");
    QTest::newRow("sales journal")
        << HelpTopic::SalesJournal << QStringLiteral("Sales Journal and Profit Analysis");
    QTest::newRow("profit analysis")
        << HelpTopic::ProfitAnalysis << QStringLiteral("Sales Journal and Profit Analysis");
    QTest::newRow("settings") << HelpTopic::Settings << QStringLiteral("The Settings Window");
    QTest::newRow("list editor") << HelpTopic::ListEditor
                                 << QStringLiteral("Editing a List as Text");
}

void TestHelpViewer::everyTopicHasRealText() {
    QFETCH(int, contextId);
    QFETCH(QString, heading);
    QtHelpViewer viewer;
    viewer.showTopic(contextId);
    QVERIFY(viewer.window());
    QVERIFY(viewer.window()->isVisible());
    const QTextBrowser* browser = viewer.window()->browser();
    // The browser must have loaded exactly the URL that topicUrl gives for the id.
    QCOMPARE(browser->source(), HelpWindow::topicUrl(contextId));
    const QString text = browser->toPlainText();
    // On failure the first 80 characters are printed, which shows which page was loaded instead.
    QVERIFY2(text.startsWith(heading), qPrintable(text.left(80)));
    // More than 600 characters of text separates a written page from one that carries little
    // beyond its heading.
    QVERIFY2(text.size() > 600, qPrintable(QString::number(text.size())));
    // The document title comes from the page itself and must match its visible heading.
    QCOMPARE(browser->documentTitle(), heading);
}

void TestHelpViewer::unknownIdOpensTheContents() {
    QtHelpViewer viewer;
    // 999 is not a topic id, so the viewer must fall back to the contents page.
    viewer.showTopic(999);
    QCOMPARE(viewer.window()->browser()->source(), HelpWindow::topicUrl(HelpTopic::Contents));
    // Id 0 also maps to the contents URL, at the level of topicUrl alone, with no window involved.
    QCOMPARE(HelpWindow::topicUrl(0), HelpWindow::topicUrl(HelpTopic::Contents));
}

void TestHelpViewer::contentsLinksEveryTopic() {
    QtHelpViewer viewer;
    viewer.showTopic(HelpTopic::Contents);
    const QString html = viewer.window()->browser()->toHtml();
    for (int id : {HelpTopic::QuickStart, HelpTopic::InvoiceHeader, HelpTopic::FirstUse,
                   HelpTopic::EmailFontHint, HelpTopic::EInvoices}) {
        const QString file = HelpWindow::topicUrl(id).fileName();
        // The check looks for href=" followed directly by the topic's file name, so the link must
        // name the file relative to the contents page.
        QVERIFY2(html.contains(QStringLiteral("href=\"") + file), qPrintable(file));
    }
}

void TestHelpViewer::linksBetweenTopicsResolve() {
    // Every local link of every topic names a topic that exists.
    static const QRegularExpression link(QStringLiteral("href=\"([^\"#:]+)"));
    QStringList files;
    for (int id : {HelpTopic::Contents, HelpTopic::QuickStart, HelpTopic::InvoiceHeader,
                   HelpTopic::FirstUse, HelpTopic::EmailFontHint, HelpTopic::EInvoices})
        files.append(HelpWindow::topicUrl(id).fileName());
    QtHelpViewer viewer; // registers the resources
    // The list starts with the known topic files and grows with each new link target. Because i is
    // compared with the current size on every round, appended pages are read too. The contains
    // check reads each file once, so links that form a cycle still let the loop end.
    QStringList seen = files;
    for (qsizetype i = 0; i < seen.size(); ++i) {
        QFile topic(QStringLiteral(":/help/") + seen[i]);
        QVERIFY2(topic.open(QIODevice::ReadOnly), qPrintable(seen[i]));
        const QString html = QString::fromUtf8(topic.readAll());
        for (auto it = link.globalMatch(html); it.hasNext();) {
            const QString target = it.next().captured(1);
            // On failure the message names both the linking page and the missing target.
            QVERIFY2(QFile::exists(QStringLiteral(":/help/") + target),
                     qPrintable(seen[i] + QStringLiteral(" -> ") + target));
            if (!seen.contains(target))
                seen.append(target);
        }
    }
}

void TestHelpViewer::oneWindowServesEveryRequest() {
    QtHelpViewer viewer;
    viewer.showTopic(HelpTopic::QuickStart);
    HelpWindow* first = viewer.window();
    viewer.showTopic(HelpTopic::FirstUse);
    // A second request reuses the window instead of creating another.
    QCOMPARE(viewer.window(), first);
    QCOMPARE(first->browser()->source(), HelpWindow::topicUrl(HelpTopic::FirstUse));
    // topLevelWidgets lists the window once, which proves it is a top-level window and not
    // embedded in another widget.
    QCOMPARE(QApplication::topLevelWidgets().count(first), 1);
    // The window is not modal, so the rest of the program still takes input while help is open.
    QVERIFY(!first->isModal());

    // Closed by the user, it opens again on the next request.
    first->close();
    viewer.showTopic(HelpTopic::Contents);
    QVERIFY(viewer.window()->isVisible());
}

void TestHelpViewer::helpOverAModalWindowStaysUsableAndOutlivesIt() {
    QtHelpViewer viewer;
    // The flag starts true, so the test fails if the timer callback never runs.
    bool blockedWhileModal = true;
    bool visibleAfter = false;
    {
        QDialog hint;
        hint.setObjectName(QStringLiteral("frmEmailFontHint"));
        // The single shot fires once exec has started the dialog's event loop, so showTopic runs
        // while the dialog is the active modal widget. Tying the timer to &hint drops it if the
        // dialog goes away first.
        QTimer::singleShot(0, &hint, [&] {
            viewer.showTopic(HelpTopic::EmailFontHint);
            // Input reaches windows that are the modal window's or free of it.
            blockedWhileModal = QApplication::activeModalWidget() != &hint ||
                                viewer.window()->window()->parentWidget() != &hint;
            hint.accept();
        });
        hint.exec();
        // This lets events queued by the closing dialog run before visibility is read.
        QCoreApplication::processEvents();
        // Visibility is read while hint still exists. The checks after the block run once hint has
        // been destroyed.
        visibleAfter = viewer.window() && viewer.window()->isVisible();
    }
    QVERIFY(!blockedWhileModal);
    QVERIFY(viewer.window()); // not destroyed with the dialog
    QVERIFY(visibleAfter);
    // Once the dialog is gone, the window has no parent again and stands as a free top-level
    // window.
    QVERIFY(!viewer.window()->parentWidget());
    QCOMPARE(viewer.window()->browser()->source(), HelpWindow::topicUrl(HelpTopic::EmailFontHint));
}

QTEST_MAIN(TestHelpViewer)
#include "test_help_viewer.moc"
