// Two copies of the program on one data folder (a shared folder named by
// source.dat): the other copy is a real second process that saves, edits or
// deletes invoices and changes the numbering while this window shows what
// it read earlier. Nothing this window writes back may undo the other
// copy's work unseen, and the numbers it shows follow the file.
#include "main_window_fixture.h"
#include "ui/reports/report_fixture.h"

#include "process_runs.h"
#include "store/invoice_store.h"
#include "store/settings_file.h"
#include "ui/main/invoice_banners.h"
#include "ui/main/invoice_form.h"
#include "ui/main/invoice_line_edit.h"
#include "ui/main/previous_invoices_panel.h"
#include "ui/reports/find_dialog.h"
#include "ui/settings/settings_window.h"

#include <QLineEdit>
#include <QListView>
#include <QTest>

namespace {

const QString Invoices = QStringLiteral("INVOICES.v5");

// The other copy's change; fails the test unless it was made.
void OtherCopy(MainWindowFixture& f, const QString& command, const QStringList& arguments) {
    const QString said = RunOtherCopy(command, f.folder().path(), arguments);
    QVERIFY2(said.startsWith(QStringLiteral("saved")), qPrintable(said));
}

QList<QByteArray> StoredLines(const MainWindowFixture& f) {
    QList<QByteArray> lines = f.readFile(Invoices).split('\n');
    lines.removeLast();
    for (QByteArray& line : lines)
        line.chop(1); // CR
    return lines;
}

void PressCtrlS(MainWindow& window) {
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    Settle();
}

} // namespace

