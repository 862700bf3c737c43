// Every window opened as the user opens it: no two entries of a menu, and no
// two Alt+letter keys of a window, share a letter; F1 opens the help topic of
// that window.
#include "support/access_keys.h"
#include "ui/lists/list_window_support.h"
#include "ui/reports/report_fixture.h"

#include "platform/help_viewer.h"
#include "ui/main/invoice_form.h"
#include "ui/reports/find_dialog.h"
#include "ui/settings/settings_window.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// accessKeysAndHelp writes these records to the customer and product files before the main window
// starts, so the stored data holds one customer and one product.
const QByteArray Customer =
    "\"Ada Lovelace\",\"1 Analytical Way\",\"London\",\"\",\"ada@example.org\"";
const QByteArray Product = "\"B-200\",\"Widget\",\"1.00\",\"2.50\",\"Parts\",\"N\"";

// The window's access keys are checked, then F1 is pressed where its
// keyboard focus is: exactly `topic` is asked of the help.
void CheckKeys(MainWindowFixture& f, QWidget& window, int topic) {
    // QTRY_VERIFY keeps the event loop running until the window is active, so the focus widget
    // read below belongs to this window.
    QTRY_VERIFY(window.isActiveWindow());
    const access_keys::Findings findings = access_keys::Inspect(window);
    // A caption without an access key is only reported; only clashes fail the test.
    for (const QString& unmarked : findings.unmarked)
        qInfo("no access key: %s", qPrintable(unmarked));
    QVERIFY2(findings.clashes.isEmpty(), qPrintable(findings.clashes.join(u'\n')));
    // The topics asked for so far are remembered, so only requests made after the key press are
    // compared. For example, with 2 entries before and 3 after, mid(2) must equal {topic} exactly:
    // no extra request and none missing.
    const QList<int> before = f.test().help.topics();
    QWidget* focus = QApplication::focusWidget();
    // F1 goes to the focused widget when it lies inside this window; with no focus, or focus
    // elsewhere, it goes to the window itself.
    QTest::keyClick(focus && window.isAncestorOf(focus) ? focus : &window, Qt::Key_F1);
    QCOMPARE(f.test().help.topics().mid(before.size()), QList<int>{topic});
}

// The next modal window: checked as above, then closed with Esc (or by
// `close` when given).
void WhenShownCheck(MainWindowFixture& f, int topic, std::function<void(QWidget&)> close = {}) {
    // The handler is registered before each case's opening action, and close is moved into it so
    // it outlives this call.
    f.test().modal.whenShown([&f, topic, close = std::move(close)](QWidget& window) {
        CheckKeys(f, window, topic);
        if (close)
            close(window);
        else if (window.isVisible())
            QTest::keyClick(&window, Qt::Key_Escape);
    });
}

void ClickIn(QWidget& window, const char* button) {
    auto* found = window.findChild<QPushButton*>(QLatin1String(button));
    // QVERIFY2 fails and returns from ClickIn when no push button has this object name, and the
    // failure message shows the name.
    QVERIFY2(found, button);
    found->click();
}

// One way to reach a window from the started main window.
struct WindowCase {
    const char* name;
    int topic;
    // open receives the fixture and this case's topic; the check itself runs inside the callbacks
    // it sets up.
    std::function<void(MainWindowFixture&, int topic)> open;
};

void OpenList(MainWindowFixture& f, bool customers, int topic) {
    OpenListWindow(f, OpenBy::Key, customers,
                   [&f, topic](RecordListWindow& window) { CheckKeys(f, window, topic); });
}

// Runs `act` in the settings window opened from the File menu.
void InSettings(MainWindowFixture& f, std::function<void(SettingsWindow&)> act) {
    // The handler is set before the settings action is triggered, since triggering the action is
    // what shows the window.
    f.whenSettingsShown(std::move(act), false);
    f.actions().settings->trigger();
}

