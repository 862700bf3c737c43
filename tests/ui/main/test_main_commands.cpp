// The commands on stored invoices as a whole: deleting one or several
// invoices, the settings with renumbering, the backup instruction, files
// with DELETED lines and the cleared form.
#include "main_window_fixture.h"

#include "store/data_folder_lock.h"
#include "store/settings_file.h"
#include "ui/main/invoice_banners.h"
#include "ui/main/invoice_form.h"
#include "ui/main/invoice_line_edit.h"
#include "ui/main/previous_invoices_panel.h"
#include "ui/settings/settings_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>

namespace {

// Reads the numbers the panel shows, top row first, as strings so that a mismatch prints as a
// readable list.
QStringList ListNumbers(MainWindowFixture& f) {
    QStringList numbers;
    PreviousInvoicesPanel& list = f.panel();
    for (int row = 0; row < list.count(); ++row)
        numbers.append(QString::number(list.numberAt(row)));
    return numbers;
}

// INVOICES.v5 is split on LF, the empty piece after the final newline is dropped and each line
// loses its last byte, so "A\r\nB\r\n" gives {"A", "B"}; this relies on every stored line ending
// in CRLF.
QList<QByteArray> FileLines(MainWindowFixture& f) {
    QList<QByteArray> lines = f.readFile(QStringLiteral("INVOICES.v5")).split('\n');
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    for (QByteArray& line : lines)
        line.chop(1); // the CR
    return lines;
}

// The delete command is reached through its shortcut on the main window, as from the keyboard.
void PressCtrlD(MainWindowFixture& f) {
    QTest::keyClick(&f.window(), Qt::Key_D, Qt::ControlModifier);
}

} // namespace

class TestMainCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The three invoices are numbered 1001 to 1003 by their position in the file. Deleting the
    // middle one overwrites its line with DELETED instead of removing it, so 1003 keeps its
    // number, and the next new invoice still counts three lines and becomes 1004.
    void deleteOneInvoice() {
        MainWindowFixture f;
        f.writeSettings();
        const QList<QByteArray> stored = {InvoiceWithTotal(QStringLiteral("Ada")),
                                          InvoiceWithTotal(QStringLiteral("Bo")),
                                          InvoiceWithTotal(QStringLiteral("Cy"))};
        f.writeInvoices(stored);
        f.start();
        QVERIFY(f.window().GoToInvoiceNumber(1002));
        // Answers are queued on the prompter before the key press and are taken from the queue
        // when the command asks.
        f.prompter().answer(MessageAnswer::Yes);
        PressCtrlD(f);
        QCOMPARE(f.prompter().asked().size(), 1);
        QCOMPARE(f.prompter().asked()[0].title, QStringLiteral("Delete Invoice?"));
        QCOMPARE(f.prompter().asked()[0].text,
                 QStringLiteral("Delete the invoice being shown now?"));
        QCOMPARE(FileLines(f), (QList<QByteArray>{stored[0], "DELETED", stored[2]}));
        QCOMPARE(ListNumbers(f), (QStringList{"1001", "1003"}));
        // The border caption counts only the invoices still listed.
        QCOMPARE(f.panel().border()->text(), QStringLiteral("Previous Invoices  [2]"));
        // The entry after the deleted one is shown.
        QCOMPARE(f.form().invoiceNumberText(), QStringLiteral("1003"));
        // After the delete the window reports no unsaved changes.
        QVERIFY(!f.window().IsModified());
        // The next new invoice keeps counting the deleted line.
        QTest::keyClick(&f.window(), Qt::Key_Insert, Qt::ControlModifier);
        QCOMPARE(f.form().invoiceNumberText(), QStringLiteral("1004"));
    }

    // A No answer leaves INVOICES.v5 byte for byte as it was and the invoice still on screen.
    void deleteAnsweredNoKeepsEverything() {
        MainWindowFixture f;
        f.writeSettings();
        f.writeInvoices({InvoiceWithTotal(QStringLiteral("Ada"))});
        const QByteArray before = f.readFile(QStringLiteral("INVOICES.v5"));
        f.start();
        QVERIFY(f.window().GoToInvoiceNumber(1001));
        f.prompter().answer(MessageAnswer::No);
        PressCtrlD(f);
        QCOMPARE(f.readFile(QStringLiteral("INVOICES.v5")), before);
        QCOMPARE(f.form().address(0)->text(), QStringLiteral("Ada"));
    }

    void deleteThreeSelectedInvoices() {
        MainWindowFixture f;
        f.writeSettings();
        const QList<QByteArray> stored = {
            InvoiceWithTotal(QStringLiteral("Ada")), InvoiceWithTotal(QStringLiteral("Bo")),
            InvoiceWithTotal(QStringLiteral("Cy")), InvoiceWithTotal(QStringLiteral("Di"))};
        f.writeInvoices(stored);
        f.start();
        QVERIFY(f.window().GoToInvoiceNumber(1001));
        QItemSelectionModel* selection = f.list()->selectionModel();
        // Going to 1001 makes row 0 current and selected; rows 1 and 3 are then added, giving rows
        // 0, 1 and 3.
        for (int row : {1, 3})
            selection->select(f.list()->model()->index(row, 0), QItemSelectionModel::Select);
        QCOMPARE(f.panel().selectedRows(), (QList<int>{0, 1, 3}));
        f.prompter().answer(MessageAnswer::Yes);
        PressCtrlD(f);
        // With three rows selected a different question is asked, naming the count, and one Yes
        // deletes all three.
        QCOMPARE(f.prompter().asked().size(), 1);
        QCOMPARE(f.prompter().asked()[0].title,
                 QStringLiteral("Multiple Invoices Selected to Delete"));
        QCOMPARE(f.prompter().asked()[0].text,
                 QStringLiteral("There are 3 invoices selected to DELETE.  Delete all selected "
                                "invoices now?"));
        // Each selected line becomes DELETED in place, so only 1003 is left, and it is both listed
        // and shown.
        QCOMPARE(FileLines(f), (QList<QByteArray>{"DELETED", "DELETED", stored[2], "DELETED"}));
        QCOMPARE(ListNumbers(f), QStringList{"1003"});
        QCOMPARE(f.form().invoiceNumberText(), QStringLiteral("1003"));
        QCOMPARE(f.form().address(0)->text(), QStringLiteral("Cy"));
        // No override cursor is left set on the application after the deletion.
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
        QVERIFY(!f.window().IsModified());
    }

    // Ctrl+D is pressed on the unsaved new invoice 1002 in three states, and in every state the
    // stored file must stay as it was.
    void deleteOnNewInvoices_data() {
        QTest::addColumn<QString>("invoice");
        QTest::newRow("untouched: a beep") << "untouched";
        QTest::newRow("without item lines: starts over") << "no lines";
        QTest::newRow("with item lines: nothing happens") << "lines";
    }
    void deleteOnNewInvoices() {
        QFETCH(QString, invoice);
        MainWindowFixture f;
        f.writeSettings();
        f.writeInvoices({InvoiceWithTotal(QStringLiteral("Ada"))});
        const QByteArray before = f.readFile(QStringLiteral("INVOICES.v5"));
        f.start();
        InvoiceForm& form = f.form();
        if (invoice != QStringLiteral("untouched"))
            TypeInto(form.address(0), QStringLiteral("Bo"));
        if (invoice == QStringLiteral("lines")) {
            TypeInto(form.line(0).qty, QStringLiteral("2"));
            TypeInto(form.line(0).price, QStringLiteral("3"));
        }
        // A Yes is queued only for the edited cases; the untouched case is checked to ask nothing
        // and to beep once.
        if (invoice != QStringLiteral("untouched"))
            f.prompter().answer(MessageAnswer::Yes);
        PressCtrlD(f);
        QCOMPARE(f.readFile(QStringLiteral("INVOICES.v5")), before);
        QCOMPARE(form.invoiceNumberText(), QStringLiteral("1002"));
        QVERIFY(f.window().IsCreatingNew());
        if (invoice == QStringLiteral("untouched")) {
            QCOMPARE(f.prompter().beeps(), 1);
            QVERIFY(f.prompter().asked().isEmpty());
        } else if (invoice == QStringLiteral("no lines")) {
            // Without item lines the new invoice starts over: the name is cleared and nothing is
            // marked as changed.
            QCOMPARE(form.address(0)->text(), QString());
            QVERIFY(!f.window().IsModified());
        } else {
            // With item lines the invoice stays as typed and still counts as modified.
            QCOMPARE(form.address(0)->text(), QStringLiteral("Bo"));
            QCOMPARE(form.line(0).extended->text(), QStringLiteral("6.00"));
            QVERIFY(f.window().IsModified());
        }
        // In every case LastInvoicePosition stays 2, matching the number 1002 that the new invoice
        // keeps; fileWithDeletedLines pairs 4 with 1004 in the same way.
        QCOMPARE(f.window().LastInvoicePosition(), 2);
    }

    // Deleting the only invoice leaves a file of one DELETED line, an empty list and a blank form
    // with no invoice number that is not in create-new mode.
    void deletingTheOnlyInvoiceLeavesTheFormCleared() {
        MainWindowFixture f;
        f.writeSettings();
        f.writeInvoices({InvoiceWithTotal(QStringLiteral("Ada"))});
        f.start();
        QVERIFY(f.window().GoToInvoiceNumber(1001));
        f.prompter().answer(MessageAnswer::Yes);
        PressCtrlD(f);
        QCOMPARE(FileLines(f), QList<QByteArray>{"DELETED"});
        QCOMPARE(f.panel().count(), 0);
        QCOMPARE(f.form().invoiceNumberText(), QString());
        QVERIFY(!f.window().IsCreatingNew());

        // Delete again: no invoice is shown, so nothing is asked or deleted.
        PressCtrlD(f);
        QCOMPARE(f.prompter().beeps(), 1);
        QCOMPARE(FileLines(f), QList<QByteArray>{"DELETED"});

        // Typing into the cleared form and saving stores a new invoice; the
        // deleted line stays as it is.
        TypeInto(f.form().address(0), QStringLiteral("Cy"));
        TypeInto(f.form().line(0).qty, QStringLiteral("1"));
        TypeInto(f.form().line(0).price, QStringLiteral("1"));
        QVERIFY(f.banners().isModifiedShown());
        f.prompter().answer(MessageAnswer::Yes); // give it today's date
        QTest::keyClick(&f.window(), Qt::Key_S, Qt::ControlModifier);
        // The last question of the save is "Update Date", answered by the queued Yes.
        QCOMPARE(f.prompter().asked().constLast().title, QStringLiteral("Update Date"));
        // The new invoice is appended as the second line, after the DELETED one, so its position
        // gives it the number 1002.
        const QList<QByteArray> lines = FileLines(f);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0], QByteArray("DELETED"));
        QVERIFY(lines[1].contains("\"Cy\""));
        QCOMPARE(f.form().invoiceNumberText(), QStringLiteral("1002"));
        QCOMPARE(ListNumbers(f), QStringList{"1002"});
        // A new invoice now continues after both lines.
        QTest::keyClick(&f.window(), Qt::Key_Insert, Qt::ControlModifier);
        QCOMPARE(f.form().invoiceNumberText(), QStringLiteral("1003"));
    }

    // A folder created under the lock file's name makes the delete fail. Yes answers the delete
    // question, and Ok answers the Critical "Delete Failed" message, whose text names the
    // INVOICES.v5 path. The file, the list and the form all keep their state.
    void failedDeleteKeepsTheInvoiceListed() {
        MainWindowFixture f;
        f.writeSettings();
        f.writeInvoices(
            {InvoiceWithTotal(QStringLiteral("Ada")), InvoiceWithTotal(QStringLiteral("Bo"))});
        const QByteArray before = f.readFile(QStringLiteral("INVOICES.v5"));
        f.start();
        QVERIFY(f.window().GoToInvoiceNumber(1001));
        QVERIFY(QDir(f.folder().path()).mkdir(DataFolderLock::FileName)); // no lock, no write
        f.prompter().answer(MessageAnswer::Yes);
        f.prompter().answer(MessageAnswer::Ok);
        PressCtrlD(f);
        QCOMPARE(f.prompter().asked().constLast().title, QStringLiteral("Delete Failed"));
        QCOMPARE(f.prompter().asked().constLast().icon, MessageIcon::Critical);
        QVERIFY(
            f.prompter().asked().constLast().text.contains(f.path(QStringLiteral("INVOICES.v5"))));
        QCOMPARE(f.readFile(QStringLiteral("INVOICES.v5")), before);
        QCOMPARE(ListNumbers(f), (QStringList{"1001", "1002"}));
        QCOMPARE(f.form().address(0)->text(), QStringLiteral("Ada"));
    }

    // One invoice sits between two DELETED lines. Only position 2 is listed, as 1002, and counted
    // in the caption, while the new invoice takes position 4 after all three lines. Row 0, the
    // only listed row, is current.
    void fileWithDeletedLines() {
        MainWindowFixture f;
        f.writeSettings();
        f.writeInvoices({"DELETED", InvoiceWithTotal(QStringLiteral("Bo")), "DELETED"});
        f.start();
        QCOMPARE(ListNumbers(f), QStringList{"1002"});
        QCOMPARE(f.panel().border()->text(), QStringLiteral("Previous Invoices  [1]"));
        QCOMPARE(f.form().invoiceNumberText(), QStringLiteral("1004"));
        QCOMPARE(f.window().LastInvoicePosition(), 4);
        QCOMPARE(f.list()->currentIndex().row(), 0);
    }

    // The settings window sets the beginning number to 2000. Numbers are that base plus the
    // position, so the three invoices become 2001 to 2003 and the new one 2004. The window ends on
    // a new invoice with the last row current, and lookups use the new numbers.
    void renumberingThroughTheSettings() {
        MainWindowFixture f;
        f.writeSettings();
        f.writeInvoices({InvoiceWithTotal(QStringLiteral("Ada")),
                         InvoiceWithTotal(QStringLiteral("Bo")),
                         InvoiceWithTotal(QStringLiteral("Cy"))});
        f.start();
        QCOMPARE(f.form().invoiceNumberText(), QStringLiteral("1004"));
        // The callback edits the settings window once it is shown, and settingsShown counts the
        // showings.
        f.whenSettingsShown([](SettingsWindow& settings) {
            Retype(settings.findChild<QLineEdit*>(QStringLiteral("txtBeginningInvoiceNbr")),
                   QStringLiteral("2000"));
        });
        f.actions().settings->trigger();
        QCOMPARE(f.settingsShown(), 1);
        QCOMPARE(ListNumbers(f), (QStringList{"2001", "2002", "2003"}));
        QCOMPARE(f.form().invoiceNumberText(), QStringLiteral("2004"));
        QVERIFY(f.window().IsCreatingNew());
        QCOMPARE(f.list()->currentIndex().row(), 2);
        QVERIFY(f.window().GoToInvoiceNumber(2002));
        QCOMPARE(f.form().address(0)->text(), QStringLiteral("Bo"));
    }

    // Only the tax rate changes: it reaches the settings as "9", while invoice 1001 stays on
    // screen and no new invoice is started.
    void settingsWithoutANewNumberingKeepTheInvoiceShown() {
        MainWindowFixture f;
        f.writeSettings();
        f.writeInvoices({InvoiceWithTotal(QStringLiteral("Ada"))});
        f.start();
        QVERIFY(f.window().GoToInvoiceNumber(1001));
        f.whenSettingsShown(
            [](SettingsWindow& settings) {
                Retype(settings.findChild<QLineEdit*>(QStringLiteral("Tax_Rate")),
                       QStringLiteral("9"));
            },
            false);
        f.actions().settings->trigger();
        QCOMPARE(f.settingsShown(), 1);
        QCOMPARE(f.settings().Tax_Rate, QStringLiteral("9"));
        QCOMPARE(f.form().invoiceNumberText(), QStringLiteral("1001"));
        QVERIFY(!f.window().IsCreatingNew());
    }

    // New settings that could not be written are not announced: the captions
    // keep their words and the invoices their numbers.
    void settingsThatCouldNotBeWrittenChangeNothing() {
        MainWindowFixture f;
        f.writeSettings();
        f.writeInvoices({InvoiceWithTotal(QStringLiteral("Ada"))});
        f.start();
        // A folder takes the place of SETTINGS.DAT: no write can replace it.
        QVERIFY(QFile::remove(f.path(QStringLiteral("SETTINGS.DAT"))));
        QVERIFY(QDir(f.folder().path()).mkpath(QStringLiteral("SETTINGS.DAT/in-the-way")));
        // Earlier questions are cleared, so asked() holds only this command's questions, and at(1)
        // below is the message answered by the second Ok.
        f.prompter().clear();
        f.prompter().answer(MessageAnswer::Ok); // the first-run message
        f.prompter().answer(MessageAnswer::Ok); // OK: not saved
        f.prompter().answer(MessageAnswer::Ok); // Cancel: not saved
        f.test().modal.whenShown([](QWidget& settings) {
            settings.findChild<QAbstractButton*>(QStringLiteral("optTerminologyTax_1"))->click();
            settings.findChild<QAbstractButton*>(QStringLiteral("OptTerminologyShipping_1"))
                ->click();
            Retype(settings.findChild<QLineEdit*>(QStringLiteral("txtBeginningInvoiceNbr")),
                   QStringLiteral("5000"));
            ClickButton(settings, "btnOK");
            // The window is still open after OK because its settings could not be written; Cancel
            // then closes it.
            QVERIFY(settings.isVisible());
            ClickButton(settings, "btnCancel");
        });
        f.actions().settings->trigger();
        QCOMPARE(f.prompter().asked().at(1).icon, MessageIcon::Critical);
        // The captions keep their starting words and the beginning number stays 1000, so 1001 and
        // the new 1002 are unchanged. allScriptUsed confirms that all three queued answers were
        // consumed.
        QCOMPARE(f.form().taxLabel()->text(), QStringLiteral("Sales Tax"));
        QCOMPARE(f.form().taxExemptHeading()->text(), QStringLiteral("  Tax Exempt"));
        QCOMPARE(f.form().shippingLabel()->text(), QStringLiteral("Shipping"));
        QCOMPARE(f.settings().BeginningInvoiceNbr(), qint64(1000));
        QCOMPARE(ListNumbers(f), QStringList{"1001"});
        QCOMPARE(f.form().invoiceNumberText(), QStringLiteral("1002"));
        QVERIFY(f.test().allScriptUsed());
    }

    // Once written, the new terminology relabels the form: tax option 2 shows "GST" and shipping
    // option 1 shows "+ Carriage".
    void newSettingsRelabelTheWindowOnceWritten() {
        MainWindowFixture f;
        f.writeSettings();
        f.start();
        f.whenSettingsShown([](SettingsWindow& settings) {
            settings.findChild<QAbstractButton*>(QStringLiteral("optTerminologyTax_2"))->click();
            settings.findChild<QAbstractButton*>(QStringLiteral("OptTerminologyShipping_1"))
                ->click();
        });
        f.actions().settings->trigger();
        QCOMPARE(f.form().taxLabel()->text(), QStringLiteral("GST"));
        QCOMPARE(f.form().shippingLabel()->text(), QStringLiteral("+ Carriage"));
    }

    // Editing the address marks 1001 as modified, so the settings command first puts a question;
    // Cancel ends the command before the settings window appears and keeps the edit.
    void settingsAreNotShownWhenTheSaveQuestionIsCancelled() {
        MainWindowFixture f;
        f.writeSettings();
        f.writeInvoices({InvoiceWithTotal(QStringLiteral("Ada"))});
        f.start();
        QVERIFY(f.window().GoToInvoiceNumber(1001));
        TypeInto(f.form().address(1), QStringLiteral("Quay 4"));
        f.prompter().answer(MessageAnswer::Cancel);
        f.actions().settings->trigger();
        QCOMPARE(f.settingsShown(), 0);
        QVERIFY(f.window().IsModified());
    }

    // The prompter is cleared after start, so a size of 1 counts only the backup message. Its text
    // names the data folder twice, and the Ok answer opens that folder through the shell as a
    // local file URL.
    void backupInstruction() {
        MainWindowFixture f;
        f.writeSettings();
        f.start();
        f.prompter().clear();
        f.prompter().answer(MessageAnswer::Ok);
        f.actions().backup->trigger();
        const QString folder = f.folder().path();
        QCOMPARE(f.prompter().asked().size(), 1);
        const AskedQuestion& asked = f.prompter().asked()[0];
        QCOMPARE(asked.title, QStringLiteral("Velloran Backup"));
        QCOMPARE(asked.icon, MessageIcon::Information);
        QCOMPARE(asked.text,
                 QStringLiteral("Making a backup of your Velloran files is a simple process...\r\r"
                                "Just select all the files in the [") +
                     folder +
                     QStringLiteral("] folder and copy them to a location not on this computer. "
                                    "(If you're unsure how to select multiple files, review the "
                                    "'Backing Up Your Data' section in the Help System for more "
                                    "details.)  You should backup your data often to ensure you "
                                    "have a backup in the event your computer quits working "
                                    "properly, or it gets lost or stolen.\r\rSelect 'Ok' to open "
                                    "the [") +
                     folder + QStringLiteral("] folder now."));
        QCOMPARE(f.test().shell.openedUrls(), QList<QUrl>{QUrl::fromLocalFile(folder)});
    }

    // F1 on the window asks the help double for topic 1.
    void helpContents() {
        MainWindowFixture f;
        f.writeSettings();
        f.start();
        QTest::keyClick(&f.window(), Qt::Key_F1);
        QCOMPARE(f.test().help.topics().constLast(), 1);
    }
};

QTEST_MAIN(TestMainCommands)
#include "test_main_commands.moc"
