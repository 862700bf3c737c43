// The life of the invoice shown: first start, new invoices, saving as new
// or over the stored invoice, the banners, abandoning, closing and save
// failures. Data files are compared byte for byte.
#include "main_window_fixture.h"

#include "store/data_folder_lock.h"
#include "store/invoice_store.h"
#include "store/settings_file.h"
#include "ui/main/invoice_banners.h"
#include "ui/main/invoice_form.h"
#include "ui/main/invoice_line_edit.h"
#include "ui/main/previous_invoices_panel.h"
#include "ui/settings/settings_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

namespace {

// A stored invoice that looks complete (name and total).
QByteArray CompleteInvoiceLine(const QString& name, const QString& date) {
    // RecordFields supplies the name and date. Fields 10 to 14 fill the first invoice line:
    // quantity 2, description, price 5.00 and extended 10.00. Fields 100 to 105 hold subtotal,
    // discount, second subtotal, shipping, tax and total, so 10.00 + 0.75 tax = 10.75.
    QStringList fields = RecordFields(name, date);
    fields[10] = QStringLiteral("2");
    fields[12] = QStringLiteral("Brass hinge");
    fields[13] = QStringLiteral("5.00");
    fields[14] = QStringLiteral("10.00");
    fields[100] = QStringLiteral("10.00");
    fields[101] = QStringLiteral("0.00");
    fields[102] = QStringLiteral("10.00");
    fields[103] = QStringLiteral("0.00");
    fields[104] = QStringLiteral("0.75");
    fields[105] = QStringLiteral("10.75");
    return StoredLine(fields);
}

// Fills three of the four address lines, leaving the third empty, then the e-mail and two invoice
// lines. The second line has no part number and a description with double quotes. Settle lets
// pending events run before the caller checks anything.
void TypeCustomerAndTwoLines(InvoiceForm& form) {
    TypeInto(form.address(0), QStringLiteral("Mara Quill"));
    TypeInto(form.address(1), QStringLiteral("14 Tide Lane"));
    TypeInto(form.address(3), QStringLiteral("Port Ellis, ME  04101"));
    TypeInto(form.email(), QStringLiteral("mara@quill.example"));
    TypeInto(form.line(0).partNo, QStringLiteral("P-100"));
    TypeInto(form.line(0).desc, QStringLiteral("Anchor chain"));
    TypeInto(form.line(0).qty, QStringLiteral("3"));
    TypeInto(form.line(0).price, QStringLiteral("19.99"));
    TypeInto(form.line(1).desc, QStringLiteral("Rope, \"best\" grade"));
    TypeInto(form.line(1).qty, QStringLiteral("1"));
    TypeInto(form.line(1).price, QStringLiteral("100"));
    Settle();
}

// The key goes to the window, so Ctrl+S reaches the Save Invoice shortcut whichever field has the
// focus. Settle lets the save finish before the caller reads files.
void PressCtrlS(MainWindow& window) {
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    Settle();
}

} // namespace

