// Print, preview, e-mail and copy in the real main window, driven as a user
// drives them: the File and Edit menus, the shortcuts, the toolbar pictures
// and the buttons of the windows that come up, with the scripted platform.
// What each command does in detail is tested against a stand-in window in
// tests/ui/output; here: the wiring, and the window as the commands' host
// (the invoices a run shows come from one read of the file).
#include "main_window_fixture.h"

#include "doubles/pdf_reader.h"
#include "output_fixtures.h"
#include "store/ini_file.h"
#include "store/invoice_store.h"
#include "ui/main/invoice_form.h"
#include "ui/main/invoice_line_edit.h"
#include "ui/main/invoice_output_commands.h"
#include "ui/main/previous_invoices_panel.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

const QString NotValidAddress = QStringLiteral("This entry does not have a valid e-mail address.");
const QString SaveSuggestion = QStringLiteral(
    "This may be a good point to save your new invoice, would you like to do that now?");

QByteArray CompleteLine(const QString& name,
                        const QString& email = QStringLiteral("orders@example.com")) {
    // Dated today, so that saving asks nothing about the date.
    return EncodeInvoiceLine(CompleteInvoice(name, email));
}

const QByteArray Header =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs40 ACMEHEADER\\par}";

// Settings, a header and three complete invoices 1001 (Ada), 1002 (Bo) and
// 1003 (Cy); the window started on its new invoice.
void StartWithThreeInvoices(MainWindowFixture& f) {
    f.writeSettings();
    f.writeFile(QStringLiteral("header.rtf"), Header);
    f.writeInvoices({CompleteLine(QStringLiteral("Ada")), CompleteLine(QStringLiteral("Bo")),
                     CompleteLine(QStringLiteral("Cy"))});
    f.start();
}

void ClickRow(MainWindowFixture& f, int row, Qt::KeyboardModifiers modifiers = {}) {
    const QRect rect = f.list()->visualRect(f.list()->model()->index(row, 0));
    QTest::mouseClick(f.list()->viewport(), Qt::LeftButton, modifiers, rect.center());
}

// Clicks entries 1001 to 1003 as the user does: a click, then Shift+click.
void SelectAllThree(MainWindowFixture& f) {
    ClickRow(f, 0);
    ClickRow(f, 2, Qt::ShiftModifier);
    QCOMPARE(f.panel().selectedRows(), (QList<int>{0, 1, 2}));
}

// Opens the menu that holds `action` from the menu bar and clicks the item.
void ChooseMenuItem(MainWindowFixture& f, QAction* action) {
    QMenu* menu = nullptr;
    for (QMenu* candidate : f.window().menuBar()->findChildren<QMenu*>())
        if (candidate->actions().contains(action))
            menu = candidate;
    QVERIFY2(menu, qPrintable(action->text()));
    QMenuBar* bar = f.window().menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    QTRY_VERIFY(menu->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
}

QToolButton* Picture(MainWindowFixture& f, const char* name) {
    return f.window().findChild<QToolButton*>(QLatin1String(name));
}

// Answers the print-several dialog with one of its buttons.
void WhenPrintSeveralShown(MainWindowFixture& f, const char* button,
                           std::function<void()> meanwhile = {}) {
    f.test().modal.whenShown([button, meanwhile = std::move(meanwhile)](QWidget& window) {
        QCOMPARE(window.objectName(), QStringLiteral("frmMultipleSelectedToPrint"));
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("lblNumberOfInvoices"))->text(),
                 QStringLiteral("Invoices Selected: 3"));
        if (meanwhile)
            meanwhile();
        ClickButton(window, button);
    });
}

// Another instance replaces the file: every customer is now "Changed".
void ReplaceFileBehindTheWindow(MainWindowFixture& f) {
    f.writeInvoices({CompleteLine(QStringLiteral("Changed")),
                     CompleteLine(QStringLiteral("Changed")),
                     CompleteLine(QStringLiteral("Changed"))});
}

