// Finding previous invoices in the real main window: Ctrl+F, the find
// dialog's fields as the user fills them, the narrowed list with its last
// invoice opened, the second pass after no match, and the messages.
#include "report_fixture.h"

#include "ui/main/previous_invoices_panel.h"
#include "ui/reports/find_dialog.h"
#include "ui/reports/report_commands.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

namespace {

// 1001 ACME Tools (Bob, paid), 1002 Macmeal Ltd (ANYONE), 1003 DELETED,
// 1004 Zed Corp of 1999 (no salesperson, empty paid state), 1005 an invoice
// whose date is no date, 1006 Zed Corp of today (Alice, paid).
QList<QByteArray> SixLines() {
    return {Invoice("ACME Tools", "1/15/2024", "Bob", "PAID").line(),
            Invoice("Macmeal Ltd", "3/1/2024", "ANYONE").line(),
            DeletedLine(),
            Invoice("Zed Corp", "12/31/1999", "", "").line(),
            Invoice("Bad Date Inc", "soon", "bob").line(),
            Invoice("Zed Corp", "3/14/2024", "Alice", "PAID").line()};
}

using Edits = QList<QPair<QString, QString>>; // field name, typed text

void Apply(FindDialog& dialog, const Edits& edits, const QString& option) {
    for (const auto& [name, text] : edits)
        Retype(Criterion(dialog, name.toLatin1().constData()), text);
    if (!option.isEmpty())
        Click(dialog.findChild<QRadioButton*>(option));
}

} // namespace