class TestMainLifecycle : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The callback types the fourth note line into the settings window. create() builds the window
    // without loading, so the Yes for the help question is queued before Load() runs the start-up.
    void firstStartOnEmptyFolder() {
        MainWindowFixture f;
        f.whenSettingsShown([](SettingsWindow& settings) {
            Retype(settings.findChild<QLineEdit*>(QStringLiteral("Text4")),
                   QStringLiteral("Goods remain ours until paid."));
        });
        f.create();
        f.prompter().answer(MessageAnswer::Yes); // review the help now
        f.window().Load();

        // The settings window opened once and its result reached SETTINGS.DAT. The new invoice
        // starts at 1001 with today's date, the default first note and the typed fourth note.
        QCOMPARE(f.settingsShown(), 1);
        QVERIFY(f.fileExists(QStringLiteral("SETTINGS.DAT")));
        InvoiceForm& form = f.form();
        QCOMPARE(form.invoiceNumberText(), QStringLiteral("1001"));
        QCOMPARE(form.dateText(), MainWindowFixture::Today);
        QCOMPARE(form.note(0)->text(), QStringLiteral("Thank you for your business."));
        QCOMPARE(form.note(3)->text(), QStringLiteral("Goods remain ours until paid."));
        QCOMPARE(f.window().LastInvoicePosition(), 1);
        QVERIFY(f.window().IsCreatingNew());
        QVERIFY(!f.window().IsModified());
        QVERIFY(f.banners().isCreatingNewShown());
        QVERIFY(!f.banners().isCreateNewSaveShown());
        QVERIFY(!f.banners().isModifiedShown());
        QCOMPARE(f.panel().border()->text(), QStringLiteral("Previous Invoices"));
        // Answering Yes opened the help, and topics() lists the topics shown, in order.
        QCOMPARE(f.test().help.topics(), (QList<int>{7, 10}));
        QCOMPARE(f.prompter().asked().size(), 2); // the first-run message, then:
        const AskedQuestion& asked = f.prompter().asked().last();
        QCOMPARE(asked.text,
                 QStringLiteral("No invoices are currently in the system, often this means you "
                                "are just beginning to use the 'Velloran'.  Would you like to "
                                "take a moment to review the help system now?"));
        QCOMPARE(asked.title, QStringLiteral("Velloran"));
        QCOMPARE(asked.buttons, MessageButtons::YesNo);
        // The lists were created with their defaults and fill the boxes.
        QVERIFY(f.fileExists(QStringLiteral("TERMS.DAT")));
        // The default term and sales person lists fill the boxes, but no term is preselected, as
        // currentText is empty.
        QCOMPARE(form.terms()->count(), 15);
        QCOMPARE(form.salesPerson()->count(), 2);
        QCOMPARE(form.terms()->currentText(), QString());
        QCOMPARE(form.taxLabel()->text(), QStringLiteral("Sales Tax"));
        QCOMPARE(form.taxExemptHeading()->text(), QStringLiteral("  Tax Exempt"));
        QCOMPARE(form.shippingLabel()->text(), QStringLiteral("Shipping"));
        // allScriptUsed confirms every queued answer was consumed, so no expected question was
        // skipped.
        QVERIFY(f.test().allScriptUsed());
    }

    void firstStartKeepsTypedSettingsWhenTheirFileCouldNotBeWritten() {
        MainWindowFixture f;
        // A folder in the way of SETTINGS.DAT: its write fails.
        QVERIFY(QDir(f.path(QString())).mkpath(QStringLiteral("SETTINGS.DAT/in-the-way")));
        f.prompter().answer(MessageAnswer::Ok); // the first-run message
        f.prompter().answer(MessageAnswer::Ok); // OK: not saved
        f.prompter().answer(MessageAnswer::Ok); // Cancel: not saved
        f.prompter().answer(MessageAnswer::No); // first use
        // OK fails to write and leaves the settings window open, which isVisible proves. Cancel
        // then closes it with a second error.
        f.test().modal.whenShown([](QWidget& settings) {
            Retype(settings.findChild<QLineEdit*>(QStringLiteral("Company")),
                   MainWindowFixture::TestSettings().Company);
            ClickButton(settings, "btnOK");
            QVERIFY(settings.isVisible());
            ClickButton(settings, "btnCancel");
        });
        f.create();
        f.window().Load();
        // asked(1) is the error after OK, and it carries the critical icon.
        QCOMPARE(f.prompter().asked().at(1).icon, MessageIcon::Critical);
        // Although nothing reached the disk, the typed company is kept in memory. The first number
        // is still 1000, so the invoice shows 1001 with the default notes.
        QCOMPARE(f.settings().Company, MainWindowFixture::TestSettings().Company);
        QCOMPARE(f.settings().BeginningInvoiceNbr(), qint64(1000));
        QCOMPARE(f.form().invoiceNumberText(), QStringLiteral("1001"));
        QCOMPARE(f.form().note(0)->text(), QStringLiteral("Thank you for your business."));
        QVERIFY(f.test().allScriptUsed());
    }

    // Setting both terminology values to 1 replaces the tax, tax-exempt and shipping captions. The
    // two leading blanks of the exempt heading are kept.
    void terminologyRelabelsTheCaptions() {
        MainWindowFixture f;
        BusinessSettings settings = MainWindowFixture::TestSettings();
        settings.TerminologyTax = 1;
        settings.TerminologyShipping = 1;
        f.writeSettings(settings);
        f.start();
        QCOMPARE(f.form().taxLabel()->text(), QStringLiteral("VAT"));
        QCOMPARE(f.form().taxExemptHeading()->text(), QStringLiteral("  VAT Exempt"));
        QCOMPARE(f.form().shippingLabel()->text(), QStringLiteral("Carriage"));
    }

    void totalsFollowEachKey() {
        MainWindowFixture f;
        f.writeSettings();
        f.start();
        InvoiceForm& form = f.form();
        // A quantity alone gives no extended amount yet, so total and discount stay 0.00.
        TypeInto(form.line(0).qty, QStringLiteral("3"));
        QCOMPARE(form.total()->text(), QStringLiteral("0.00"));
        QCOMPARE(form.discount()->text(), QStringLiteral("0.00"));
        TypeInto(form.line(0).price, QStringLiteral("1"));
        QCOMPARE(form.line(0).extended->text(), QStringLiteral("3.00"));
        // keyClicks adds to the price already typed, making "19.99". 3 × 19.99 = 59.97, and the
        // total is 59.97 + 4.50 tax = 64.47.
        QTest::keyClicks(form.line(0).price, QStringLiteral("9.99"));
        QCOMPARE(form.line(0).extended->text(), QStringLiteral("59.97"));
        QCOMPARE(form.salestax()->text(), QStringLiteral("4.50"));
        QCOMPARE(form.total()->text(), QStringLiteral("64.47"));
        TypeInto(form.line(1).qty, QStringLiteral("1"));
        TypeInto(form.line(1).price, QStringLiteral("100"));
        QCOMPARE(form.subtotal1()->text(), QStringLiteral("159.97"));
        Click(form.line(1).taxExempt);
        QVERIFY(form.line(1).taxExempt->isChecked());
        QCOMPARE(form.salestax()->text(), QStringLiteral("4.50"));
        TypeInto(form.discount(), QStringLiteral("10"));
        TypeInto(form.shipping(), QStringLiteral("12.50"));
        // With a discount of 10 and shipping of 12.50, the second subtotal is 159.97 − 10 =
        // 149.97. The tax 4.69 matches 7.5 % of 59.97 − 10 + 12.50 = 62.47. The total is 149.97 +
        // 12.50 + 4.69 = 167.16.
        QCOMPARE(form.line(1).extended->text(), QStringLiteral("100.00"));
        QCOMPARE(form.subtotal1()->text(), QStringLiteral("159.97"));
        QCOMPARE(form.subtotal2()->text(), QStringLiteral("149.97"));
        QCOMPARE(form.salestax()->text(), QStringLiteral("4.69"));
        QCOMPARE(form.total()->text(), QStringLiteral("167.16"));
        // Typing over the tax recomputes only the total.
        TypeInto(form.salestax(), QStringLiteral("5"));
        // 149.97 + 12.50 + 5 = 167.47, so the typed tax replaces the computed one.
        QCOMPARE(form.total()->text(), QStringLiteral("167.47"));
        // Typing alone marked the invoice modified and showed the new invoice's Save button.
        QVERIFY(f.window().IsModified());
        QVERIFY(f.banners().isCreateNewSaveShown());
    }

    void savedInvoiceIsFoundAfterRestart() {
        MainWindowFixture f;
        f.writeSettings();
        f.start();
        TypeCustomerAndTwoLines(f.form());
        PressCtrlS(f.window());
        QCOMPARE(f.prompter().asked().size(), 1); // only the first-use question at start

        // RecordFields supplies the name and date. The e-mail goes in field 1 and the address
        // lines in 2 to 5, so the empty third line stays blank. Each invoice line takes six fields
        // from 10: quantity, part number, description, price, extended and exempt flag.
        QStringList fields = RecordFields(QStringLiteral("Mara Quill"), MainWindowFixture::Today);
        fields[1] = QStringLiteral("mara@quill.example");
        fields[3] = QStringLiteral("14 Tide Lane");
        fields[5] = QStringLiteral("Port Ellis, ME  04101");
        const QStringList line0 = {
            QStringLiteral("3"),     QStringLiteral("P-100"), QStringLiteral("Anchor chain"),
            QStringLiteral("19.99"), QStringLiteral("59.97"), QStringLiteral("N")};
        // The typed double quotes come back as single quotes, since each stored field is written
        // between double quotes. Price "100" is stored as typed, while extended is formatted
        // "100.00".
        const QStringList line1 = {QStringLiteral("1"),
                                   QString(),
                                   QStringLiteral("Rope, 'best' grade"),
                                   QStringLiteral("100"),
                                   QStringLiteral("100.00"),
                                   QStringLiteral("N")};
        for (int i = 0; i < 6; ++i) {
            fields[10 + i] = line0[i];
            fields[16 + i] = line1[i];
        }
        // 59.97 + 100 = 159.97 with no discount or shipping, and 159.97 + 12.00 tax = 171.97.
        const QStringList totals = {QStringLiteral("159.97"), QStringLiteral("0.00"),
                                    QStringLiteral("159.97"), QStringLiteral("0.00"),
                                    QStringLiteral("12.00"),  QStringLiteral("171.97")};
        for (int i = 0; i < 6; ++i)
            fields[100 + i] = totals[i];
        // The notes were not typed, so they come from the settings written at start. Field 108
        // stays empty.
        fields[106] = QStringLiteral("Thank you for your business.");
        fields[107] = QStringLiteral("Come back soon!");
        fields[109] = QStringLiteral("Goods remain ours until paid.");
        // One record and its CR LF form the whole file. CUSTOMER.v5 gets the customer's five
        // fields in the same quoting, with the empty third address line as "".
        QCOMPARE(f.readFile(QStringLiteral("INVOICES.v5")), StoredLine(fields) + "\r\n");
        QCOMPARE(f.readFile(QStringLiteral("CUSTOMER.v5")),
                 QByteArray("\"Mara Quill\",\"14 Tide Lane\",\"\",\"Port Ellis, ME  04101\","
                            "\"mara@quill.example\"\r\n"));

        // The window shows the invoice read back from the file.
        QCOMPARE(f.form().invoiceNumberText(), QStringLiteral("1001"));
        QVERIFY(!f.window().IsModified());
        QVERIFY(!f.window().IsCreatingNew());
        QVERIFY(!f.banners().isCreatingNewShown());
        QVERIFY(!f.banners().isModifiedShown());
        // The border caption gains the count in brackets, and the saved invoice's row is selected.
        QCOMPARE(f.panel().border()->text(), QStringLiteral("Previous Invoices  [1]"));
        QCOMPARE(f.list()->currentIndex().row(), 0);

        // stop closes the window, which ended counts. After the restart the list is rebuilt from
        // the file with the date shown as two-digit month and day. The saved invoice is row 0, and
        // the form offers 1002 at position 2.
        f.stop();
        QCOMPARE(f.ended, 1);
        f.start();
        QCOMPARE(f.panel().count(), 1);
        QCOMPARE(f.list()->model()->index(0, 0).data().toString(),
                 QStringLiteral("1001    03/14/2024   Mara Quill"));
        QCOMPARE(f.list()->currentIndex().row(), 0);
        QCOMPARE(f.form().invoiceNumberText(), QStringLiteral("1002"));
        QCOMPARE(f.window().LastInvoicePosition(), 2);
    }

    // Saving a loaded, unedited invoice only beeps: no question is asked and the file is byte for
    // byte the same.
    void saveWithNothingChangedBeeps() {
        MainWindowFixture f;
        f.writeSettings();
        f.writeInvoices({CompleteInvoiceLine(QStringLiteral("Ada"), QStringLiteral("3/1/2024"))});
        const QByteArray before = f.readFile(QStringLiteral("INVOICES.v5"));
        f.start();
        PressCtrlS(f.window());
        QCOMPARE(f.prompter().beeps(), 1);
        QVERIFY(f.prompter().asked().isEmpty());
        QCOMPARE(f.readFile(QStringLiteral("INVOICES.v5")), before);
    }

    // Yes to the date question stores today's date, while No keeps the invoice's stored date.
    void saveEditedInvoiceAsTheExistingOne_data() {
        QTest::addColumn<MessageAnswer>("updateDate");
        QTest::addColumn<QString>("storedDate");
        QTest::newRow("date updated") << MessageAnswer::Yes << MainWindowFixture::Today;
        QTest::newRow("date kept") << MessageAnswer::No << QStringLiteral("3/13/2024");
    }
    void saveEditedInvoiceAsTheExistingOne() {
        QFETCH(MessageAnswer, updateDate);
        QFETCH(QString, storedDate);
        MainWindowFixture f;
        f.writeSettings();
        const QByteArray first = CompleteInvoiceLine(QStringLiteral("Ada"), "3/1/2024");
        const QByteArray third = CompleteInvoiceLine(QStringLiteral("Cy"), "3/12/2024");
        // Three invoices, so the edited one sits between two records that must stay untouched.
        f.writeInvoices({first, CompleteInvoiceLine(QStringLiteral("Bo"), "3/13/2024"), third});
        f.start();
        QVERIFY(f.window().GoToInvoiceNumber(1002));
        QCOMPARE(f.form().address(0)->text(), QStringLiteral("Bo"));
        QVERIFY(!f.window().IsModified());
        TypeInto(f.form().address(1), QStringLiteral("Quay 4"));
        QVERIFY(f.window().IsModified());
        QVERIFY(f.banners().isModifiedShown());

        // Answers are consumed in order: No to saving as new, then the row's answer to the date
        // question.
        f.prompter().answer(MessageAnswer::No); // not as a new invoice
        f.prompter().answer(updateDate);
        PressCtrlS(f.window());
        const QList<AskedQuestion>& asked = f.prompter().asked();
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked[0].title, QStringLiteral("Save as a New or Edited Invoice?"));
        // The message text uses bare CR characters as line breaks.
        QCOMPARE(asked[0].text,
                 QStringLiteral("You are about to save an invoice you have been editing.  Would "
                                "you like to save this as a NEW invoice?\r\rYes = Save as NEW "
                                "invoice.\rNo = Save the existing invoice being edited."));
        QCOMPARE(asked[1].title, QStringLiteral("Update Date"));
        QCOMPARE(asked[1].text,
                 QStringLiteral("The date on this invoice is currently 3/13/2024.  Update the "
                                "date to reflect today's date: 3/14/2024?"));

        // Splitting on LF leaves a CR at the end of each record and an empty last piece. The first
        // and third records are unchanged, so only the middle record was replaced, holding the
        // edit and the chosen date.
        const QList<QByteArray> lines = f.readFile(QStringLiteral("INVOICES.v5")).split('\n');
        QCOMPARE(lines.size(), 4); // three lines and the empty rest
        QCOMPARE(lines[0], first + "\r");
        QCOMPARE(lines[2], third + "\r");
        QVERIFY(lines[1].contains("\"Bo\",\"Quay 4\""));
        QVERIFY(lines[1].contains("\"" + storedDate.toLatin1() + "\""));
        QCOMPARE(f.form().invoiceNumberText(), QStringLiteral("1002"));
        QCOMPARE(f.form().address(1)->text(), QStringLiteral("Quay 4"));
        QVERIFY(!f.window().IsModified());
        QVERIFY(!f.banners().isModifiedShown());
    }

    // The first entry of the list is shown again after its save, not the
    // last invoice.
    void saveOfTheFirstEntryShowsThatInvoice() {
        MainWindowFixture f;
        f.writeSettings();
        f.writeInvoices({CompleteInvoiceLine(QStringLiteral("Ada"), MainWindowFixture::Today),
                         CompleteInvoiceLine(QStringLiteral("Bo"), MainWindowFixture::Today)});
        f.start();
        QVERIFY(f.window().GoToInvoiceNumber(1001));
        TypeInto(f.form().address(2), QStringLiteral("Dock 2"));
        // No saves over the existing record. Afterwards the form still shows 1001 and row 0 stays
        // selected.
        f.prompter().answer(MessageAnswer::No);
        PressCtrlS(f.window());
        QCOMPARE(f.form().invoiceNumberText(), QStringLiteral("1001"));
        QCOMPARE(f.list()->currentIndex().row(), 0);
    }

    void saveEditedInvoiceAsNew() {
        MainWindowFixture f;
        f.writeSettings();
        const QByteArray stored = CompleteInvoiceLine(QStringLiteral("Ada"), "3/1/2024");
        f.writeInvoices({stored});
        f.start();
        QVERIFY(f.window().GoToInvoiceNumber(1001));
        // selectAll makes the typed name replace the loaded one rather than add to it.
        f.form().address(0)->selectAll();
        TypeInto(f.form().address(0), QStringLiteral("Ada Byron"));
        f.prompter().answer(MessageAnswer::Yes); // as a NEW invoice: no date question
        PressCtrlS(f.window());
        QCOMPARE(f.prompter().asked().size(), 1);
        // Three pieces mean two records and the empty rest. The original record stays first and
        // unchanged. The copy is appended with NOT PAID, the new name and today's date, and
        // becomes 1002 at row 1.
        const QList<QByteArray> lines = f.readFile(QStringLiteral("INVOICES.v5")).split('\n');
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], stored + "\r");
        QVERIFY2(
            lines[1].startsWith("\"NOT PAID\",\"\",\"Ada Byron\",\"\",\"\",\"\",\"3/14/2024\""),
            lines[1].constData());
        QCOMPARE(f.form().invoiceNumberText(), QStringLiteral("1002"));
        QCOMPARE(f.list()->currentIndex().row(), 1);
        QVERIFY(!f.window().IsCreatingNew());
    }

    void cancelOnCreatingNewBanner_data() {
        QTest::addColumn<bool>("withStoredInvoice");
        QTest::newRow("one stored invoice") << true;
        QTest::newRow("no invoices") << false;
    }
    void cancelOnCreatingNewBanner() {
        QFETCH(bool, withStoredInvoice);
        MainWindowFixture f;
        f.writeSettings();
        if (withStoredInvoice)
            f.writeInvoices({CompleteInvoiceLine(QStringLiteral("Ada"), "3/1/2024")});
        f.start();
        // Questions asked during start are forgotten, so only those raised by Cancel are counted.
        // The OK is queued only for the case without invoices, where a message is expected.
        f.prompter().clear();
        if (!withStoredInvoice)
            f.prompter().answer(MessageAnswer::Ok);
        Click(f.banners().createNewCancel());
        // With a stored invoice, Cancel shows it without asking, here 1001 at position 1. Without
        // one, the window stays on the new 1001 and explains why.
        if (withStoredInvoice) {
            QVERIFY(f.prompter().asked().isEmpty());
            QCOMPARE(f.form().invoiceNumberText(), QStringLiteral("1001"));
            QCOMPARE(f.form().address(0)->text(), QStringLiteral("Ada"));
            QVERIFY(!f.window().IsCreatingNew());
            QVERIFY(!f.banners().isCreatingNewShown());
            QCOMPARE(f.window().LastInvoicePosition(), 1);
        } else {
            QCOMPARE(f.prompter().asked().size(), 1);
            QCOMPARE(f.prompter().asked()[0].title, QStringLiteral("Creating New Invoice"));
            QCOMPARE(f.prompter().asked()[0].text,
                     QStringLiteral("Since there are not currently any invoices, there is no "
                                    "other option but to create a new invoice."));
            QCOMPARE(f.prompter().asked()[0].icon, MessageIcon::Information);
            QVERIFY(f.window().IsCreatingNew());
            QCOMPARE(f.form().invoiceNumberText(), QStringLiteral("1001"));
            QVERIFY(f.banners().isCreatingNewShown());
        }
    }

    // Cancel on the modified banner reloads the stored invoice without asking, so the appended
    // text is gone and the banner hides.
    void cancelOnModifyingBannerReloads() {
        MainWindowFixture f;
        f.writeSettings();
        f.writeInvoices({CompleteInvoiceLine(QStringLiteral("Ada"), "3/1/2024")});
        f.start();
        QVERIFY(f.window().GoToInvoiceNumber(1001));
        TypeInto(f.form().address(0), QStringLiteral(" Lovelace"));
        QVERIFY(f.banners().isModifiedShown());
        Click(f.banners().cancelModified());
        QVERIFY(f.prompter().asked().isEmpty());
        QCOMPARE(f.form().address(0)->text(), QStringLiteral("Ada"));
        QVERIFY(!f.window().IsModified());
        QVERIFY(!f.banners().isModifiedShown());
    }

    // The new invoice's Save button stores it as 1001. Editing a note then shows the modified
    // banner, whose Save, with No to saving as new, writes the note into the record.
    void saveButtonsOfTheBanners() {
        MainWindowFixture f;
        f.writeSettings();
        f.start();
        TypeCustomerAndTwoLines(f.form());
        QVERIFY(f.banners().isCreateNewSaveShown());
        Click(f.banners().createNewSave());
        QCOMPARE(f.form().invoiceNumberText(), QStringLiteral("1001"));
        QVERIFY(f.fileExists(QStringLiteral("INVOICES.v5")));
        TypeInto(f.form().note(2), QStringLiteral("See you"));
        QVERIFY(f.banners().isModifiedShown());
        f.prompter().answer(MessageAnswer::No); // the existing invoice
        Click(f.banners().saveModified());
        QCOMPARE(f.form().note(2)->text(), QStringLiteral("See you"));
        QVERIFY(!f.window().IsModified());
        QVERIFY(!f.banners().isModifiedShown());
        QVERIFY(f.readFile(QStringLiteral("INVOICES.v5")).contains("\"See you\""));
        QVERIFY(f.test().allScriptUsed());
    }

    // Declining the incomplete-invoice question keeps the edits.
    void declinedSaveKeepsTheEdits() {
        MainWindowFixture f;
        f.writeSettings();
        f.writeInvoices({CompleteInvoiceLine(QStringLiteral("Ada"), MainWindowFixture::Today)});
        f.start();
        QVERIFY(f.window().GoToInvoiceNumber(1001));
        // Blanking the total makes the loaded invoice look incomplete. After the No, the last
        // question is the incomplete one, and the edits and the modified banner stay.
        f.form().total()->setFieldText({}); // as if the stored total were missing
        TypeInto(f.form().address(1), QStringLiteral("Quay 4"));
        f.prompter().answer(MessageAnswer::No);
        Click(f.banners().saveModified());
        QCOMPARE(f.prompter().asked().constLast().title, QStringLiteral("Incomplete Invoice"));
        QCOMPARE(f.prompter().asked().constLast().text,
                 QStringLiteral("This invoice does not appear to be complete.  Save anyway?"));
        QCOMPARE(f.form().address(1)->text(), QStringLiteral("Quay 4"));
        QVERIFY(f.window().IsModified());
        QVERIFY(f.banners().isModifiedShown());
    }

    void abandonedNewInvoiceGivesItsNumberToTheNext() {
        MainWindowFixture f;
        f.writeSettings();
        f.writeInvoices({CompleteInvoiceLine(QStringLiteral("Ada"), "3/1/2024"),
                         CompleteInvoiceLine(QStringLiteral("Bo"), "3/2/2024")});
        f.start();
        // Two stored invoices make the new one 1003.
        QCOMPARE(f.form().invoiceNumberText(), QStringLiteral("1003"));
        TypeInto(f.form().address(0), QStringLiteral("Half typed"));
        QVERIFY(f.window().IsModified());
        // The user clicks the first entry: no question, that invoice shows.
        const QRect first = f.list()->visualRect(f.list()->model()->index(0, 0));
        QTest::mouseClick(f.list()->viewport(), Qt::LeftButton, {}, first.center());
        QVERIFY(f.prompter().asked().isEmpty());
        QCOMPARE(f.form().address(0)->text(), QStringLiteral("Ada"));
        QCOMPARE(f.form().invoiceNumberText(), QStringLiteral("1001"));
        // After showing the first entry the position reads 2. Ctrl+Ins then offers 1003 again with
        // an empty form, so the abandoned number was never used.
        QCOMPARE(f.window().LastInvoicePosition(), 2);
        QTest::keyClick(&f.window(), Qt::Key_Insert, Qt::ControlModifier);
        QCOMPARE(f.form().invoiceNumberText(), QStringLiteral("1003"));
        QCOMPARE(f.form().address(0)->text(), QString());
        QVERIFY(f.window().IsCreatingNew());
    }

    void listClickAsksToSaveAnEditedInvoice() {
        MainWindowFixture f;
        f.writeSettings();
        f.writeInvoices({CompleteInvoiceLine(QStringLiteral("Ada"), MainWindowFixture::Today),
                         CompleteInvoiceLine(QStringLiteral("Bo"), MainWindowFixture::Today)});
        f.start();
        QVERIFY(f.window().GoToInvoiceNumber(1002));
        TypeInto(f.form().address(1), QStringLiteral("Quay 4"));
        f.prompter().answer(MessageAnswer::Cancel);
        const QRect first = f.list()->visualRect(f.list()->model()->index(0, 0));
        QTest::mouseClick(f.list()->viewport(), Qt::LeftButton, {}, first.center());
        // Only one question is asked, with Yes, No and Cancel buttons, before anything is shown.
        QCOMPARE(f.prompter().asked().size(), 1);
        QCOMPARE(f.prompter().asked()[0].title, QStringLiteral("Save Invoice?"));
        QCOMPARE(f.prompter().asked()[0].text, QStringLiteral("Save invoice now?"));
        QCOMPARE(f.prompter().asked()[0].buttons, MessageButtons::YesNoCancel);
        // Cancelled: the edited invoice stays on screen.
        QCOMPARE(f.form().address(0)->text(), QStringLiteral("Bo"));
        QVERIFY(f.window().IsModified());
        // No: the edits are dropped and the entry's invoice is shown.
        f.prompter().answer(MessageAnswer::No);
        const QRect second = f.list()->visualRect(f.list()->model()->index(1, 0));
        QTest::mouseClick(f.list()->viewport(), Qt::LeftButton, {}, second.center());
        // The second entry is read from the file, so the typed address line is empty again and
        // nothing is modified.
        QCOMPARE(f.form().address(0)->text(), QStringLiteral("Bo"));
        QCOMPARE(f.form().address(1)->text(), QString());
        QVERIFY(!f.window().IsModified());
    }

    void closingWithUnsavedEdits() {
        MainWindowFixture f;
        f.writeSettings();
        f.writeInvoices({CompleteInvoiceLine(QStringLiteral("Ada"), MainWindowFixture::Today)});
        f.start();
        QVERIFY(f.window().GoToInvoiceNumber(1001));
        TypeInto(f.form().address(1), QStringLiteral("Quay 4"));
        f.prompter().answer(MessageAnswer::Cancel);
        // With Cancel, close() returns false, the window stays visible and ended stays 0. With No,
        // it closes, ended reaches 1 and the file never got the edit.
        QVERIFY(!f.window().close());
        QVERIFY(f.window().isVisible());
        QVERIFY(f.window().IsModified());
        QCOMPARE(f.ended, 0);
        f.prompter().answer(MessageAnswer::No);
        QVERIFY(f.window().close());
        QCOMPARE(f.ended, 1);
        QVERIFY(!f.readFile(QStringLiteral("INVOICES.v5")).contains("Quay 4"));
    }

    void markPaidTogglesAndMarksModified() {
        MainWindowFixture f;
        f.writeSettings();
        f.writeInvoices({CompleteInvoiceLine(QStringLiteral("Ada"), MainWindowFixture::Today)});
        f.start();
        QVERIFY(f.window().GoToInvoiceNumber(1001));
        // F12 toggles paid whether it is pressed in a field or on the window. The first press also
        // marks the invoice modified.
        QTest::keyClick(f.form().address(0), Qt::Key_F12);
        QVERIFY(f.form().paid()->isChecked());
        QVERIFY(f.banners().isModifiedShown());
        QTest::keyClick(&f.window(), Qt::Key_F12);
        QVERIFY(!f.form().paid()->isChecked());
    }

    void dateButtonOpensTheCalendarThenMarksModified() {
        MainWindowFixture f;
        f.writeSettings();
        f.writeInvoices({CompleteInvoiceLine(QStringLiteral("Ada"), "3/1/2024")});
        f.start();
        QVERIFY(f.window().GoToInvoiceNumber(1001));
        // The handler clicks Today and then rejects the calendar. The date still changes and the
        // invoice is modified, so the rejection does not undo what Today set.
        f.test().modal.whenShown([](QWidget& calendar) {
            Click(calendar.findChild<QPushButton*>(QStringLiteral("btnToday")));
            static_cast<QDialog&>(calendar).reject();
        });
        Click(f.form().dateButton());
        QCOMPARE(f.test().modal.shown(), QStringList{QStringLiteral("frmCalendar")});
        QCOMPARE(f.form().dateText(), MainWindowFixture::Today);
        QVERIFY(f.window().IsModified());
        QVERIFY(f.banners().isModifiedShown());
    }

    void saveFailureKeepsTheEdits_data() {
        // A save fails in two ways: a folder named INVOICES.v5 exists before start, or the data
        // folder is replaced by a file while the window runs.
        QTest::addColumn<QString>("fault");
        QTest::newRow("invoice file is a folder") << "INVOICES.v5 folder";
        QTest::newRow("data folder is a file") << "folder file";
    }
    void saveFailureKeepsTheEdits() {
        QFETCH(QString, fault);
        MainWindowFixture f;
        f.writeSettings();
        if (fault == QStringLiteral("INVOICES.v5 folder"))
            QVERIFY(QDir(f.folder().path()).mkdir(QStringLiteral("INVOICES.v5")));
        f.start();
        // path() ends with a separator, as the concatenation below shows. chopped(1) removes it so
        // the folder itself can be deleted and a file created under its name.
        const QString folderPath = f.folder().path().chopped(1);
        if (fault == QStringLiteral("folder file")) {
            // The data folder is deleted while the program runs and a file
            // takes its name.
            QVERIFY(QDir(folderPath).removeRecursively());
            QFile file(folderPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("not a folder");
        }
        // Start-up questions are forgotten. A single OK is queued for the failure message, whose
        // text must name the full invoice file path.
        f.prompter().clear();
        TypeCustomerAndTwoLines(f.form());
        f.prompter().answer(MessageAnswer::Ok);
        PressCtrlS(f.window());
        QCOMPARE(f.prompter().asked().size(), 1);
        const AskedQuestion& error = f.prompter().asked()[0];
        QCOMPARE(error.title, QStringLiteral("Save Failed"));
        QCOMPARE(error.icon, MessageIcon::Critical);
        QVERIFY2(error.text.contains(f.folder().path() + QStringLiteral("INVOICES.v5")),
                 qPrintable(error.text));
        // Nothing changed on screen: the invoice is still new, modified and numbered 1001, with
        // both banners shown.
        QVERIFY(f.window().IsModified());
        QVERIFY(f.window().IsCreatingNew());
        QCOMPARE(f.form().address(0)->text(), QStringLiteral("Mara Quill"));
        QCOMPARE(f.form().invoiceNumberText(), QStringLiteral("1001"));
        QVERIFY(f.banners().isCreatingNewShown());
        QVERIFY(f.banners().isCreateNewSaveShown());
        // Through the banner's Save button the banner comes back too.
        f.prompter().clear();
        f.prompter().answer(MessageAnswer::Ok);
        // A second attempt through the banner's Save fails the same way and asks only once.
        Click(f.banners().createNewSave());
        QCOMPARE(f.prompter().asked().size(), 1);
        QVERIFY(f.banners().isCreatingNewShown());
        QVERIFY(f.window().IsModified());
        QVERIFY(f.test().allScriptUsed());
        // Only the folder-file case leaves a file here. It is replaced by an empty folder again.
        if (QFileInfo(folderPath).isFile()) {
            QFile::remove(folderPath);
            QDir().mkpath(folderPath); // for the temporary folder's own clean-up
        }
    }

    void failedReplaceLeavesTheFileAndTheEdits() {
        MainWindowFixture f;
        f.writeSettings();
        f.writeInvoices({CompleteInvoiceLine(QStringLiteral("Ada"), MainWindowFixture::Today)});
        const QByteArray before = f.readFile(QStringLiteral("INVOICES.v5"));
        f.start();
        QVERIFY(f.window().GoToInvoiceNumber(1001));
        QVERIFY(QDir(f.folder().path()).mkdir(DataFolderLock::FileName)); // no lock, no write
        TypeInto(f.form().address(1), QStringLiteral("Quay 4"));
        // Answers in order: No to saving as new, then OK for the failure message.
        f.prompter().answer(MessageAnswer::No); // the existing invoice
        f.prompter().answer(MessageAnswer::Ok);
        Click(f.banners().saveModified());
        QCOMPARE(f.prompter().asked().constLast().title, QStringLiteral("Save Failed"));
        // The file still matches the bytes read before start, and the window keeps its edited
        // state.
        QCOMPARE(f.readFile(QStringLiteral("INVOICES.v5")), before);
        QCOMPARE(f.form().address(1)->text(), QStringLiteral("Quay 4"));
        QVERIFY(f.window().IsModified());
        QVERIFY(!f.window().IsCreatingNew());
        QVERIFY(f.banners().isModifiedShown());
    }

    // A pasted line break would split the stored line and renumber every
    // later invoice: it is stored as a blank.
    void pastedLineBreaksStayOnOneLine() {
        MainWindowFixture f;
        f.writeSettings();
        f.start();
        TypeCustomerAndTwoLines(f.form());
        // The clipboard mixes CR LF, a lone CR and a lone LF. Each break character becomes one
        // blank, so CR LF gives the two blanks in "Suite 2  Back door".
        QApplication::clipboard()->setText(QStringLiteral("Suite 2\r\nBack door\rYard\nGate"));
        f.form().address(2)->setFocus();
        f.actions().paste->trigger();
        PressCtrlS(f.window());
        const QByteArray stored = f.readFile(QStringLiteral("INVOICES.v5"));
        // The file holds exactly one CR and one LF, the end of its single record. The customer
        // file gets the same text.
        QCOMPARE(stored.count('\n'), 1);
        QCOMPARE(stored.count('\r'), 1);
        QVERIFY(stored.contains("\"Suite 2  Back door Yard Gate\""));
        QVERIFY(f.readFile(QStringLiteral("CUSTOMER.v5")).contains("Suite 2  Back door"));
        QCOMPARE(f.form().invoiceNumberText(), QStringLiteral("1001"));
    }

    void corruptInvoiceFileDoesNotStopTheWindow() {
        MainWindowFixture f;
        f.writeSettings();
        QByteArray garbage;
        // A linear congruential generator with a fixed seed gives the same 20000 bytes on each
        // run. When (seed >> 16) % 3 is 0, a byte is picked from options of quotes, commas, line
        // ends, NUL, letters, a slash, a blank and a byte above 127. Otherwise the generator's top
        // byte is used.
        quint32 seed = 12345;
        for (int i = 0; i < 20000; ++i) {
            seed = seed * 1103515245u + 12345u;
            const char options[] = {'"', ',', '\r', '\n', '\0', 'D', '7', '/', ' ', char(0xE9)};
            garbage.append((seed >> 16) % 3 == 0 ? options[(seed >> 8) % sizeof(options)]
                                                 : char(seed >> 24));
        }
        // The tail adds a DELETED line, a line holding an empty quoted field, and a last line with
        // no line end.
        garbage.append("DELETED\r\n\"\"\r\n\"unterminated,\"x");
        f.writeFile(QStringLiteral("INVOICES.v5"), garbage);
        f.start();
        PreviousInvoicesPanel& list = f.panel();
        // At least one entry is read from the garbage, and selecting each one in turn must never
        // mark the window modified.
        QVERIFY(list.count() > 0);
        for (int row = 0; row < list.count(); ++row) {
            f.list()->setCurrentIndex(f.list()->model()->index(row, 0));
            QVERIFY(!f.window().IsModified());
        }
        // Ctrl+Ins starts a new invoice, and its shown number is kept to check that the save used
        // the same number.
        QTest::keyClick(&f.window(), Qt::Key_Insert, Qt::ControlModifier);
        const QString number = f.form().invoiceNumberText();
        TypeCustomerAndTwoLines(f.form());
        f.prompter().clear();
        f.prompter().answer(MessageAnswer::Ok);
        PressCtrlS(f.window());
        // The new invoice is stored after every old byte, under the number
        // it was shown with; only the unfinished last line (no record) is
        // moved to a side file first, and the user is told where it went.
        const QByteArray after = f.readFile(QStringLiteral("INVOICES.v5"));
        // qstrlen gives the unterminated tail's length, 16 bytes, so the file must start with
        // every garbage byte before that tail.
        QVERIFY(after.startsWith(garbage.chopped(int(qstrlen("\"unterminated,\"x")))));
        QCOMPARE(f.form().invoiceNumberText(), number);
        QCOMPARE(f.form().address(0)->text(), QStringLiteral("Mara Quill"));
        const AskedQuestion& notice = f.prompter().asked().constLast();
        QCOMPARE(notice.title, QStringLiteral("Unfinished Line Set Aside"));
        // Exactly one side file matches the pattern. The notice names it, and it holds exactly the
        // tail bytes.
        const QStringList sideFiles =
            QDir(f.folder().path())
                .entryList({QStringLiteral("INVOICES.v5.unfinished-*.txt")}, QDir::Files);
        QCOMPARE(sideFiles.size(), 1);
        QVERIFY(notice.text.contains(sideFiles.constFirst()));
        QCOMPARE(f.readFile(sideFiles.constFirst()), QByteArray("\"unterminated,\"x"));
    }

    // Another instance appends while a new invoice is being typed: the save
    // stores it at the file's next position, and the window shows it under
    // that number, never the other instance's invoice; the user is told the
    // number changed.
    void saveAfterAnotherInstanceAppendedShowsTheInvoiceJustSaved() {
        MainWindowFixture f;
        // Two stored invoices, so the window offers 1003.
        f.startWithInvoices({QStringLiteral("Ada"), QStringLiteral("Ben")});
        QCOMPARE(f.form().invoiceNumberText(), QStringLiteral("1003"));
        TypeCustomerAndTwoLines(f.form());
        InvoiceRecord otherInvoice;
        otherInvoice.Address[0] = QStringLiteral("Other");
        otherInvoice.Inv_Date = MainWindowFixture::Today;
        qint64 otherNumber = 0;
        // A second InvoiceStore on the same folder, with 1000 as its first number, appends while
        // the typed invoice is unsaved and takes 1003.
        QVERIFY(InvoiceStore(f.folder(), 1000).AppendInvoice(otherInvoice, &otherNumber));
        QCOMPARE(otherNumber, 1003);
        f.prompter().clear();
        f.prompter().answer(MessageAnswer::Ok);
        // The save stores the typed invoice at the next free position. One OK answers the
        // number-changed notice. The form shows 1004 with the typed customer, the list counts 4,
        // and 1003 still holds the other store's invoice.
        PressCtrlS(f.window());
        QCOMPARE(f.prompter().asked().size(), 1);
        QCOMPARE(f.prompter().asked()[0].title, QStringLiteral("Invoice Number Changed"));
        QCOMPARE(f.form().invoiceNumberText(), QStringLiteral("1004"));
        QCOMPARE(f.form().address(0)->text(), QStringLiteral("Mara Quill"));
        QCOMPARE(f.panel().count(), 4);
        QCOMPARE(InvoiceStore(f.folder(), 1000).ReadInvoice(1003)->Address[0],
                 QStringLiteral("Other"));
        QCOMPARE(InvoiceStore(f.folder(), 1000).ReadInvoice(1004)->Address[0],
                 QStringLiteral("Mara Quill"));
    }

    void storedTextsLongerThanTheFieldsAreKept() {
        MainWindowFixture f;
        f.writeSettings();
        // The 150-character name exceeds the 100-character address limit. Field 105 gives the
        // record a total, so it has both name and total.
        QStringList fields = RecordFields(QString(150, u'N'), MainWindowFixture::Today);
        fields[105] = QStringLiteral("1.00");
        f.writeInvoices({StoredLine(fields)});
        f.start();
        QVERIFY(f.window().GoToInvoiceNumber(1001));
        QCOMPARE(f.form().address(0)->text(), QString(150, u'N'));
        TypeInto(f.form().address(1), QStringLiteral("x"));
        f.prompter().answer(MessageAnswer::No);
        PressCtrlS(f.window());
        // The long name is shown and stored back whole, while typing 120 characters into another
        // address line stops at 100.
        QVERIFY(f.readFile(QStringLiteral("INVOICES.v5")).contains(QByteArray(150, 'N')));
        // Typing stays limited to the field's length.
        InvoiceLineEdit* contact = f.form().address(2);
        TypeInto(contact, QString(120, u'c'));
        QCOMPARE(contact->text().size(), 100);
    }
};

// QTEST_MAIN supplies main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestMainLifecycle)
#include "test_main_lifecycle.moc"