// The static list is built on the first call and used by both test functions. A row's index is its
// test data, so the order of the entries fixes each case's index.
const QList<WindowCase>& Cases() {
    static const QList<WindowCase> cases = {
        {"main window", HelpTopic::Contents,
         [](MainWindowFixture& f, int topic) { CheckKeys(f, f.window(), topic); }},
        {"customer list", HelpTopic::CustomerList,
         [](MainWindowFixture& f, int topic) { OpenList(f, true, topic); }},
        {"product list", HelpTopic::ProductList,
         [](MainWindowFixture& f, int topic) { OpenList(f, false, topic); }},
        {"add customer", HelpTopic::CustomerList,
         [](MainWindowFixture& f, int topic) {
             OpenListWindow(f, OpenBy::Key, true, [&f, topic](RecordListWindow& window) {
                 // This dialog is closed with its Cancel button rather than Esc.
                 WhenShownCheck(f, topic, [](QWidget& dialog) { ClickIn(dialog, "btnCancel"); });
                 Press(window, Qt::Key_A, Qt::ControlModifier);
             });
         }},
        {"full edit of the products", HelpTopic::ListEditor,
         [](MainWindowFixture& f, int topic) {
             OpenListWindow(f, OpenBy::Key, false, [&f, topic](RecordListWindow& window) {
                 WhenShownCheck(f, topic);
                 Press(window, Qt::Key_E, Qt::ControlModifier);
             });
         }},
        {"find", HelpTopic::FindInvoices,
         [](MainWindowFixture& f, int topic) {
             WhenFindShown(
                 f, [&f, topic](FindDialog& dialog) { CheckKeys(f, dialog, topic); }, false);
             QTest::keyClick(&f.window(), Qt::Key_F, Qt::ControlModifier);
         }},
        {"sales journal", HelpTopic::SalesJournal,
         [](MainWindowFixture& f, int topic) {
             // A find dialog is handled with WhenFindShown's defaults; only the window passed to
             // WhenShownCheck is checked against SalesJournal.
             WhenFindShown(f);
             WhenShownCheck(f, topic);
             QTest::keyClick(&f.window(), Qt::Key_J, Qt::ControlModifier);
         }},
        {"profit analysis", HelpTopic::ProfitAnalysis,
         [](MainWindowFixture& f, int topic) {
             WhenShownCheck(f, topic);
             QTest::keyClick(&f.window(), Qt::Key_A, Qt::ControlModifier);
         }},
        {"settings", HelpTopic::Settings,
         [](MainWindowFixture& f, int topic) {
             InSettings(f, [&f, topic](SettingsWindow& window) { CheckKeys(f, window, topic); });
         }},
        {"header editor", HelpTopic::InvoiceHeader,
         [](MainWindowFixture& f, int topic) {
             InSettings(f, [&f, topic](SettingsWindow& window) {
                 WhenShownCheck(f, topic);
                 ClickIn(window, "btnHeaderEdit");
             });
         }},
        {"terms editor", HelpTopic::ListEditor,
         [](MainWindowFixture& f, int topic) {
             InSettings(f, [&f, topic](SettingsWindow& window) {
                 f.prompter().answer(MessageAnswer::Ok); // what the terms may hold
                 WhenShownCheck(f, topic);
                 // The object name is used exactly as spelled.
                 ClickIn(window, "btnTermsofPurchaseEdit");
             });
         }},
        {"e-invoice settings", HelpTopic::EInvoices,
         [](MainWindowFixture& f, int topic) {
             InSettings(f, [&f, topic](SettingsWindow& window) {
                 WhenShownCheck(f, topic);
                 ClickIn(window, "btnEInvoice");
             });
         }},
        {"calendar", HelpTopic::QuickStart,
         [](MainWindowFixture& f, int topic) {
             WhenShownCheck(f, topic);
             f.form().dateButton()->click();
             // The No answer is queued after the click returns, so it serves a prompt that comes
             // once the calendar window is done.
             f.prompter().answer(MessageAnswer::No); // the date is an edit: not saved
         }},
        {"preview", HelpTopic::QuickStart,
         [](MainWindowFixture& f, int topic) {
             // The Yes answer is queued before Ctrl+W because the question comes before the
             // preview window.
             f.prompter().answer(MessageAnswer::Yes); // preview without contact lines
             WhenShownCheck(f, topic);
             QTest::keyClick(&f.window(), Qt::Key_W, Qt::ControlModifier);
         }},
        {"about", HelpTopic::Contents,
         [](MainWindowFixture& f, int topic) {
             WhenShownCheck(f, topic);
             f.actions().about->trigger();
         }},
    };
    return cases;
}

} // namespace

class TestWindowKeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void accessKeysAndHelp_data() {
        QTest::addColumn<int>("index");
        // Each row is named after its case and carries the case's index.
        for (int i = 0; i < Cases().size(); ++i)
            QTest::newRow(Cases()[i].name) << i;
    }
    void accessKeysAndHelp() {
        QFETCH(int, index);
        const WindowCase& which = Cases()[index];
        // Each row gets its own fixture, so cases share no windows, files or scripted answers.
        MainWindowFixture f;
        f.writeFile(QStringLiteral("CUSTOMER.v5"), CrLf({Customer}));
        f.writeFile(QStringLiteral("PRODUCTS.v5"), CrLf({Product}));
        StoredInvoice invoice = Invoice(QStringLiteral("Ada Lovelace"));
        invoice.subtotal2 = QStringLiteral("1.00");
        StartWith(f, {invoice.line()});
        // The main window must reach invoice 1001 before the case opens its window; otherwise the
        // row stops here.
        QVERIFY(f.window().GoToInvoiceNumber(1001));
        which.open(f, which.topic);
        // The fixture is stopped first; then every scripted answer must have been used, and
        // anything unexpected is listed in the failure message.
        f.stop();
        QVERIFY2(f.test().allScriptUsed(), qPrintable(f.test().unexpected().join(u'\n')));
    }

    // The letter of a caption, as the check reads it.
    void keyOfACaption_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("key");
        QTest::newRow("first letter") << "&File"
                                      << "f";
        QTest::newRow("inside, upper case") << "Print Pre&View"
                                            << "v";
        QTest::newRow("none") << "Delete Line 1"
                              << "";
        // A doubled ampersand shows a literal '&' and is skipped, so the key is the letter after
        // the single '&'. Keys come back in lower case, as "Pre&View" giving "v" shows.
        QTest::newRow("a shown ampersand first") << "Terms && &Conditions"
                                                 << "c";
        QTest::newRow("only a shown ampersand") << "Black && White"
                                                << "";
    }
    void keyOfACaption() {
        QFETCH(QString, caption);
        QFETCH(QString, key);
        const QChar found = access_keys::KeyOf(caption);
        // KeyOf returns a null QChar when a caption has no key, which is turned into an empty
        // string to match the "" rows.
        QCOMPARE(found.isNull() ? QString() : QString(found), key);
    }
};

QTEST_MAIN(TestWindowKeys)
#include "test_window_keys.moc"