class TestFindInvoices : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void criteriaSelectTheListedInvoices_data() {
        QTest::addColumn<Edits>("edits");
        QTest::addColumn<QString>("option");
        QTest::addColumn<QList<qint64>>("expected");
        const Edits since1990 = {{"Beginning_Date", "1/1/1990"}};
        // With the default criteria, 1003 (deleted) and 1005 (its date is no date) stay out, and
        // so does 1004 of 1999; the "from 1990" row below brings 1004 back, so the default
        // beginning date lies after 1999.
        QTest::newRow("defaults") << Edits{} << "" << QList<qint64>{1001, 1002, 1006};
        QTest::newRow("from 1990") << since1990 << "" << QList<qint64>{1001, 1002, 1004, 1006};
        // Both bounds are kept: 1001 falls exactly on 1/15/2024 and 1002 exactly on 3/1/2024.
        QTest::newRow("dates inclusive")
            << Edits{{"Beginning_Date", "1/15/2024"}, {"Ending_Date", "3/1/2024"}} << ""
            << QList<qint64>{1001, 1002};
        // The range 1002 to 1004 covers 1003 too, but 1003 is deleted, so only two invoices are
        // listed.
        QTest::newRow("numbers inclusive") << Edits{{"Beginning_Date", "1/1/1990"},
                                                    {"Beginning_Invoice", "1002"},
                                                    {"Ending_Invoice", "1004"}}
                                           << "" << QList<qint64>{1002, 1004};
        // An emptied ending invoice number matches no invoice at all. Its expected list is empty,
        // which sends the test method down its no-match path.
        QTest::newRow("empty upper number lets nothing through")
            << Edits{{"Ending_Invoice", ""}} << "" << QList<qint64>{};
        // The typed "bob" finds "Bob" of 1001. The stored "bob" of 1005 stays out because that
        // invoice's date is no date.
        QTest::newRow("salesperson in any case")
            << Edits{{"txtSalesperson", "bob"}} << "" << QList<qint64>{1001};
        // ANYONE stored on 1002 is matched like any other name, so typing "anyone" finds only that
        // invoice.
        QTest::newRow("lower-case anyone is a name")
            << Edits{{"txtSalesperson", "anyone"}} << "" << QList<qint64>{1002};
        // An emptied salesperson matches only a blank salesperson, which is 1004. The 1990
        // beginning date is needed to let that invoice in at all.
        QTest::newRow("empty salesperson")
            << Edits{{"Beginning_Date", "1/1/1990"}, {"txtSalesperson", ""}} << ""
            << QList<qint64>{1004};
        // The customer criterion is a case-insensitive part of the name: "acme" lies inside "ACME
        // Tools" and also inside "Macmeal" (m-acme-al).
        QTest::newRow("customer part")
            << Edits{{"txtCustomerName", "acme"}} << "" << QList<qint64>{1001, 1002};
        QTest::newRow("emptied customer is anything")
            << Edits{{"txtCustomerName", ""}} << "" << QList<qint64>{1001, 1002, 1006};
        // 1004's empty paid state passes the paid choice here and the not-paid choice in the next
        // row alike.
        QTest::newRow("paid keeps an empty state")
            << since1990 << "optPaidStatus_1" << QList<qint64>{1001, 1004, 1006};
        QTest::newRow("not paid") << since1990 << "optPaidStatus_2" << QList<qint64>{1002, 1004};
    }
    void criteriaSelectTheListedInvoices() {
        QFETCH(Edits, edits);
        QFETCH(QString, option);
        QFETCH(QList<qint64>, expected);
        MainWindowFixture f;
        StartWith(f, SixLines());
        // The dialog handler is queued before the key press and runs when the find dialog shows
        // modally.
        WhenFindShown(f, [&](FindDialog& dialog) { Apply(dialog, edits, option); });
        // An empty result is followed by the no-match message, answered with Ok, and by the find
        // dialog a second time, which is cancelled. Both must be queued before Ctrl+F.
        if (expected.isEmpty()) {
            f.prompter().answer(MessageAnswer::Ok);
            WhenFindShown(f, {}, false); // the second pass is cancelled
        }
        QTest::keyClick(f.list(), Qt::Key_F, Qt::ControlModifier);
        QCOMPARE(ListedNumbers(f), expected);
        // The panel heading carries the count of listed invoices, e.g. "Previous Invoices  [3]"
        // for the defaults.
        QCOMPARE(f.panel().border()->text(),
                 QStringLiteral("Previous Invoices  [%1]").arg(expected.size()));
        if (!expected.isEmpty()) {
            // The last match is selected and shown.
            QCOMPARE(f.panel().selectedRows(), QList<int>{int(expected.size()) - 1});
            QCOMPARE(f.window().ShownInvoiceNumber(), QString::number(expected.last()));
            QVERIFY(!f.window().IsCreatingNew());
        }
        // Fails if a queued answer or dialog handler was never consumed.
        QVERIFY(f.test().allScriptUsed());
    }

    // No match: the message, then the dialog again with the criteria as the
    // user left them; the second pass numbers the invoices as the first
    // would have.
    void noMatchAsksAgainWithTheCriteriaKept() {
        MainWindowFixture f;
        StartWith(f, SixLines());
        WhenFindShown(f, [](FindDialog& dialog) {
            Retype(Criterion(dialog, "txtCustomerName"), QStringLiteral("nobody"));
        });
        int listedAtMessage = -1;
        // Records the list size at the moment the message is asked. The later check for 0 shows
        // the list is emptied before the user sees the message.
        f.prompter().onAsk = [&](const AskedQuestion&) { listedAtMessage = f.panel().count(); };
        f.prompter().answer(MessageAnswer::Ok);
        QString keptCustomer;
        // The second pass first reads what the dialog still holds, then widens the search to "zed"
        // from 1990 onward.
        WhenFindShown(f, [&](FindDialog& dialog) {
            keptCustomer = Criterion(dialog, "txtCustomerName")->text();
            Retype(Criterion(dialog, "txtCustomerName"), QStringLiteral("zed"));
            Retype(Criterion(dialog, "Beginning_Date"), QStringLiteral("1/1/1990"));
        });
        f.actions().findInvoice->trigger();
        const AskedQuestion& asked = f.prompter().asked().first();
        QCOMPARE(asked.text, QStringLiteral("No invoices found matching your search criterion."));
        QCOMPARE(asked.title, QStringLiteral("No Invoices Found"));
        QCOMPARE(asked.icon, MessageIcon::Critical);
        QCOMPARE(listedAtMessage, 0);
        QCOMPARE(keptCustomer, QStringLiteral("nobody"));
        // "zed" from 1990 onward matches 1004 (of 1999) and 1006. The last of these, 1006, is the
        // invoice shown.
        QCOMPARE(ListedNumbers(f), (QList<qint64>{1004, 1006}));
        QCOMPARE(f.window().ShownInvoiceNumber(), QStringLiteral("1006"));
        QCOMPARE(f.test().modal.shown(), (QStringList{"frmFind", "frmFind"}));
    }

    // The dialog is made once: a later search opens it with what the user
    // typed before, also after a Cancel, and the list stays as it was.
    void cancelKeepsListAndCriteria() {
        MainWindowFixture f;
        StartWith(f, SixLines());
        // Taken before any search, so it can be compared with the list after the Cancel.
        const QList<qint64> before = ListedNumbers(f);
        WhenFindShown(
            f,
            [](FindDialog& dialog) {
                Retype(Criterion(dialog, "txtCustomerName"), QStringLiteral("macmeal"));
            },
            false);
        // The handler is queued with false, the same flag used wherever the dialog is to be
        // cancelled, so this search changes nothing.
        f.actions().findInvoice->trigger();
        QCOMPARE(ListedNumbers(f), before);
        QString shownAgain;
        WhenFindShown(
            f,
            [&](FindDialog& dialog) { shownAgain = Criterion(dialog, "txtCustomerName")->text(); },
            false);
        f.actions().findInvoice->trigger();
        QCOMPARE(shownAgain, QStringLiteral("macmeal"));
        // Both searches used a single dialog instance, which is why the typed "macmeal" was still
        // there.
        QCOMPARE(f.window().findChildren<FindDialog*>().size(), 1);
        QVERIFY(f.test().allScriptUsed());
    }

    // A long search shows its progress over the window; Cancel there stops
    // it: nothing is shown, the list stays as it was, and the find dialog
    // comes back with the criteria as they were. (Every search counts as
    // long here.)
    void longSearchShowsProgressAndCancels_data() {
        QTest::addColumn<bool>("journal");
        QTest::newRow("find") << false;
        QTest::newRow("sales journal") << true;
    }
    void longSearchShowsProgressAndCancels() {
        QFETCH(bool, journal);
        const auto usual = ReportCommands::SearchProgressAfter;
        // A zero delay makes every search count as long. The static value is shared, so the scope
        // guard below puts it back even when a failed check leaves the method early.
        ReportCommands::SearchProgressAfter = std::chrono::milliseconds(0);
        const auto restore = qScopeGuard([usual] { ReportCommands::SearchProgressAfter = usual; });
        MainWindowFixture f;
        StartWith(f, SixLines());
        const QList<qint64> before = ListedNumbers(f);
        WhenFindShown(f, [](FindDialog& dialog) {
            Retype(Criterion(dialog, "txtCustomerName"), QStringLiteral("zed"));
        });
        QString keptCustomer;
        WhenFindShown(
            f,
            [&](FindDialog& dialog) {
                keptCustomer = Criterion(dialog, "txtCustomerName")->text();
            },
            false);
        // The progress dialog as the user meets it, then Cancel clicked.
        QString title;
        int cancels = 0;
        // The zero-interval timer keeps firing inside the nested modal event loops. The return
        // below skips every tick until the progress dialog is visible and not yet cancelled, so
        // Cancel is clicked once.
        QTimer watch;
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* progress = f.window().findChild<QProgressDialog*>(QStringLiteral("dlgProgress"));
            if (!progress || !progress->isVisible() || progress->wasCanceled())
                return;
            title = progress->windowTitle();
            QVERIFY(progress->isModal());
            auto* cancel = progress->findChild<QPushButton*>();
            QVERIFY(cancel);
            QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
            auto* bar = progress->findChild<QProgressBar*>();
            QVERIFY(bar);
            // The progress bar's accessible name equals the window title, "Find Invoices" or
            // "Sales Journal".
            QCOMPARE(bar->accessibleName(), title);
            ++cancels;
            QTest::mouseClick(cancel, Qt::LeftButton);
        });
        watch.start();
        (journal ? f.actions().salesJournal : f.actions().findInvoice)->trigger();
        watch.stop();
        QCOMPARE(cancels, 1);
        QCOMPARE(title,
                 journal ? QStringLiteral("Sales Journal") : QStringLiteral("Find Invoices"));
        // After the Cancel no progress dialog is left among the window's children.
        QVERIFY(!f.window().findChild<QProgressDialog*>());
        // The find dialog shows twice: once for the search that was cancelled, then again with the
        // criteria kept.
        QCOMPARE(f.test().modal.shown(), (QStringList{"frmFind", "frmFind"}));
        QVERIFY(f.prompter().asked().isEmpty());
        QCOMPARE(ListedNumbers(f), before);
        QCOMPARE(keptCustomer, QStringLiteral("zed"));
        QVERIFY(f.test().allScriptUsed());
    }

    // A search done before the delay is up shows no progress window at all.
    void shortSearchShowsNoProgress() {
        const auto usual = ReportCommands::SearchProgressAfter;
        // A one-hour delay means no search here reaches the point where progress would appear.
        ReportCommands::SearchProgressAfter = std::chrono::hours(1);
        const auto restore = qScopeGuard([usual] { ReportCommands::SearchProgressAfter = usual; });
        MainWindowFixture f;
        StartWith(f, SixLines());
        WhenFindShown(f);
        bool seen = false;
        QTimer watch;
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* progress = f.window().findChild<QProgressDialog*>(QStringLiteral("dlgProgress"));
            // Latches to true if any tick ever sees the progress dialog visible.
            seen = seen || (progress && progress->isVisible());
        });
        watch.start();
        f.actions().findInvoice->trigger();
        watch.stop();
        QVERIFY(!seen);
        QCOMPARE(ListedNumbers(f), (QList<qint64>{1001, 1002, 1006}));
        QVERIFY(!f.window().findChild<QProgressDialog*>());
    }

    void missingInvoiceFileIsReported() {
        MainWindowFixture f;
        // Settings are written but no INVOICES.v5 exists, so the command reports the missing file
        // before any dialog.
        f.writeSettings();
        f.start();
        f.prompter().answer(MessageAnswer::Ok);
        f.actions().findInvoice->trigger();
        const AskedQuestion& asked = f.prompter().asked().last();
        QCOMPARE(asked.text, QStringLiteral("No previous invoices found."));
        QCOMPARE(asked.title, QStringLiteral("Invoices Not Found"));
        QCOMPARE(asked.icon, MessageIcon::Critical);
        QVERIFY(f.test().modal.shown().isEmpty());
        // Reporting the missing file does not create it.
        QVERIFY(!f.fileExists(QStringLiteral("INVOICES.v5")));
    }

    // The toolbar picture runs the same command; a search does not touch
    // the file.
    void toolbarPictureFindsAndLeavesTheFileAlone() {
        MainWindowFixture f;
        StartWith(f, SixLines());
        // The stored bytes are taken before the search so the file can be compared after it.
        const QByteArray stored = f.readFile(QStringLiteral("INVOICES.v5"));
        WhenFindShown(f, [](FindDialog& dialog) {
            Retype(Criterion(dialog, "txtCustomerName"), QStringLiteral("ACME"));
        });
        // A click on the toolbar picture reaches the same find dialog and list as Ctrl+F. "ACME"
        // matches 1001 and 1002 regardless of case.
        Click(f.window().findChild<QWidget*>(QStringLiteral("imgPreviousInvoice")));
        QCOMPARE(ListedNumbers(f), (QList<qint64>{1001, 1002}));
        QCOMPARE(f.readFile(QStringLiteral("INVOICES.v5")), stored);
    }
};

QTEST_MAIN(TestFindInvoices)
#include "test_find_invoices.moc"