class TestMainSharedFolder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // This window shows invoice 1002 and the user edits it; the other copy
    // saves its own edit of 1002, or deletes it, first. Saving over it is
    // refused with a question: save as a new invoice, show the file as it
    // is, or keep the edits on screen.
    void savingOverAnInvoiceChangedMeanwhile_data() {
        QTest::addColumn<QStringList>("other");
        QTest::addColumn<MessageAnswer>("choice");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("shown"); // the invoice shown afterwards
        const QStringList edit{"edit", "1002", "5", "Other Town"};
        const QStringList remove{"delete", "1002"};
        QTest::newRow("edited, saved as new")
            << edit << MessageAnswer::Yes << "Invoice Changed Meanwhile"
            << "1004";
        QTest::newRow("edited, reloaded")
            << edit << MessageAnswer::No << "Invoice Changed Meanwhile"
            << "1002";
        QTest::newRow("edited, kept on screen")
            << edit << MessageAnswer::Cancel << "Invoice Changed Meanwhile"
            << "1002";
        QTest::newRow("deleted, saved as new")
            << remove << MessageAnswer::Yes << "Invoice Deleted Meanwhile"
            << "1004";
        QTest::newRow("deleted, edits dropped")
            << remove << MessageAnswer::No << "Invoice Deleted Meanwhile"
            << "1003";
        QTest::newRow("deleted, kept on screen")
            << remove << MessageAnswer::Cancel << "Invoice Deleted Meanwhile"
            << "1002";
    }
    void savingOverAnInvoiceChangedMeanwhile() {
        QFETCH(QStringList, other);
        QFETCH(MessageAnswer, choice);
        QFETCH(QString, title);
        QFETCH(QString, shown);
        MainWindowFixture f;
        f.startWithInvoices({QStringLiteral("Ada"), QStringLiteral("Bo"), QStringLiteral("Cy")});
        QVERIFY(f.window().GoToInvoiceNumber(1002));
        TypeInto(f.form().address(1), QStringLiteral("Quay 4"));
        OtherCopy(f, other[0], other.mid(1));
        const QList<QByteArray> otherCopyLeft = StoredLines(f);

        f.prompter().clear();
        f.prompter().answer(MessageAnswer::No); // save the existing invoice
        f.prompter().answer(choice);
        PressCtrlS(f.window());
        const QList<AskedQuestion>& asked = f.prompter().asked();
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked[1].title, title);
        QCOMPARE(asked[1].buttons, MessageButtons::YesNoCancel);
        QCOMPARE(asked[1].icon, MessageIcon::Exclamation);
        QCOMPARE(asked[1].defaultButton, MessageAnswer::Cancel);
        QVERIFY2(asked[1].text.startsWith(QStringLiteral("Invoice 1002 was ")),
                 qPrintable(asked[1].text));
        QVERIFY2(asked[1].text.contains(QStringLiteral("Yes = Save your version as a NEW "
                                                       "invoice.")),
                 qPrintable(asked[1].text));

        // The other copy's line stays as it left it, whatever the choice.
        const QList<QByteArray> lines = StoredLines(f);
        QCOMPARE(lines.mid(0, 3), otherCopyLeft);
        QCOMPARE(lines.size(), choice == MessageAnswer::Yes ? 4 : 3);
        if (choice == MessageAnswer::Yes)
            QVERIFY(lines[3].contains("\"Bo\",\"Quay 4\""));
        QCOMPARE(f.form().invoiceNumberText(), shown);
        const bool kept = choice == MessageAnswer::Cancel;
        QCOMPARE(f.window().IsModified(), kept);
        QCOMPARE(f.banners().isModifiedShown(), kept);
        QCOMPARE(f.form().address(1)->text(),
                 kept || choice == MessageAnswer::Yes ? QStringLiteral("Quay 4") : QString());
        if (other[0] == u"edit" && choice == MessageAnswer::No)
            QCOMPARE(f.form().address(3)->text(), QStringLiteral("Other Town"));
        if (other[0] == u"delete")
            QCOMPARE(f.panel().rowOfNumber(1002), kept ? 1 : -1);
    }

    // The other copy saves a new invoice while this window shows its new
    // invoice as 1003: it is saved as 1004, and the user is told so.
    void newInvoiceSavedUnderAnotherNumberIsTold_data() {
        QTest::addColumn<bool>("otherSaves");
        QTest::newRow("the other copy saved first") << true;
        QTest::newRow("no other save") << false;
    }
    void newInvoiceSavedUnderAnotherNumberIsTold() {
        QFETCH(bool, otherSaves);
        MainWindowFixture f;
        f.startWithInvoices({QStringLiteral("Ada"), QStringLiteral("Bo")});
        QCOMPARE(f.form().invoiceNumberText(), QStringLiteral("1003"));
        TypeInto(f.form().address(0), QStringLiteral("Mara Quill"));
        TypeInto(f.form().line(0).qty, QStringLiteral("1"));
        TypeInto(f.form().line(0).price, QStringLiteral("5"));
        if (otherSaves)
            OtherCopy(f, QStringLiteral("new"), {QStringLiteral("Other Customer")});
        f.prompter().clear();
        if (otherSaves)
            f.prompter().answer(MessageAnswer::Ok);
        PressCtrlS(f.window());
        const QString saved = otherSaves ? QStringLiteral("1004") : QStringLiteral("1003");
        QCOMPARE(f.form().invoiceNumberText(), saved);
        QCOMPARE(f.form().address(0)->text(), QStringLiteral("Mara Quill"));
        const QList<AskedQuestion>& asked = f.prompter().asked();
        QCOMPARE(asked.size(), otherSaves ? 1 : 0);
        if (otherSaves) {
            QCOMPARE(asked[0].title, QStringLiteral("Invoice Number Changed"));
            QCOMPARE(asked[0].icon, MessageIcon::Information);
            QVERIFY2(asked[0].text.startsWith(
                         QStringLiteral("This invoice was saved as invoice 1004, not 1003 as")),
                     qPrintable(asked[0].text));
            QVERIFY(StoredLines(f)[2].contains("\"Other Customer\""));
        }
    }

    // The other copy changes "Start Invoice # after" from 1000 to 2000. This
    // window numbers as it does as soon as it numbers or shows numbers
    // again: a new invoice, a save, or the user coming back to the window.
    // The invoice shown keeps its line under its new number.
    void numberingChangedByTheOtherCopy_data() {
        QTest::addColumn<qint64>("viewed"); // stored invoice shown, or 0 for the new one
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("shown");
        QTest::newRow("new invoice, Ctrl+Ins") << qint64(0) << "new invoice"
                                               << "2004";
        QTest::newRow("new invoice, back to the window") << qint64(0) << "activation"
                                                         << "2004";
        QTest::newRow("stored invoice, back to the window") << qint64(1002) << "activation"
                                                            << "2002";
        QTest::newRow("stored invoice edited, saved") << qint64(1002) << "save"
                                                      << "2002";
    }
    void numberingChangedByTheOtherCopy() {
        QFETCH(qint64, viewed);
        QFETCH(QString, trigger);
        QFETCH(QString, shown);
        MainWindowFixture f;
        f.startWithInvoices({QStringLiteral("Ada"), QStringLiteral("Bo"), QStringLiteral("Cy")});
        QCOMPARE(f.form().invoiceNumberText(), QStringLiteral("1004"));
        if (viewed)
            QVERIFY(f.window().GoToInvoiceNumber(viewed));
        if (trigger == u"save")
            TypeInto(f.form().address(1), QStringLiteral("Quay 4"));
        OtherCopy(f, QStringLiteral("numbering"), {QStringLiteral("2000")});

        f.prompter().clear();
        if (trigger == u"new invoice") {
            QTest::keyClick(&f.window(), Qt::Key_Insert, Qt::ControlModifier);
        } else if (trigger == u"save") {
            f.prompter().answer(MessageAnswer::No); // the existing invoice
            PressCtrlS(f.window());
            QCOMPARE(f.prompter().asked().size(), 1);
            QVERIFY(StoredLines(f)[1].contains("\"Bo\",\"Quay 4\""));
        } else {
            QWidget elsewhere;
            elsewhere.show();
            elsewhere.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
            f.window().activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&f.window()));
        }
        Settle();
        QCOMPARE(f.form().invoiceNumberText(), shown);
        QCOMPARE(ListedNumbers(f), (QList<qint64>{2001, 2002, 2003}));
        QCOMPARE(f.settings().BeginningInvoiceNbr(), qint64(2000));
        if (viewed) {
            QCOMPARE(f.panel().numberAt(f.panel().currentRow()), shown.toLongLong());
            QCOMPARE(f.form().address(0)->text(), QStringLiteral("Bo"));
            QVERIFY(!f.window().IsModified());
        }
        // What this window saves next is numbered as the other copy numbers.
        QTest::keyClick(&f.window(), Qt::Key_Insert, Qt::ControlModifier);
        QCOMPARE(f.form().invoiceNumberText(), QStringLiteral("2004"));
        QCOMPARE(f.readFile(Invoices).count('\n'), 3);
    }

    // The other copy renumbers while the find dialog is open: the invoices
    // found are listed under the numbers now in force.
    void searchWhileTheOtherCopyRenumbers() {
        MainWindowFixture f;
        f.startWithInvoices({QStringLiteral("Ada"), QStringLiteral("Bo"), QStringLiteral("Cy")});
        WhenFindShown(f, [&f](FindDialog& dialog) {
            Retype(Criterion(dialog, "txtCustomerName"), QStringLiteral("Bo"));
            OtherCopy(f, QStringLiteral("numbering"), {QStringLiteral("2000")});
        });
        f.actions().findInvoice->trigger();
        Settle();
        QCOMPARE(ListedNumbers(f), QList<qint64>{2002});
        QCOMPARE(f.form().invoiceNumberText(), QStringLiteral("2002"));
        QCOMPARE(f.form().address(0)->text(), QStringLiteral("Bo"));
    }

    // The user changes the business name in the settings window while the
    // other copy changes the numbering. Leaving with OK writes the name and
    // keeps the other copy's numbering; leaving with Cancel keeps the typed
    // name in force (as Cancel always does) and still takes the numbering.
    void settingsTypedHereAndChangedThereBothHold_data() {
        QTest::addColumn<bool>("ok");
        QTest::newRow("OK") << true;
        QTest::newRow("Cancel") << false;
    }
    void settingsTypedHereAndChangedThereBothHold() {
        QFETCH(bool, ok);
        MainWindowFixture f;
        f.startWithInvoices({QStringLiteral("Ada"), QStringLiteral("Bo"), QStringLiteral("Cy")});
        const QString fileCompany = f.settings().Company;
        f.whenSettingsShown(
            [&f](SettingsWindow& window) {
                auto* company = window.findChild<QLineEdit*>(QStringLiteral("Company"));
                Retype(company, QStringLiteral("Typed Here Ltd"));
                OtherCopy(f, QStringLiteral("numbering"), {QStringLiteral("2000")});
            },
            ok);
        f.actions().settings->trigger();
        Settle();
        if (!ok) // Cancel takes nothing from the file: the next new invoice does
            f.actions().newInvoice->trigger();
        QCOMPARE(f.form().invoiceNumberText(), QStringLiteral("2004"));
        QCOMPARE(ListedNumbers(f), (QList<qint64>{2001, 2002, 2003}));
        QCOMPARE(f.settings().Company, QStringLiteral("Typed Here Ltd"));
        QCOMPARE(f.settings().BeginningInvoiceNbrText, QStringLiteral("2000"));
        BusinessSettings stored;
        ReadBusinessSettings(f.folder(), stored);
        QCOMPARE(stored.BeginningInvoiceNbrText, QStringLiteral("2000"));
        QCOMPARE(stored.Company, ok ? QStringLiteral("Typed Here Ltd") : fileCompany);

        // Shown again, the window holds both.
        f.whenSettingsShown(
            [](SettingsWindow& window) {
                QCOMPARE(window.findChild<QLineEdit*>(QStringLiteral("Company"))->text(),
                         QStringLiteral("Typed Here Ltd"));
                QCOMPARE(
                    window.findChild<QLineEdit*>(QStringLiteral("txtBeginningInvoiceNbr"))->text(),
                    QStringLiteral("2000"));
            },
            false);
        f.actions().settings->trigger();
    }
};

QTEST_MAIN(TestMainSharedFolder)
#include "test_main_shared_folder.moc"