QStringList OutputActionStates(MainWindowFixture& f) {
    const MainActions a = f.actions();
    QStringList states;
    for (QAction* action : {a.printInvoice, a.printPreview, a.emailInvoice, a.copyEntireInvoice})
        states.append(action->isEnabled() ? QStringLiteral("on") : QStringLiteral("off"));
    for (const char* name : {"imgPrintPreview", "imgPrintInvoice", "imgEmailInvoice"})
        states.append(Picture(f, name)->isEnabled() ? QStringLiteral("on") : QStringLiteral("off"));
    return states;
}

void VerifyAllUsed(MainWindowFixture& f) {
    QVERIFY2(f.test().allScriptUsed(), qPrintable(f.test().unexpected().join(u'\n')));
}

} // namespace

class TestMainOutput : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Ctrl+P on a saved invoice: one page with the header and the invoice.
    void printShortcutPrintsTheInvoiceShown() {
        MainWindowFixture f;
        StartWithThreeInvoices(f);
        ClickRow(f, 1);
        QCOMPARE(f.form().invoiceNumberText(), QStringLiteral("1002"));
        f.test().printing.acceptNext();
        QTest::keyClick(&f.window(), Qt::Key_P, Qt::ControlModifier);

        QCOMPARE(f.test().printing.jobFiles().size(), 1);
        const QString file = f.test().printing.jobFiles().first();
        QCOMPARE(PdfReader::pageCount(file), 1);
        const QString text = PdfReader::text(file);
        QVERIFY2(text.contains(QStringLiteral("ACMEHEADER")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Bo")));
        QVERIFY(text.contains(QStringLiteral("1002")));
        QVERIFY(text.contains(QStringLiteral("Widget, large")));
        QVERIFY(text.contains(QStringLiteral("64.47")));
        // With a header, no business block.
        QVERIFY(!text.contains(f.settings().Company));
        QVERIFY(f.prompter().asked().isEmpty());
        QCOMPARE(f.form().invoiceNumberText(), QStringLiteral("1002"));
        QVERIFY(!f.window().IsModified());
        VerifyAllUsed(f);
    }

    // Three selected invoices through the File menu: one file of three
    // pages, or three files. The invoices printed are those the run read
    // before it began, even when the file changes meanwhile.
    void printSeveralSelectedInvoices_data() {
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<int>("files");
        QTest::newRow("print multiple") << QByteArray("btnPrintMultiple") << 1;
        QTest::newRow("print individually") << QByteArray("btnPrintIndividually") << 3;
    }
    void printSeveralSelectedInvoices() {
        QFETCH(QByteArray, button);
        QFETCH(int, files);
        MainWindowFixture f;
        StartWithThreeInvoices(f);
        SelectAllThree(f);
        WhenPrintSeveralShown(f, button.constData(), [&f] { ReplaceFileBehindTheWindow(f); });
        f.test().printing.acceptNext();
        ChooseMenuItem(f, f.actions().printInvoice);

        const QStringList jobs = f.test().printing.jobFiles();
        QCOMPARE(jobs.size(), files);
        QStringList pages;
        for (const QString& job : jobs)
            pages += PdfReader::pages(job);
        QCOMPARE(pages.size(), 3);
        const QStringList names = {QStringLiteral("Ada"), QStringLiteral("Bo"),
                                   QStringLiteral("Cy")};
        for (int i = 0; i < 3; ++i) {
            QVERIFY2(pages[i].contains(names[i]), qPrintable(pages[i]));
            QVERIFY(pages[i].contains(QString::number(1001 + i)));
            QVERIFY(pages[i].contains(QStringLiteral("ACMEHEADER")));
            QVERIFY(!pages[i].contains(QStringLiteral("Changed")));
        }
        // The window shows the last invoice of the run; the selection stays.
        QCOMPARE(f.form().invoiceNumberText(), QStringLiteral("1003"));
        QCOMPARE(f.form().address(0)->text(), QStringLiteral("Cy"));
        QCOMPARE(f.panel().selectedRows(), (QList<int>{0, 1, 2}));
        QVERIFY(!f.window().IsModified());
        QVERIFY(!f.window().IsCreatingNew());
        VerifyAllUsed(f);
    }

    // Another instance deleted a selected invoice after the list was read:
    // it is named and left out; the others print.
    void deletedSelectedInvoiceIsLeftOut() {
        MainWindowFixture f;
        StartWithThreeInvoices(f);
        SelectAllThree(f);
        QVERIFY(f.context().invoices().MarkInvoiceDeleted(1002));
        const QByteArray file = f.readFile(QStringLiteral("INVOICES.v5"));
        f.prompter().answer(MessageAnswer::Ok);
        f.test().modal.whenShown([](QWidget& window) {
            QCOMPARE(window.findChild<QLabel*>(QStringLiteral("lblNumberOfInvoices"))->text(),
                     QStringLiteral("Invoices Selected: 2"));
            ClickButton(window, "btnPrintMultiple");
        });
        f.test().printing.acceptNext();
        QTest::keyClick(&f.window(), Qt::Key_P, Qt::ControlModifier);

        QCOMPARE(f.prompter().asked().size(), 1);
        QCOMPARE(f.prompter().asked()[0].title, QStringLiteral("Invoice Not Found"));
        QVERIFY(f.prompter().asked()[0].text.startsWith(QStringLiteral("Invoice 1002 is")));
        QCOMPARE(f.test().printing.jobFiles().size(), 1);
        const QStringList pages = PdfReader::pages(f.test().printing.jobFiles().first());
        QCOMPARE(pages.size(), 2);
        QVERIFY(pages[0].contains(QStringLiteral("Ada")));
        QVERIFY(pages[1].contains(QStringLiteral("Cy")));
        QCOMPARE(f.readFile(QStringLiteral("INVOICES.v5")), file);
        VerifyAllUsed(f);
    }

    // The preview's toolbar picture over three selected invoices: the
    // counter and its buttons, every output command off while it is up, and
    // Print in the second preview printing the whole selection.
    void previewOverThreeSelectedHandsOverToPrint() {
        MainWindowFixture f;
        StartWithThreeInvoices(f);
        SelectAllThree(f);
        const QStringList allOn(7, QStringLiteral("on"));
        QCOMPARE(OutputActionStates(f), allOn);
        QStringList seen;
        const auto look = [&](QWidget& window, const char* button) {
            auto* position = window.findChild<QLabel*>(QStringLiteral("lblPreviewNbr"));
            auto* close = window.findChild<QAbstractButton*>(QStringLiteral("btnClose"));
            auto* abort = window.findChild<QAbstractButton*>(QStringLiteral("btnAbort"));
            seen.append(position->text() + u'|' + close->text() + u'|' +
                        (abort->isVisible() ? QStringLiteral("abort") : QString()) + u'|' +
                        f.form().invoiceNumberText());
            QCOMPARE(OutputActionStates(f), QStringList(7, QStringLiteral("off")));
            // The shortcuts do nothing meanwhile.
            QTest::keyClick(&window, Qt::Key_P, Qt::ControlModifier);
            ClickButton(window, button);
        };
        f.test().modal.whenShown([&](QWidget& window) { look(window, "btnClose"); });
        f.test().modal.whenShown([&](QWidget& window) { look(window, "btnPrint"); });
        WhenPrintSeveralShown(f, "btnPrintMultiple");
        f.test().printing.acceptNext();
        QTest::mouseClick(Picture(f, "imgPrintPreview"), Qt::LeftButton);

        QCOMPARE(seen, (QStringList{QStringLiteral("1 of 3|&Next|abort|1001"),
                                    QStringLiteral("2 of 3|&Next|abort|1002")}));
        QCOMPARE(f.test().modal.shown(),
                 (QStringList{"frmPreview", "frmPreview", "frmMultipleSelectedToPrint"}));
        QCOMPARE(f.test().printing.jobFiles().size(), 1);
        QCOMPARE(PdfReader::pageCount(f.test().printing.jobFiles().first()), 3);
        QCOMPARE(OutputActionStates(f), allOn);
        VerifyAllUsed(f);
    }

    // E-mail stops at an invoice without a valid address, with that invoice
    // shown and the cursor in its address field; nothing is sent.
    void emailStopsAtAnInvalidAddress_data() {
        QTest::addColumn<bool>("three");
        QTest::newRow("the invoice shown") << false;
        QTest::newRow("second of three") << true;
    }
    void emailStopsAtAnInvalidAddress() {
        QFETCH(bool, three);
        MainWindowFixture f;
        f.writeSettings();
        f.writeInvoices({CompleteLine(QStringLiteral("Ada")),
                         CompleteLine(QStringLiteral("Bo"), QStringLiteral("bo at example")),
                         CompleteLine(QStringLiteral("Cy"))});
        f.start();
        if (three) {
            SelectAllThree(f);
            f.prompter().answer(MessageAnswer::Yes); // e-mail all three
        } else {
            ClickRow(f, 1);
        }
        f.prompter().answer(MessageAnswer::Ok);
        QTest::keyClick(&f.window(), Qt::Key_E, Qt::ControlModifier);

        const AskedQuestion& stop = f.prompter().asked().last();
        QCOMPARE(stop.text, NotValidAddress);
        QCOMPARE(stop.title, QStringLiteral("Invalid Email Address"));
        QCOMPARE(stop.icon, MessageIcon::Critical);
        QVERIFY(f.test().shell.mails().isEmpty());
        QVERIFY(f.test().clipboard.textsSet().isEmpty());
        QCOMPARE(f.form().invoiceNumberText(), QStringLiteral("1002"));
        QVERIFY(f.window().isVisible());
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.form().email()));
        QVERIFY(f.actions().emailInvoice->isEnabled());
        VerifyAllUsed(f);
    }

    // E-mail through its toolbar picture: the customer's address and the
    // invoice's subject, the invoice on the clipboard and in the message,
    // then the hint window, whose choice goes to VLR.INI.
    void emailPreparesTheMessageAndKeepsTheHintChoice() {
        MainWindowFixture f;
        StartWithThreeInvoices(f);
        ClickRow(f, 0);
        f.test().clipboard.setText(QStringLiteral("earlier"));
        bool hiddenMeanwhile = false;
        f.test().modal.whenShown([&](QWidget& hint) {
            QCOMPARE(hint.objectName(), QStringLiteral("frmEmailFontHint"));
            hiddenMeanwhile = !f.window().isVisible();
            QTest::mouseClick(hint.findChild<QCheckBox*>(QStringLiteral("chkDoNotShowAgain")),
                              Qt::LeftButton);
            ClickButton(hint, "btnCloseWindow");
        });
        QTest::mouseClick(Picture(f, "imgEmailInvoice"), Qt::LeftButton);

        QCOMPARE(f.test().shell.mailtoAddresses().size(), 1);
        const QString url = f.test().shell.mailtoAddresses().first().toString(QUrl::FullyEncoded);
        QVERIFY2(url.startsWith(
                     QStringLiteral("mailto:orders@example.com?Subject=Invoice_%231001&body=")),
                 qPrintable(url));
        const QString text = f.test().clipboard.text();
        QVERIFY(text.contains(QStringLiteral("Invoice #:   1001\r\n")));
        QVERIFY(text.contains(QStringLiteral("\r\nAda ")));
        QVERIFY(text.startsWith(f.settings().Company));
        QVERIFY(url.contains(QString::fromLatin1(QUrl::toPercentEncoding(text))));
        QVERIFY(hiddenMeanwhile);
        QVERIFY(f.window().isVisible());
        QVERIFY(!f.context().preferences().ShowEmailFontHint);
        QCOMPARE(ReadIniValue(QStringLiteral("General"), QStringLiteral("Show Email Font Hint"),
                              QString(), f.context().preferencesFile()),
                 QStringLiteral("NO"));
        VerifyAllUsed(f);
    }

    // Ctrl+I: the invoice shown, as text with the business block and CR LF
    // line ends, exactly.
    void copyPutsTheExactTextOnTheClipboard() {
        MainWindowFixture f;
        StartWithThreeInvoices(f);
        ClickRow(f, 1);
        QTest::keyClick(&f.window(), Qt::Key_I, Qt::ControlModifier);
        QCOMPARE(f.test().clipboard.clears(), 1);
        QCOMPARE(f.test().clipboard.textsSet().size(), 1);
        QCOMPARE(f.test().clipboard.text(), ExpectedCopy());
        QVERIFY(f.prompter().asked().isEmpty());
        VerifyAllUsed(f);
    }

    // A new invoice that looks complete is offered for saving first. Yes:
    // it is stored and printed as stored; No: printed from the window and
    // still new.
    void newInvoiceIsOfferedForSavingFirst_data() {
        QTest::addColumn<bool>("save");
        QTest::newRow("saved") << true;
        QTest::newRow("not saved") << false;
    }
    void newInvoiceIsOfferedForSavingFirst() {
        QFETCH(bool, save);
        MainWindowFixture f;
        StartWithThreeInvoices(f);
        InvoiceForm& form = f.form();
        QCOMPARE(form.invoiceNumberText(), QStringLiteral("1004"));
        TypeInto(form.address(0), QStringLiteral("Dee"));
        TypeInto(form.line(0).desc, QStringLiteral("Rope"));
        TypeInto(form.line(0).qty, QStringLiteral("2"));
        TypeInto(form.line(0).price, QStringLiteral("5"));
        QCOMPARE(form.total()->text(), QStringLiteral("10.75"));
        f.prompter().answer(save ? MessageAnswer::Yes : MessageAnswer::No);
        f.test().printing.acceptNext();
        QTest::keyClick(&f.window(), Qt::Key_P, Qt::ControlModifier);

        QCOMPARE(f.prompter().asked().first().text, SaveSuggestion);
        QCOMPARE(f.prompter().asked().first().title, QStringLiteral("Save Invoice"));
        QCOMPARE(f.prompter().asked().size(), 1);
        const QString text = PdfReader::text(f.test().printing.jobFiles().value(0));
        QVERIFY2(text.contains(QStringLiteral("Dee")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("1004")));
        const QByteArray file = f.readFile(QStringLiteral("INVOICES.v5"));
        QCOMPARE(file.count("\r\n"), save ? 4 : 3);
        QCOMPARE(f.window().IsCreatingNew(), !save);
        QCOMPARE(f.window().LastInvoicePosition(), 4);
        QCOMPARE(form.invoiceNumberText(), QStringLiteral("1004"));
        VerifyAllUsed(f);
    }

    // An amount that cannot be computed is neither printed nor copied.
    // "Save Invoice as PDF..." over the three selected invoices, one file
    // for all: the business name is the document's author.
    void savePdfFromTheFileMenu() {
        MainWindowFixture f;
        StartWithThreeInvoices(f);
        SelectAllThree(f);
        QTemporaryDir documents;
        f.window().outputCommands().setDocumentsFolder(documents.path());
        WhenPrintSeveralShown(f, "btnPrintMultiple");
        const QString file = documents.filePath(QStringLiteral("Invoices_1001-1003.pdf"));
        f.test().pickers.answerSaveFile(file);
        ChooseMenuItem(f, f.actions().savePdf);
        QTRY_VERIFY(QFile::exists(file));
        QCOMPARE(f.test().pickers.requests().first().proposedPath, file);
        QCOMPARE(PdfReader::pageCount(file), 3);
        const QString text = PdfReader::text(file);
        for (const char* name : {"ACMEHEADER", "Ada", "Bo", "Cy"})
            QVERIFY2(text.contains(QLatin1String(name)), name);
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {file});
        QVERIFY(info.waitForFinished(30'000));
        const QString author = QString::fromUtf8(info.readAllStandardOutput())
                                   .section(QStringLiteral("Author:"), 1)
                                   .section(u'\n', 0, 0)
                                   .trimmed();
        QCOMPARE(author, MainWindowFixture::TestSettings().Company);
        VerifyAllUsed(f);
    }

    // "Export All Invoices..." writes every stored invoice and changes
    // nothing stored.
    void exportAllFromTheFileMenu() {
        MainWindowFixture f;
        StartWithThreeInvoices(f);
        const QByteArray stored = f.readFile(QStringLiteral("INVOICES.v5"));
        QTemporaryDir documents;
        const QString file = documents.filePath(QStringLiteral("all.csv"));
        f.test().pickers.answerSaveFile(file);
        f.test().prompter.answer(MessageAnswer::Ok);
        ChooseMenuItem(f, f.actions().exportAll);
        QTRY_COMPARE(f.test().prompter.askedTexts(), QStringList{"3 invoices were exported."});
        QCOMPARE(f.test().pickers.requests().first().title, QStringLiteral("Export All Invoices"));
        QVERIFY(f.test().pickers.requests().first().proposedPath.endsWith(
            QStringLiteral("/Invoices.csv")));
        QFile csv(file);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QList<QByteArray> rows = csv.readAll().split('\n');
        QCOMPARE(rows.size(), 5); // header, three invoices, the end
        QVERIFY(rows.at(0).startsWith("\xEF\xBB\xBF\"Invoice Number\",\"Paid\""));
        QVERIFY(rows.at(1).startsWith("\"1001\",\"NOT PAID\",\"orders@example.com\",\"Ada\""));
        QVERIFY(rows.at(3).startsWith("\"1003\""));
        QCOMPARE(f.readFile(QStringLiteral("INVOICES.v5")), stored);
        VerifyAllUsed(f);
    }

    void invoiceWithAnAmountNotComputableIsNotOutput() {
        MainWindowFixture f;
        StartWithThreeInvoices(f);
        InvoiceForm& form = f.form();
        TypeInto(form.address(0), QStringLiteral("Dee"));
        TypeInto(form.line(0).desc, QStringLiteral("Rope"));
        TypeInto(form.line(0).qty, QStringLiteral("9999999"));
        TypeInto(form.line(0).price, QStringLiteral("999999999999"));
        QCOMPARE(form.line(0).extended->text(), QStringLiteral("#####"));
        f.prompter().answer(MessageAnswer::Ok);
        f.prompter().answer(MessageAnswer::Ok);
        QTest::keyClick(&f.window(), Qt::Key_P, Qt::ControlModifier);
        QTest::keyClick(&f.window(), Qt::Key_I, Qt::ControlModifier);

        QCOMPARE(f.prompter().asked().size(), 2);
        for (const AskedQuestion& asked : f.prompter().asked()) {
            QCOMPARE(asked.title, QStringLiteral("Invoice Not Output"));
            QVERIFY(asked.text.startsWith(
                QStringLiteral("An amount of this invoice cannot be computed and shows #####")));
        }
        QCOMPARE(f.test().printing.dialogsShown(), 0);
        QVERIFY(f.test().clipboard.textsSet().isEmpty());
        QVERIFY(f.window().IsModified());
        VerifyAllUsed(f);
    }

private:
    static QString ExpectedCopy();
};

