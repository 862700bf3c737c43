// The e-invoice commands in the real main window, chosen from the File menu
// with the keyboard as a user does: the window is their host (the invoices
// of a run come from one read of INVOICES.v5, EINVOICE.INI is read at the
// moment of use). What the commands do in detail is tested against a
// stand-in window in tests/ui/output.
#include "main_window_fixture.h"

#include "base/regional_settings.h"
#include "doubles/pdf_reader.h"
#include "einvoice/einvoice.h"
#include "einvoice_fixtures.h"
#include "output_fixtures.h"
#include "store/invoice_store.h"
#include "ui/main/invoice_output_commands.h"
#include "ui/main/previous_invoices_panel.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Index i of this list is the customer of invoice 1001 + i.
const QStringList Names{QStringLiteral("Ada"), QStringLiteral("Bo"), QStringLiteral("Cy")};

// An unreadable file gives an empty array, so a missing file fails the comparison instead of
// stopping the test.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Settings with e-invoice settings and three complete invoices 1001 to
// 1003, all selected in the list.
void StartWithThreeSelected(MainWindowFixture& f) {
    f.writeSettings();
    // The header's marker text is looked for later in the Factur-X PDF.
    f.writeFile(QStringLiteral("header.rtf"),
                "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs40 ACMEHEADER\\par}");
    QList<QByteArray> lines;
    for (const QString& name : Names)
        lines.append(EncodeInvoiceLine(CompleteInvoice(name)));
    f.writeInvoices(lines);
    QVERIFY(WriteEInvoiceSettings(f.folder(), CompleteEInvoiceSettings()));
    f.start();
    // A click on the first, a Shift+click on the last.
    const auto click = [&f](int row, Qt::KeyboardModifiers modifiers) {
        const QRect rect = f.list()->visualRect(f.list()->model()->index(row, 0));
        QTest::mouseClick(f.list()->viewport(), Qt::LeftButton, modifiers, rect.center());
    };
    click(0, {});
    click(2, Qt::ShiftModifier);
    QCOMPARE(f.panel().selectedRows(), (QList<int>{0, 1, 2}));
}

// Alt+F opens the File menu; the item's access key runs it.
void ChooseFromFileMenu(MainWindowFixture& f, Qt::Key accessKey) {
    QTest::keyClick(&f.window(), Qt::Key_F, Qt::AltModifier);
    QMenu* file = f.window().menuBar()->findChild<QMenu*>(QStringLiteral("mnuFile"));
    // QTRY_VERIFY waits until the menu is shown, and only then is the access key sent to the menu
    // itself.
    QTRY_VERIFY(file->isVisible());
    QTest::keyClick(file, accessKey);
}

// Builds the XML the command must write for Names[index] from the same business, e-invoice and
// regional settings. The business settings pass through deriveAtRead first. Index 1 gives invoice
// "1002" for Bo.
QByteArray ExpectedXml(int index) {
    BusinessSettings business = MainWindowFixture::TestSettings();
    business.deriveAtRead();
    const EInvoiceSettings settings = CompleteEInvoiceSettings();
    const RegionalSettings regional = RegionalSettings::current();
    return MakeEInvoiceXml({CompleteInvoice(Names.at(index)), QString::number(1001 + index),
                            business, settings, regional})
        .xml;
}

} // namespace

