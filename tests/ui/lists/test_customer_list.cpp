// The customer list window driven as a user drives it from the main window.
#include "list_window_support.h"
#include "process_runs.h"

#include "invoice/invoice_rules.h"
#include "platform/fonts.h"
#include "store/customer_store.h"
#include "store/data_folder_lock.h"
#include "store/ini_file.h"
#include "store/list_file.h"
#include "support/lock_files.h"
#include "ui/common/twips.h"
#include "ui/lists/list_entry_model.h"
#include "ui/main/invoice_form.h"
#include "ui/main/invoice_line_edit.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>

#include <memory>

namespace {

// Each record has five quoted fields: name, three contact lines and e-mail. The file order is
// Zeta, Acme, Beta, but the listing is acme, Beta, Zeta, which puts the lower-case acme ltd first
// only because sorting ignores case.
const QByteArray Zeta = "\"Zeta Corp\",\"1 Quay\",\"\",\"\",\"zeta@example.com\"";
const QByteArray Acme = "\"acme ltd\",\"2 Mill Lane\",\"Suite 5\",\"Leeds\",\"\"";
const QByteArray Beta = "\"Beta Inc\",\"3 Dock Road\",\"\",\"\",\"beta@example.com\"";
const QString Customers = CustomerStore::FileName;

// Parses the stored line through the same record list the file goes through and formats it as the
// window lists it, so expectations follow the listing format instead of spelling it out.
QString LineOf(const QByteArray& stored) {
    const CustomerList list(RecordList(stored + "\r\n", CustomerRecord::ValueCount));
    return CustomerListLine(list.at(0));
}

// The invoice's five customer texts, in the same order as the file's fields.
QStringList CustomerBlock(MainWindowFixture& f) {
    const InvoiceRecord shown = f.window().ShownRecord();
    return {shown.Address[0], shown.Address[1], shown.Address[2], shown.Address[3], shown.Email};
}

} // namespace

// Each test gets a fresh fixture from init(), and cleanup() checks that every scripted answer and
// handler was used.
class TestCustomerList : public QObject {
    Q_OBJECT
    std::unique_ptr<MainWindowFixture> f;

    // A main window showing a new invoice, over a customer file of `lines`.
    void startWith(const QList<QByteArray>& lines) {
        f->writeFile(Customers, CrLf(lines));
        f->startWithInvoices({QStringLiteral("Ada")});
    }
    void open(std::function<void(RecordListWindow&)> act) {
        // Opening by F5 with the customer flag set.
        OpenListWindow(*f, OpenBy::Key, true, std::move(act));
    }

private Q_SLOTS:
    void init() {
        // A short lock wait keeps the tests that meet a held or blocked lock from stalling.
        DataFolderLock::setWaitTime(100);
        f = std::make_unique<MainWindowFixture>();
    }
    void cleanup() {
        // Fails when a queued answer or handler went unused, and lists whatever came up
        // unexpectedly.
        QVERIFY2(f->test().allScriptUsed(), qPrintable(f->test().unexpected().join(u'\n')));
        f.reset();
    }

    // --- Opening -------------------------------------------------------------------

    void opensSortedFromEveryCommand_data() {
        QTest::addColumn<int>("by");
        QTest::newRow("F5") << int(OpenBy::Key);
        QTest::newRow("menu item") << int(OpenBy::Menu);
        QTest::newRow("toolbar picture") << int(OpenBy::Toolbar);
    }
    void opensSortedFromEveryCommand() {
        QFETCH(int, by);
        startWith({Zeta, Acme, Beta});
        bool seen = false;
        // Each opening path must produce the same window in the same state.
        OpenListWindow(*f, OpenBy(by), true, [&](RecordListWindow& window) {
            seen = true;
            QCOMPARE(window.objectName(), QStringLiteral("Customer"));
            QCOMPARE(window.windowTitle(), QStringLiteral("Customer List"));
            // The file order differs, so a match here shows the sort.
            QCOMPARE(Listed(window), (QStringList{LineOf(Acme), LineOf(Beta), LineOf(Zeta)}));
            // The list has the keyboard with its first row chosen.
            QCOMPARE(HighlightedRow(window), 0);
            QVERIFY(IsMonospaced(window.list()->font()));
            QCOMPARE(window.focusWidget(), window.list());
        });
        QVERIFY(seen);
        // Only the list window was shown modally; no question or dialog came up.
        QCOMPARE(f->test().modal.shown(), QStringList{QStringLiteral("Customer")});
        // Opening a file with no blank lines leaves it byte for byte as it was.
        QCOMPARE(f->readFile(Customers), CrLf({Zeta, Acme, Beta}));
    }