// Invoice 1002 of StartWithThreeInvoices (CompleteInvoice for "Bo") with the
// test settings' business block, line by line.
QString TestMainOutput::ExpectedCopy() {
    const QString rule(84, u'_');
    const QString blank;
    const QStringList lines = {
        QStringLiteral("Harbour Lights Supply"),
        QStringLiteral("1200 Harbor Lane"),
        QStringLiteral("Springfield, IL  62701"),
        QStringLiteral("PH: (217) 555-0142"),
        QStringLiteral("FAX: (217) 555-0143"),
        QString(83, u'_'),
        blank,
        QString(45, u' ') + QStringLiteral("Date:        3/14/2024"),
        QString(45, u' ') + QStringLiteral("Invoice #:   1002"),
        QString(45, u' ') + QStringLiteral("Salesperson: Pat"),
        QStringLiteral("Bo") + QString(43, u' '),
        QStringLiteral("12 Sample Road"),
        QStringLiteral("Springfield"),
        blank,
        rule,
        blank,
        QStringLiteral(
            "PROD #        DESCRIPTION                               QTY       PRICE     "
            "EXTENDED"),
        rule,
        blank,
        QStringLiteral("A-100         Widget, large                             3         19.99    "
                       "    59.97"),
        rule,
        blank,
        QString(62, u' ') + QStringLiteral("Subtotal         59.97"),
        QString(61, u' ') + QStringLiteral("Sales Tax          4.50"),
        QString(60, u' ') + QString(24, u'_'),
        blank,
        QString(62, u' ') + QStringLiteral("=> TOTAL        $64.47"),
        rule,
        blank,
        QStringLiteral("Terms of Purchase: NET 30"),
        blank,
        blank,
        blank,
        rule,
        blank,
        QStringLiteral("Thank you for your business."),
        blank,
        blank,
        blank,
    };
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QTEST_MAIN(TestMainOutput)
#include "test_main_output.moc"
