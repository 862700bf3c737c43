// A new user's first invoices, through the real start-up from an empty data
// folder: the business typed into the first-run settings window heads the
// printed, previewed and saved invoice (the factory letterhead is still in
// place), never the example business, and the saved PDF names it as its
// author. Once the user has saved a header of their own, that one prints.
#include "app/start_program.h"
#include "base/clock.h"
#include "doubles/pdf_reader.h"
#include "doubles/test_platform.h"
#include "store/business_settings.h"
#include "ui/common/app_context.h"
#include "ui/main/invoice_form.h"
#include "ui/main/invoice_line_edit.h"
#include "ui/main/main_window.h"
#include "ui/main/preview_window.h"
#include "ui/main/printed_page_view.h"
#include "ui/settings/rtf_editor.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

namespace {

// The program folder as installed (the factory letterhead and the default
// terms) and an empty folder for application data.
class NewUserFolders {
public:
    NewUserFolders() {
        QVERIFY(m_root.isValid());
        QVERIFY(QDir(m_root.path()).mkpath(QStringLiteral("program")));
        QVERIFY(QDir(m_root.path()).mkpath(QStringLiteral("shared")));
        for (const char* name : {"header.sav", "TERMS.DAT"})
            QVERIFY(QFile::copy(QStringLiteral(VELLORAN_SOURCE_DATA) + QLatin1String(name),
                                m_root.filePath(QStringLiteral("program/")) + QLatin1String(name)));
        instanceName = QStringLiteral("velloran-letterhead-") +
                       QUuid::createUuid().toString(QUuid::WithoutBraces);
    }
    StartUpInputs inputs() const {
        return {m_root.filePath(QStringLiteral("program")),
                m_root.filePath(QStringLiteral("nowhere")),
                m_root.filePath(QStringLiteral("shared"))};
    }
    QString path(const QString& name) const { return m_root.filePath(name); }