    void missingFileAsksFirst_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("typed"); // empty: the add dialog is cancelled
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QByteArray>("file");
        // On No, no window opens and no file is created.
        QTest::newRow("No") << int(MessageAnswer::No) << QString() << QStringList{} << QByteArray();
        QTest::newRow("Yes, nothing added: the window closes")
            << int(MessageAnswer::Yes) << QString() << QStringList{"Customer", "CustomerAdd"}
            << QByteArray();
        QTest::newRow("Yes, a customer added: it is listed")
            << int(MessageAnswer::Yes) << QStringLiteral("Nova Ltd")
            << QStringList{"Customer", "CustomerAdd"} << CrLf({"\"Nova Ltd\",\"\",\"\",\"\",\"\""});
    }
    void missingFileAsksFirst() {
        QFETCH(int, answer);
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        QFETCH(QByteArray, file);
        f->startWithInvoices({QStringLiteral("Ada")});
        // The answer is queued before F5, so the missing-file question finds it when it comes up.
        f->prompter().answer(MessageAnswer(answer));
        if (answer == int(MessageAnswer::Yes)) {
            // The add dialog comes up over the window once it shows.
            OpenListWindow(
                *f, OpenBy::Key, true,
                [typed](RecordListWindow& window) {
                    // A cancelled add closes the list window by itself, so the wait is for the
                    // window to vanish.
                    if (typed.isEmpty())
                        QTRY_VERIFY(!window.isVisible());
                    else
                        QTRY_COMPARE(Listed(window), QStringList{typed});
                },
                [this, typed] {
                    // Queued after the list window's handler, so it runs for the add dialog that
                    // comes up next.
                    WhenAddDialogShown(*f, [typed](QDialog& dialog) {
                        if (!typed.isEmpty())
                            TypeInto(Box(dialog, "Address_0"), typed);
                        ClickButton(dialog, typed.isEmpty() ? "btnCancel" : "btnOk");
                    });
                });
        } else {
            // On No no list window appears, so no handler is registered and F5 is sent directly.
            QTest::keyClick(&f->window(), Qt::Key_F5);
        }
        const AskedQuestion& asked = f->prompter().asked().value(0);
        QCOMPARE(
            asked.text,
            QStringLiteral("No customer data found.  Would you like to add a new customer now?"));
        QCOMPARE(asked.title, QStringLiteral("Customer Data Not Found"));
        QCOMPARE(asked.buttons, MessageButtons::YesNo);
        QCOMPARE(asked.icon, MessageIcon::Question);
        QCOMPARE(f->test().modal.shown(), shown);
        // The file exists only when a customer was added.
        QCOMPARE(f->fileExists(Customers), !file.isEmpty());
        QCOMPARE(f->readFile(Customers), file);
    }

    // A file with blank lines loses them the first time it is listed; a
    // record of nothing but blanks stays in the file but is not listed.
    void blankLinesDroppedOnFirstListing() {
        const QByteArray blankRecord = "\"  \",\"\",\"\",\"\",\"  \"";
        // Two empty lines and one line of spaces are dropped by the first listing. The record of
        // spaces has five fields, so it stays in the file but is not listed.
        f->writeFile(Customers,
                     Zeta + "\r\n\r\n   \r\n" + Acme + "\r\n\r\n" + blankRecord + "\r\n");
        f->startWithInvoices({QStringLiteral("Ada")});
        open([](RecordListWindow& window) {
            QCOMPARE(Listed(window), (QStringList{LineOf(Acme), LineOf(Zeta)}));
            // Acme's position is 2, its place after Zeta in the rewritten file, not the fourth
            // line it held before the blank lines went.
            QCOMPARE(window.model().entries().position(0), qint64(2));
        });
        QCOMPARE(f->readFile(Customers), CrLf({Zeta, Acme, blankRecord}));
    }

    // --- Find and show all ---------------------------------------------------------

    void findThenShowAll() {
        startWith({Zeta, Acme, Beta});
        // Three queued answers for three finds: a padded CORP that must match Zeta regardless of
        // case and blanks, then spaces only, then a cancelled box.
        f->prompter().answerInput(QStringLiteral("  CORP "));
        f->prompter().answerInput(QStringLiteral("   "));
        f->prompter().answerInput(std::nullopt);
        open([](RecordListWindow& window) {
            Press(window, Qt::Key_F, Qt::ControlModifier);
            QCOMPARE(Listed(window), QStringList{LineOf(Zeta)});
            // Back from the question, the last entry is highlighted for Enter.
            QCOMPARE(HighlightedRow(window), 0);
            QCOMPARE(window.focusWidget(), window.list());
            // F5 shows every customer again.
            Press(window, Qt::Key_F5);
            QCOMPARE(Listed(window).size(), 3);
            // Only blanks, or the box cancelled: the list stays as it is.
            Press(window, Qt::Key_F, Qt::ControlModifier);
            QCOMPARE(Listed(window).size(), 3);
            Press(window, Qt::Key_F, Qt::ControlModifier);
            QCOMPARE(Listed(window).size(), 3);
            // The highlight stayed on Zeta, now row 2 of the full sorted list, through the blank
            // and the cancelled find.
            QCOMPARE(HighlightedRow(window), 2);
        });
        const AskedQuestion& asked = f->prompter().asked().value(0);
        QCOMPARE(asked.kind, AskedQuestion::Kind::Input);
        QCOMPARE(asked.text, QStringLiteral("Enter a name (or partial name) to search for."));
        QCOMPARE(asked.title, QStringLiteral("Find Customer Name"));
    }

    // --- Insertion -------------------------------------------------------------------

    void insertPutsTheRecordsOwnTexts_data() {
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("Enter") << false;
        QTest::newRow("double-click") << true;
    }
    void insertPutsTheRecordsOwnTexts() {
        QFETCH(bool, doubleClick);
        // A third contact line of 30 characters and a long e-mail address
        // arrive whole, without the blanks around the texts.
        const QByteArray stored =
            "\" Mara Quill \",\"14 Tide Lane\",\"\",\"Port Ellis, Harbourshire 12345\","
            "\"accounts.payable@quill-and-sons.example\"";
        // The name has a blank at each end that must be trimmed on insertion. The fourth field is
        // exactly 30 characters.
        startWith({Zeta, stored});
        const InvoiceRecord before = f->window().ShownRecord();
        open([doubleClick](RecordListWindow& window) {
            QCOMPARE(Listed(window).size(), 2);
            if (doubleClick) {
                // Row 0 is the Quill record, which sorts ahead of Zeta.
                DoubleClickRow(window, 0);
            } else {
                ClickRow(window, 0);
                PressInList(window, Qt::Key_Return);
            }
            QVERIFY(!window.isVisible());
        });
        QCOMPARE(CustomerBlock(*f),
                 (QStringList{"Mara Quill", "14 Tide Lane", "", "Port Ellis, Harbourshire 12345",
                              "accounts.payable@quill-and-sons.example"}));
        // Inserting marks the invoice as changed.
        QVERIFY(f->window().IsModified());
        // Nothing else of the invoice changes.
        InvoiceRecord after = f->window().ShownRecord();
        // Copying the customer texts over from before makes the comparison cover every other field
        // of the invoice.
        after.Address = before.Address;
        after.Email = before.Email;
        QCOMPARE(after, before);
    }

    // A text longer than an invoice field holds would arrive cut, and the
    // next save would add a second, shortened customer: it is refused
    // before anything changes. A text of the longest length arrives whole.
    void insertRefusesTextsTheInvoiceCannotHold_data() {
        QTest::addColumn<int>("field"); // 0-3 name and contact lines, 4 e-mail
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("refusal"); // empty: inserted
        // LongestFieldText is 32,767, as the refusal text of the next row states.
        QTest::newRow("name of the longest length") << 0 << int(LongestFieldText) << QString();
        QTest::newRow("name one character longer")
            << 0 << int(LongestFieldText) + 1
            << QStringLiteral("The customer's name is 32,768 characters long, but a field of the "
                              "invoice holds at most 32,767.");
        // Only the start of each message is compared, so the same check works for any field and
        // length.
        QTest::newRow("third contact line of 40,000")
            << 3 << 40000 << QStringLiteral("The customer's third contact line is 40,000");
        QTest::newRow("e-mail address of 100,000")
            << 4 << 100000 << QStringLiteral("The customer's e-mail address is 100,000");
    }
    void insertRefusesTextsTheInvoiceCannotHold() {
        QFETCH(int, field);
        QFETCH(int, length);
        QFETCH(QString, refusal);
        QList<QByteArray> values{"Long Texts Ltd", "1 Quay", "", "Port", "long@example.com"};
        // One field becomes that many x's; the others keep ordinary texts.
        values[field] = QByteArray(length, 'x');
        // The values are joined into one quoted, comma-separated line.
        startWith({'"' + values.join("\",\"") + '"'});
        const InvoiceRecord before = f->window().ShownRecord();
        // The refusal message is answered OK.
        if (!refusal.isEmpty())
            f->prompter().answer(MessageAnswer::Ok);
        open([&](RecordListWindow& window) {
            ClickRow(window, 0);
            PressInList(window, Qt::Key_Return);
            // A refusal keeps the window open; an insert closes it.
            QCOMPARE(window.isVisible(), !refusal.isEmpty());
        });
        if (refusal.isEmpty()) {
            // Accepted texts arrive whole, even at the longest length.
            QCOMPARE(CustomerBlock(*f).at(field), QString::fromLatin1(values[field]));
            return;
        }
        const AskedQuestion& asked = f->prompter().asked().value(0);
        QVERIFY2(asked.text.startsWith(refusal), qPrintable(asked.text));
        QVERIFY(asked.text.contains(QStringLiteral("Nothing was inserted")));
        QCOMPARE(asked.title, QStringLiteral("Customer List"));
        QCOMPARE(asked.icon, MessageIcon::Exclamation);
        // After a refusal the invoice is neither changed nor marked as modified.
        QCOMPARE(f->window().ShownRecord(), before);
        QVERIFY(!f->window().IsModified());
    }

    void nothingHighlightedInsertsNothing_data() {
        QTest::addColumn<bool>("findFirst");
        // A fresh window chooses its first row when the list takes the
        // keyboard, so only an emptied list has nothing highlighted.
        QTest::newRow("after a find that matched nothing") << true;
    }
    void nothingHighlightedInsertsNothing() {
        QFETCH(bool, findFirst);
        startWith({Zeta, Acme});
        // Text typed into the invoice beforehand must survive an Enter that inserts nothing.
        TypeInto(f->form().address(0), QStringLiteral("Typed Name"));
        const QStringList before = CustomerBlock(*f);
        if (findFirst)
            f->prompter().answerInput(QStringLiteral("nobody"));
        open([findFirst](RecordListWindow& window) {
            if (findFirst) {
                Press(window, Qt::Key_F, Qt::ControlModifier);
                // The find for nobody matches no customer, so the list is empty and nothing is
                // highlighted.
                QCOMPARE(Listed(window), QStringList{});
            }
            PressInList(window, Qt::Key_Return);
            // With nothing to insert, Enter leaves the window open.
            QVERIFY(window.isVisible());
        });
        QCOMPARE(CustomerBlock(*f), before);
    }

    void insertWithoutInvoiceShownAsks_data() {
        QTest::addColumn<bool>("yes");
        QTest::newRow("No: nothing changes, the window stays") << false;
        QTest::newRow("Yes: a new invoice receives the customer") << true;
    }
    void insertWithoutInvoiceShownAsks() {
        QFETCH(bool, yes);
        startWith({Zeta});
        // Clearing the invoice number leaves no invoice shown.
        f->form().setInvoiceNumberText(QString());
        f->prompter().answer(yes ? MessageAnswer::Yes : MessageAnswer::No);
        open([yes](RecordListWindow& window) {
            ClickRow(window, 0);
            PressInList(window, Qt::Key_Return);
            // Yes closes the window after the insert; No leaves it open.
            QCOMPARE(window.isVisible(), !yes);
        });
        const AskedQuestion& asked = f->prompter().asked().last();
        QCOMPARE(asked.text, QStringLiteral("Create a new invoice?"));
        QCOMPARE(asked.title, QStringLiteral("Create New Invoice?"));
        QCOMPARE(asked.buttons, MessageButtons::YesNo);
        // Yes starts a new invoice, which gets a number, receives Zeta's name and counts as
        // modified.
        QCOMPARE(f->window().ShownInvoiceNumber().isEmpty(), !yes);
        QCOMPARE(CustomerBlock(*f).first(), yes ? QStringLiteral("Zeta Corp") : QString());
        QCOMPARE(f->window().IsModified(), yes);
    }

    // --- Delete ------------------------------------------------------------------------

    void deleteRemovesExactlyTheHighlightedRecord_data() {
        QTest::addColumn<int>("row"); // -1: nothing highlighted
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("file");
        // The sorted rows are acme, Beta, Zeta, so row 1 is Beta, stored third in the file, and
        // row 0 is acme, stored second.
        QTest::newRow("Beta Inc, third line of the file")
            << 1 << int(MessageAnswer::Yes) << CrLf({Zeta, Acme});
        QTest::newRow("acme ltd, second line")
            << 0 << int(MessageAnswer::Yes) << CrLf({Zeta, Beta});
        QTest::newRow("answered No") << 1 << int(MessageAnswer::No) << CrLf({Zeta, Acme, Beta});
    }
    void deleteRemovesExactlyTheHighlightedRecord() {
        QFETCH(int, row);
        QFETCH(int, answer);
        QFETCH(QByteArray, file);
        startWith({Zeta, Acme, Beta});
        // An answer is queued only for rows that expect the confirmation.
        if (answer != int(MessageAnswer::None))
            f->prompter().answer(MessageAnswer(answer));
        open([row](RecordListWindow& window) {
            if (row >= 0)
                ClickRow(window, row);
            // Ctrl+D asks first; the expected file shows what went.
            Press(window, Qt::Key_D, Qt::ControlModifier);
        });
        QCOMPARE(f->readFile(Customers), file);
        if (answer != int(MessageAnswer::None)) {
            const AskedQuestion& asked = f->prompter().asked().value(0);
            QCOMPARE(asked.text, QStringLiteral("Delete the highlighted entry now?"));
            QCOMPARE(asked.title, QStringLiteral("Confirm Delete?"));
            QCOMPARE(asked.icon, MessageIcon::Question);
        } else {
            QVERIFY(f->prompter().asked().isEmpty());
        }
    }

    // The list after a delete shows every customer left, also after a find.
    void deleteAfterFindListsEveryoneLeft() {
        startWith({Zeta, Acme, Beta});
        // The find for corp leaves only Zeta listed, and Yes confirms its delete.
        f->prompter().answerInput(QStringLiteral("corp"));
        f->prompter().answer(MessageAnswer::Yes);
        open([](RecordListWindow& window) {
            Press(window, Qt::Key_F, Qt::ControlModifier);
            QCOMPARE(HighlightedRow(window), 0);
            Press(window, Qt::Key_D, Qt::ControlModifier);
            // After Zeta goes, the full list returns, not the now empty find result.
            QCOMPARE(Listed(window), (QStringList{LineOf(Acme), LineOf(Beta)}));
        });
        QCOMPARE(f->readFile(Customers), CrLf({Acme, Beta}));
    }

    // A delete removes the highlighted record's line only while the file
    // still holds it there; when another copy of the program changed the
    // file meanwhile, nothing goes, the user is told and the list shows the
    // file as it is.
    void deleteChecksTheLineStillHoldsTheRecord_data() {
        QTest::addColumn<QByteArray>("changed"); // the file when Ctrl+D is pressed
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QStringList>("listed");
        const QByteArray gamma = "\"Gamma plc\",\"\",\"\",\"\",\"\"";
        // Acme and Beta each move up a line, so the third line no longer holds Beta, and the
        // delete is refused.
        QTest::newRow("an earlier line deleted") << CrLf({Acme, Beta}) << true << CrLf({Acme, Beta})
                                                 << QStringList{LineOf(Acme), LineOf(Beta)};
        // The third line now holds Gamma instead of Beta.
        QTest::newRow("the line itself rewritten")
            << CrLf({Zeta, Acme, gamma}) << true << CrLf({Zeta, Acme, gamma})
            << QStringList{LineOf(Acme), LineOf(gamma), LineOf(Zeta)};
        // No third line is left.
        QTest::newRow("the line cut off the end")
            << CrLf({Zeta, Acme}) << true << CrLf({Zeta, Acme})
            << QStringList{LineOf(Acme), LineOf(Zeta)};
        // Beta is still the third line, so it is deleted although the file grew.
        QTest::newRow("a line added after it: deleted all the same")
            << CrLf({Zeta, Acme, Beta, gamma}) << false << CrLf({Zeta, Acme, gamma})
            << QStringList{LineOf(Acme), LineOf(gamma), LineOf(Zeta)};
    }
    void deleteChecksTheLineStillHoldsTheRecord() {
        QFETCH(QByteArray, changed);
        QFETCH(bool, refused);
        QFETCH(QByteArray, after);
        QFETCH(QStringList, listed);
        startWith({Zeta, Acme, Beta});
        f->prompter().answer(MessageAnswer::Yes); // Delete?
        if (refused)
            f->prompter().answer(MessageAnswer::Ok); // nothing deleted
        open([&](RecordListWindow& window) {
            ClickRow(window, 1);
            // The highlight must point at Beta before the file changes under it.
            QCOMPARE(window.highlightedEntry()->text, LineOf(Beta));
            // The file is written behind the window's back, as another copy of the program would
            // write it.
            f->writeFile(Customers, changed);
            Press(window, Qt::Key_D, Qt::ControlModifier);
            // In every row the list shows the file as it stands afterwards, whether the delete
            // went or was refused.
            QCOMPARE(Listed(window), listed);
        });
        QCOMPARE(f->readFile(Customers), after);
        const QList<AskedQuestion>& asked = f->prompter().asked();
        // A refusal adds a second message after the confirmation.
        QCOMPARE(asked.size(), refused ? 2 : 1);
        if (refused) {
            QCOMPARE(asked[1].title, QStringLiteral("Customer List"));
            QCOMPARE(asked[1].icon, MessageIcon::Critical);
            QVERIFY2(asked[1].text.startsWith(QStringLiteral("The customer could not be deleted.")),
                     qPrintable(asked[1].text));
            // The message also names the change and the file's path.
            QVERIFY2(asked[1].text.contains(ChangedLineMessage()), qPrintable(asked[1].text));
            QVERIFY2(asked[1].text.contains(f->path(Customers)), qPrintable(asked[1].text));
        }
    }

    // --- Add ------------------------------------------------------------------------------

    void addAppendsTheTypedCustomer() {
        startWith({Zeta});
        open([&](RecordListWindow& window) {
            // Registered before Ctrl+A opens the add dialog.
            WhenAddDialogShown(*f, [this](QDialog& dialog) {
                QCOMPARE(dialog.objectName(), QStringLiteral("CustomerAdd"));
                QCOMPARE(dialog.windowTitle(), QStringLiteral("Add Customer"));
                const Twips twips = Twips::of(&dialog);
                // The dialog opens 99 twips right of and below the main window's frame corner.
                QCOMPARE(dialog.pos(), f->window().frameGeometry().topLeft() +
                                           QPoint(twips.toPixelsX(99), twips.toPixelsY(99)));
                // Each of the five boxes takes at most 30 characters.
                for (const char* name :
                     {"Address_0", "Address_1", "Address_2", "Address_3", "txtEmail"})
                    QCOMPARE(Box(dialog, name)->maxLength(), 30);
                QLineEdit* name = Box(dialog, "Address_0");
                TypeInto(name, QStringLiteral("Caf"));
                // The é is sent as a key event that carries its text, and then plain keys finish
                // the name.
                QTest::sendKeyEvent(QTest::Click, name, Qt::Key_Eacute, QStringLiteral("\u00e9"),
                                    Qt::NoModifier);
                QTest::keyClicks(name, QStringLiteral(" Nord"));
                // Tab moves from the name to the first contact line, which receives the next text.
                Press(dialog, Qt::Key_Tab);
                QTest::keyClicks(dialog.focusWidget(), QStringLiteral("5 Rue, Suite \"B\""));
                TypeInto(Box(dialog, "txtEmail"), QStringLiteral("nord@example.com"));
                ClickButton(dialog, "btnOk");
            });
            Press(window, Qt::Key_A, Qt::ControlModifier);
            // The new customer joins the list.
            QCOMPARE(Listed(window).size(), 2);
            QCOMPARE(HighlightedRow(window), 1);
        });
        // Windows-1252, CR LF; a double quote inside a text is stored as an
        // apostrophe so the line reads back as typed.
        QCOMPARE(
            f->readFile(Customers),
            CrLf({Zeta, "\"Caf\xe9 Nord\",\"5 Rue, Suite 'B'\",\"\",\"\",\"nord@example.com\""}));
        // Nothing was asked: a complete entry is saved without a question.
        QVERIFY(f->prompter().asked().isEmpty());
    }

    void addWithEmptyNameAsks_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("file");
        // Cancel on the question leaves the dialog open with its texts.
        QTest::newRow("Cancel: the dialog stays with the texts")
            << int(MessageAnswer::Cancel) << CrLf({Zeta});
        QTest::newRow("No: closes, nothing written") << int(MessageAnswer::No) << CrLf({Zeta});
        QTest::newRow("Yes: appended with an empty name")
            << int(MessageAnswer::Yes) << CrLf({Zeta, "\"\",\"1 Quay\",\"\",\"\",\"\""});
    }
    void addWithEmptyNameAsks() {
        QFETCH(int, answer);
        QFETCH(QByteArray, file);
        startWith({Zeta});
        f->prompter().answer(MessageAnswer(answer));
        open([&](RecordListWindow& window) {
            WhenAddDialogShown(*f, [answer](QDialog& dialog) {
                // Only the first contact line is filled, so the name is empty and OK asks first.
                TypeInto(Box(dialog, "Address_1"), QStringLiteral("1 Quay"));
                ClickButton(dialog, "btnOk");
                QCOMPARE(dialog.isVisible(), answer == int(MessageAnswer::Cancel));
                if (dialog.isVisible()) {
                    QCOMPARE(Box(dialog, "Address_1")->text(), QStringLiteral("1 Quay"));
                    // The test closes the dialog that is still open itself.
                    ClickButton(dialog, "btnCancel");
                }
            });
            Press(window, Qt::Key_A, Qt::ControlModifier);
        });
        const AskedQuestion& asked = f->prompter().asked().value(0);
        QCOMPARE(asked.text, QStringLiteral("Entry appears incomplete.  Save anyway?"));
        QCOMPARE(asked.title, QStringLiteral("Save Incomplete"));
        QCOMPARE(asked.buttons, MessageButtons::YesNoCancel);
        // Only Yes writes the record, and its name field stays empty.
        QCOMPARE(f->readFile(Customers), file);
    }

    // A box of the four contact boxes selects its text when it gets the
    // focus, so typing replaces it.
    void contactBoxSelectsItsTextOnFocus() {
        startWith({Zeta});
        open([&](RecordListWindow& window) {
            WhenAddDialogShown(*f, [](QDialog& dialog) {
                QLineEdit* name = Box(dialog, "Address_0");
                TypeInto(name, QStringLiteral("Old"));
                // Moving the focus away and then back by mouse triggers the select-on-focus.
                Box(dialog, "Address_2")->setFocus(Qt::OtherFocusReason);
                name->setFocus(Qt::MouseFocusReason);
                // Retried, since the selection may come through later events.
                QTRY_COMPARE(name->selectedText(), QStringLiteral("Old"));
                ClickButton(dialog, "btnCancel");
            });
            Press(window, Qt::Key_A, Qt::ControlModifier);
        });
        QCOMPARE(f->readFile(Customers), CrLf({Zeta}));
    }

    // --- File errors ----------------------------------------------------------------------

    // With the data folder's lock taken by a folder of its name, no write
    // can happen: the failure is reported with the file and the reason,
    // nothing typed is lost and the list shows the file as it is.
    void failedWritesAreReported() {
        // The empty middle line gives the listing a blank line to drop, and that write fails too.
        startWith({Zeta, "", Acme});
        // A folder where the lock file would go keeps the lock from being created, so every write
        // fails.
        QVERIFY(QDir(f->folder().path()).mkdir(DataFolderLock::FileName));
        f->prompter().answer(MessageAnswer::Ok);  // the blank line could not be dropped
        f->prompter().answer(MessageAnswer::Ok);  // the add failed
        f->prompter().answer(MessageAnswer::Yes); // Delete?
        f->prompter().answer(MessageAnswer::Ok);  // the delete failed
        open([&](RecordListWindow& window) {
            WhenAddDialogShown(*f, [](QDialog& dialog) {
                TypeInto(Box(dialog, "Address_0"), QStringLiteral("Kept Name"));
                ClickButton(dialog, "btnOk");
                // After the failed add the dialog stays open with the typed name intact.
                QVERIFY(dialog.isVisible());
                QCOMPARE(Box(dialog, "Address_0")->text(), QStringLiteral("Kept Name"));
                ClickButton(dialog, "btnCancel");
            });
            Press(window, Qt::Key_A, Qt::ControlModifier);
            ClickRow(window, 0);
            // Row 0 is acme; the delete is confirmed and then fails.
            Press(window, Qt::Key_D, Qt::ControlModifier);
            QCOMPARE(Listed(window), (QStringList{LineOf(Acme), LineOf(Zeta)}));
        });
        const QList<AskedQuestion>& asked = f->prompter().asked();
        QCOMPARE(asked.size(), 4);
        // Message 2 is the delete question. The other three report failures and name both the
        // file's path and the lock's name.
        for (int i : {0, 1, 3}) {
            QCOMPARE(asked[i].icon, MessageIcon::Critical);
            QVERIFY2(asked[i].text.contains(f->path(Customers)), qPrintable(asked[i].text));
            QVERIFY2(asked[i].text.contains(DataFolderLock::FileName), qPrintable(asked[i].text));
        }
        QVERIFY(asked[1].text.startsWith(QStringLiteral("The customer could not be added.")));
        QVERIFY(asked[3].text.startsWith(QStringLiteral("The customer could not be deleted.")));
        // The file is unchanged, down to its blank line.
        QCOMPARE(f->readFile(Customers), CrLf({Zeta, "", Acme}));
    }

    // While another copy holds the data folder's lock, a list without blank
    // lines opens at once and without a word; with blank lines to drop, the
    // message says that the lock kept them.
    void listOpensWhileAnotherCopyHoldsTheLock_data() {
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::newRow("no blank lines") << QList<QByteArray>{Zeta, Acme};
        QTest::newRow("a blank line") << QList<QByteArray>{Zeta, "", Acme};
    }
    void listOpensWhileAnotherCopyHoldsTheLock() {
        QFETCH(QList<QByteArray>, lines);
        startWith(lines);
        // The lock file is placed with the lines of a running process, so it counts as held by
        // another copy.
        LockFiles::RunningProcess otherCopy;
        LockFiles::Place(f->path(DataFolderLock::FileName), otherCopy.lockLines(), 0644, 0);
        // An empty entry in the list means a blank line in the file.
        const bool blank = lines.contains(QByteArray());
        if (blank)
            f->prompter().answer(MessageAnswer::Ok);
        open([](RecordListWindow& window) {
            QCOMPARE(Listed(window), (QStringList{LineOf(Acme), LineOf(Zeta)}));
        });
        // Without blank lines nothing needs writing, so the held lock never shows.
        QCOMPARE(f->prompter().asked().size(), blank ? 1 : 0);
        if (blank) {
            const QString text = f->prompter().asked().first().text;
            QVERIFY2(text.startsWith(QStringLiteral("The file was read, but its blank lines "
                                                    "could not be removed.")),
                     qPrintable(text));
            QVERIFY2(text.contains(QStringLiteral("another copy of Velloran")), qPrintable(text));
        }
        // The file stays exactly as written.
        QCOMPARE(f->readFile(Customers), CrLf(lines));
    }

    // Damaged files open without a crash or a hang; what can be read is
    // listed.
    void damagedFilesStillOpen_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("listed");
        QTest::addColumn<bool>("tooLong"); // the first entry is refused for its length
        // Every byte value from 0 to 255, carriage return and line feed included, so the line may
        // split into several.
        QByteArray binary(256, '\0');
        for (int i = 0; i < binary.size(); ++i)
            binary[i] = char(i);
        QTest::newRow("binary line") << CrLf({Zeta, binary, Acme}) << 1 << false;
        // A quote opened in the first field and never closed properly.
        QTest::newRow("unterminated quote")
            << CrLf({Zeta, "\"Open,\"x\",\"\",\"\",\"\"", Acme}) << 1 << false;
        // The name is a megabyte of w. It sorts ahead of Zeta, so it is row 0, and inserting it is
        // refused for its length.
        QTest::newRow("1 MB line")
            << CrLf({Zeta, '"' + QByteArray(1 << 20, 'w') + "\",\"\",\"\",\"\",\"\""}) << 2 << true;
        // Nothing listable, so the window opens empty.
        QTest::newRow("blank lines only") << QByteArray("\r\n  \r\n\r\n") << 0 << false;
    }
    void damagedFilesStillOpen() {
        QFETCH(QByteArray, content);
        QFETCH(int, listed);
        QFETCH(bool, tooLong);
        f->writeFile(Customers, content);
        f->startWithInvoices({QStringLiteral("Ada")});
        if (tooLong)
            f->prompter().answer(MessageAnswer::Ok);
        open([listed](RecordListWindow& window) {
            // Only a lower bound, since damaged lines may yield extra entries.
            QVERIFY(Listed(window).size() >= listed);
            if (listed == 0)
                QCOMPARE(Listed(window), QStringList());
            // F5 reads the damaged file once more.
            Press(window, Qt::Key_F5);
            if (listed > 0) {
                // Inserting the first entry must not crash either.
                ClickRow(window, 0);
                PressInList(window, Qt::Key_Return);
            }
        });
        // The main window still being up shows the program survived.
        QVERIFY(f->window().isVisible());
    }

    // --- Full edit, closing and placement -----------------------------------------------

    void fullEditReloadsTheList() {
        startWith({Zeta});
        f->prompter().answer(MessageAnswer::Yes); // Save changes?
        open([&](RecordListWindow& window) {
            // The editor that Ctrl+E opens is handled as the next shown window.
            f->test().modal.whenShown([](QWidget& editor) {
                QCOMPARE(editor.objectName(), QStringLiteral("frmEditor"));
                QVERIFY(QTest::qWaitForWindowActive(&editor));
                auto* text = editor.findChild<QPlainTextEdit*>();
                QVERIFY(text);
                // The editor shows the file with line feeds only.
                QCOMPARE(text->toPlainText(), QString::fromLatin1(Zeta + "\n"));
                text->moveCursor(QTextCursor::End);
                QTest::keyClicks(text, QString::fromLatin1(Beta));
                // Closing with unsaved text asks Save changes?, which was answered Yes above.
                editor.close();
            });
            Press(window, Qt::Key_E, Qt::ControlModifier);
            // Back from the editor, the list is reloaded and includes Beta.
            QCOMPARE(Listed(window), (QStringList{LineOf(Beta), LineOf(Zeta)}));
        });
        // The saved text is written with CR LF again.
        QCOMPARE(f->readFile(Customers), CrLf({Zeta, Beta}));
    }

    // Another copy of the program saves an invoice for a new customer while
    // the full editor has the file open as text: saving the text asks first,
    // and reloading shows the new customer instead of dropping it.
    void fullEditKeepsACustomerAnotherCopyAdded() {
        startWith({Zeta});
        f->prompter().answer(MessageAnswer::Yes); // Save changes?
        f->prompter().answer(MessageAnswer::Yes); // the file changed: reload it
        open([&](RecordListWindow& window) {
            f->test().modal.whenShown([this](QWidget& editor) {
                QVERIFY(QTest::qWaitForWindowActive(&editor));
                auto* text = editor.findChild<QPlainTextEdit*>();
                text->moveCursor(QTextCursor::End);
                QTest::keyClicks(text, QString::fromLatin1(Beta));
                // Another process saves a new invoice for Added Elsewhere into the same folder
                // while the editor holds unsaved text.
                const QString said = RunOtherCopy(QStringLiteral("new"), f->folder().path(),
                                                  {QStringLiteral("Added Elsewhere")});
                QVERIFY2(said.startsWith(QStringLiteral("saved")), qPrintable(said));
                // The save question is answered Yes, the file is found changed, and on the second
                // Yes it is reloaded, so the editor stays open.
                QVERIFY(!editor.close()); // reloaded, still open
                QVERIFY2(text->toPlainText().contains(QStringLiteral("Added Elsewhere")),
                         qPrintable(text->toPlainText()));
                // The reload dropped the typed text, so the second close asks nothing.
                QVERIFY(editor.close()); // nothing left unsaved
            });
            Press(window, Qt::Key_E, Qt::ControlModifier);
            QCOMPARE(Listed(window).size(), 2);
        });
        const QByteArray file = f->readFile(Customers);
        QVERIFY2(file.startsWith(Zeta + "\r\n\"Added Elsewhere\""), file.constData());
        // The typed Beta line was discarded by the reload.
        QVERIFY(!file.contains(Beta));
        // The second question, the reload one, is titled Editor.
        QCOMPARE(f->prompter().asked()[1].title, QStringLiteral("Editor"));
    }

    void closeCommandsCloseTheWindow_data() {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("Esc") << false;
        QTest::newRow("Close Window menu item") << true;
    }
    void closeCommandsCloseTheWindow() {
        QFETCH(bool, byMenu);
        startWith({Zeta});
        open([byMenu](RecordListWindow& window) {
            QAction* close = window.findChild<QAction*>(QStringLiteral("mnuClose"));
            // The menu item's text names its key.
            QCOMPARE(close->text(), QStringLiteral("&Close Window (Esc)"));
            if (byMenu)
                close->trigger();
            else
                PressInList(window, Qt::Key_Escape);
            // Both commands close the window at once.
            QVERIFY(!window.isVisible());
        });
    }

    // The window reopens where the user left it (on the screen: a place
    // partly off the screen is moved back onto it).
    void placementKeptAcrossOpenings() {
        startWith({Zeta});
        // The placement INI file lies in the data folder.
        const QString ini = f->path(QStringLiteral("VLR.INI"));
        QRect left;
        open([&](RecordListWindow& window) {
            // 40 pixels right, 30 up, 60 narrower and 20 taller than where the window opened.
            window.setGeometry(window.geometry().translated(40, -30).adjusted(0, 0, -60, 20));
            left = window.geometry();
        });
        // Closing saved a 32-character place under the window's title.
        QCOMPARE(
            ReadIniValue(QStringLiteral("General"), QStringLiteral("Customer List"), QString(), ini)
                .size(),
            32);
        // The second opening restores exactly the geometry left behind.
        open([&](RecordListWindow& window) { QCOMPARE(window.geometry(), left); });
    }
};

// Runs every slot under a test application.
QTEST_MAIN(TestCustomerList)
#include "test_customer_list.moc"