class TestMainEInvoice : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A fixed en_US default locale gives the same formatting on every machine.
    void initTestCase() { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }

    void xmlOfTheSelectedInvoices() {
        MainWindowFixture f;
        StartWithThreeSelected(f);
        QTemporaryDir documents;
        // The documents folder points at a temporary directory, so the proposed file lies there.
        f.window().outputCommands().setDocumentsFolder(documents.path());
        const QString first = documents.filePath(QStringLiteral("Invoice_1001.xml"));
        // One save answer is queued, for the first file. The other invoices are written beside it
        // without another dialog, and the test waits for the last of them, Invoice_1003.xml.
        f.test().pickers.answerSaveFile(first);
        ChooseFromFileMenu(f, Qt::Key_I);
        QTRY_VERIFY(QFile::exists(documents.filePath(QStringLiteral("Invoice_1003.xml"))));
        QCOMPARE(f.test().pickers.requests().first().proposedPath, first);
        QCOMPARE(f.test().pickers.requests().first().title, QStringLiteral("Save E-Invoice (XML)"));
        for (int index = 0; index < 3; ++index)
            QCOMPARE(
                ReadAll(documents.filePath(QStringLiteral("Invoice_%1.xml").arg(1001 + index))),
                ExpectedXml(index));
        QVERIFY(f.test().prompter.asked().isEmpty());
        QVERIFY(f.test().allScriptUsed());
    }

    void facturXOfTheInvoiceShown() {
        MainWindowFixture f;
        StartWithThreeSelected(f);
        // A plain click on row 1 replaces the three-row selection, so only invoice 1002 is shown
        // and saved.
        const QRect second = f.list()->visualRect(f.list()->model()->index(1, 0));
        QTest::mouseClick(f.list()->viewport(), Qt::LeftButton, {}, second.center());
        QTemporaryDir documents;
        f.window().outputCommands().setDocumentsFolder(documents.path());
        const QString file = documents.filePath(QStringLiteral("Invoice_1002.pdf"));
        f.test().pickers.answerSaveFile(file);
        ChooseFromFileMenu(f, Qt::Key_F);
        QTRY_VERIFY(QFile::exists(file));
        // FacturXProblems returns an empty text when the PDF passes its checks against the
        // expected XML; otherwise it returns a description, which QVERIFY2 prints.
        const QString problems = FacturXProblems(file, ExpectedXml(1));
        QVERIFY2(problems.isEmpty(), qPrintable(problems));
        const QString text = PdfReader::text(file);
        QVERIFY(text.contains(QStringLiteral("ACMEHEADER")));
        QVERIFY(text.contains(QStringLiteral("Bo")));
        QVERIFY(f.test().allScriptUsed());
    }

    // Both commands propose the folder the user last saved to, as "Save
    // Invoice as PDF" does, never the program's working folder.
    void saveDialogsProposeTheLastFolder_data() {
        QTest::addColumn<int>("accessKey");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("XML") << int(Qt::Key_I) << QStringLiteral("mnuFileSaveEInvoice")
                             << QStringLiteral("Invoice_1001.xml");
        QTest::newRow("Factur-X") << int(Qt::Key_F) << QStringLiteral("mnuFileSaveFacturX")
                                  << QStringLiteral("Invoice_1001.pdf");
    }
    // The first run saves into a temporary folder and must propose an absolute path. The second
    // run, started through its action and answered with nullopt, must propose the file just saved.
    void saveDialogsProposeTheLastFolder() {
        QFETCH(int, accessKey);
        QFETCH(QString, action);
        QFETCH(QString, fileName);
        MainWindowFixture f;
        StartWithThreeSelected(f);
        const QRect first = f.list()->visualRect(f.list()->model()->index(0, 0));
        QTest::mouseClick(f.list()->viewport(), Qt::LeftButton, {}, first.center());
        QTemporaryDir chosen;
        const QString file = chosen.filePath(fileName);
        f.test().pickers.answerSaveFile(file);
        ChooseFromFileMenu(f, Qt::Key(accessKey));
        QTRY_VERIFY(QFile::exists(file));
        QVERIFY(QDir::isAbsolutePath(f.test().pickers.requests().first().proposedPath));
        f.test().pickers.answerSaveFile(std::nullopt);
        f.window().findChild<QAction*>(action)->trigger();
        // QTRY_COMPARE waits for the second dialog request to be recorded.
        QTRY_COMPARE(f.test().pickers.requests().size(), 2);
        QCOMPARE(f.test().pickers.requests().last().proposedPath, file);
        QVERIFY(f.test().allScriptUsed());
    }

    // EINVOICE.INI is rewritten after start with an empty currency. The command then shows a
    // message that starts with the currency problem and never opens a save dialog.
    void incompleteSettingsFromTheFile() {
        MainWindowFixture f;
        StartWithThreeSelected(f);
        // EINVOICE.INI changed behind the window: read at the moment of use.
        EInvoiceSettings settings = CompleteEInvoiceSettings();
        settings.Currency.clear();
        QVERIFY(WriteEInvoiceSettings(f.folder(), settings));
        f.test().prompter.answer(MessageAnswer::Ok);
        ChooseFromFileMenu(f, Qt::Key_I);
        QTRY_COMPARE(f.test().prompter.asked().size(), 1);
        QVERIFY(f.test().prompter.asked().first().text.startsWith(
            QStringLiteral("The e-invoice settings are not complete: The currency")));
        QVERIFY(f.test().pickers.requests().isEmpty());
    }
};

QTEST_MAIN(TestMainEInvoice)
#include "test_main_einvoice.moc"