    QString instanceName;

private:
    QTemporaryDir m_root;
};

void ClickButton(QWidget& window, const char* name) {
    auto* button = window.findChild<QAbstractButton*>(QLatin1String(name));
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Types the business into the first-run settings window, field after field
// with the Tab key as a user does, and leaves it with OK.
void TypeBusinessAndOk(QWidget& settings) {
    QWidget* field = settings.focusWidget();
    QVERIFY(field);
    QCOMPARE(field->objectName(), QStringLiteral("Company"));
    const QStringList texts = {QStringLiteral("Dover Marine Works"),
                               QStringLiteral("4 Mill Road"),
                               QStringLiteral("Dover"),
                               QStringLiteral("DE"),
                               QStringLiteral("19901"),
                               QStringLiteral("302-555-0100")};
    for (const QString& text : texts) {
        QTest::keyClicks(settings.focusWidget(), text);
        QTest::keyClick(settings.focusWidget(), Qt::Key_Tab);
    }
    ClickButton(settings, "btnOK");
}

QString PdfAuthor(const QString& file) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {file});
    if (!info.waitForFinished(30'000))
        return QStringLiteral("<pdfinfo did not finish>");
    return QString::fromUtf8(info.readAllStandardOutput())
        .section(QStringLiteral("Author:"), 1)
        .section(u'\n', 0, 0)
        .trimmed();
}

} // namespace

class TestOutputFirstLetterhead : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        Clock::setFixedNow(QDateTime(QDate(2024, 3, 14), QTime(10, 30)));
    }
    void cleanup() { Clock::clearFixedNow(); }

    void firstInvoiceShowsTheTypedBusiness() {
        NewUserFolders folders;
        TestPlatform test;
        test.prompter.answer(MessageAnswer::Ok); // the first-run message
        test.prompter.answer(MessageAnswer::No); // the first-use question
        test.modal.whenShown(TypeBusinessAndOk);
        const StartUpResult start = StartUp(test, folders.inputs(), folders.instanceName);
        QVERIFY2(start.program, qPrintable(test.prompter.askedTexts().join(u'\n')));
        MainWindow& window = start.program->mainWindow();
        QVERIFY(QFile::exists(folders.path(QStringLiteral("shared/Velloran/header.rtf"))));

        // One invoice line, typed.
        auto* form = window.findChild<InvoiceForm*>();
        QVERIFY(form);
        const auto type = [](QWidget* field, const QString& text) {
            field->setFocus(Qt::OtherFocusReason);
            QTest::keyClicks(field, text);
        };
        type(form->address(0), QStringLiteral("Mara Quill"));
        type(form->line(0).desc, QStringLiteral("Anchor chain"));
        type(form->line(0).qty, QStringLiteral("3"));
        type(form->line(0).price, QStringLiteral("19.99"));
        QCoreApplication::processEvents();
        QVERIFY(!form->total()->text().isEmpty());
        const auto action = [&window](const char* name) {
            auto* found = window.findChild<QAction*>(QLatin1String(name));
            if (!found)
                qWarning("no menu item %s", name);
            return found;
        };

        // Save as PDF: the letterhead of the typed business, its author.
        QTemporaryDir documents;
        const QString pdf = documents.filePath(QStringLiteral("first.pdf"));
        test.prompter.answer(MessageAnswer::No); // save the new invoice now?
        test.pickers.answerSaveFile(pdf);
        action("mnuFileSavePdf")->trigger();
        QTRY_VERIFY(QFile::exists(pdf));
        const QString text = PdfReader::text(pdf);
        for (const char* expected : {"Dover Marine Works", "4 Mill Road", "Dover, DE 19901",
                                     "Phone 302-555-0100", "Mara Quill", "Anchor chain"})
            QVERIFY2(text.contains(QLatin1String(expected)), qPrintable(expected + (u'\n' + text)));
        for (const char* example : {"Harbor", "Springfield", "Your Business Name", "www."})
            QVERIFY2(!text.contains(QLatin1String(example)), qPrintable(example + (u'\n' + text)));
        QCOMPARE(PdfAuthor(pdf), QStringLiteral("Dover Marine Works"));

        // Print and preview show the same letterhead.
        test.prompter.answer(MessageAnswer::No); // save the new invoice now?
        test.printing.acceptNext();
        action("MenuFilePrint")->trigger();
        QCOMPARE(test.printing.jobFiles().size(), 1);
        const QString printed = PdfReader::text(test.printing.jobFiles().first());
        QVERIFY2(printed.contains(QStringLiteral("Dover Marine Works")), qPrintable(printed));
        QVERIFY(!printed.contains(QStringLiteral("Harbor")));
        QString previewed;
        test.prompter.answer(MessageAnswer::No); // save the new invoice now?
        test.modal.whenShown([&previewed](QWidget& preview) {
            previewed = static_cast<PreviewWindow&>(preview).page()->headerText();
            ClickButton(preview, "btnClose");
        });
        action("MenuFilePrintPreview")->trigger();
        QVERIFY2(previewed.startsWith(QStringLiteral("Dover Marine Works\n4 Mill Road\n")),
                 qPrintable(previewed));

        // The user makes a header of their own in the header editor.
        test.modal.whenShown([](QWidget& settings) {
            ClickButton(settings, "btnHeaderEdit");
            ClickButton(settings, "btnOK");
        });
        test.modal.whenShown([](QWidget& shown) {
            auto& editor = static_cast<RTFEditor&>(shown);
            // It opens the letterhead that prints, ready to be changed.
            QVERIFY(
                editor.textArea()->plainText().startsWith(QStringLiteral("Dover Marine Works\n")));
            editor.textArea()->selectAll();
            QTest::keyClicks(editor.textArea(), QStringLiteral("Own Letterhead"));
            QVERIFY(editor.save());
            editor.close();
        });
        test.prompter.answer(MessageAnswer::No); // save the invoice before the settings?
        test.prompter.answer(MessageAnswer::No); // "Save changes?" after the save
        action("mnuFileSettings")->trigger();
        const QString second = documents.filePath(QStringLiteral("second.pdf"));
        test.prompter.answer(MessageAnswer::No); // save the new invoice now?
        test.pickers.answerSaveFile(second);
        action("mnuFileSavePdf")->trigger();
        QTRY_VERIFY(QFile::exists(second));
        const QString own = PdfReader::text(second);
        QVERIFY2(own.contains(QStringLiteral("Own Letterhead")), qPrintable(own));
        QVERIFY(!own.contains(QStringLiteral("4 Mill Road")));
        QVERIFY(!own.contains(QStringLiteral("Harbor")));
        QCOMPARE(PdfAuthor(second), QStringLiteral("Dover Marine Works"));
        QVERIFY2(test.allScriptUsed(), qPrintable(test.unexpected().join(u'\n')));
    }
};

QTEST_MAIN(TestOutputFirstLetterhead)
#include "test_output_first_letterhead.moc"
