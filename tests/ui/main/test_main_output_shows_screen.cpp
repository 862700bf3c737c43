// Every output produces the invoice on screen, whatever ran before it. The
// commands that offer to save the invoice shown (settings, find, sales
// journal, export) and then end without replacing it leave it as it was, a
// half-typed new invoice included: still new, under its number, with its
// banner, and print, preview, PDF, e-mail, e-mail with PDF and copy all
// produce it. A command that does replace it shows the invoice the outputs
// then produce, also when that is not the list's selected entry.
#include "main_window_fixture.h"

#include "doubles/pdf_reader.h"
#include "output_fixtures.h"
#include "store/invoice_store.h"
#include "ui/main/invoice_banners.h"
#include "ui/main/invoice_form.h"
#include "ui/main/invoice_line_edit.h"
#include "ui/main/invoice_output_commands.h"
#include "ui/main/preview_window.h"
#include "ui/main/previous_invoices_panel.h"
#include "ui/main/printed_page_view.h"
#include "ui/reports/find_dialog.h"
#include "ui/reports/report_fixture.h"
#include "ui/reports/sales_journal_window.h"
#include "ui/settings/settings_window.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>

namespace {

// The stored invoices 1001 to 1003 and their customers.
const QStringList Customers = {QStringLiteral("Adalind"), QStringLiteral("Bosworth"),
                               QStringLiteral("Cyrilla")};
// What the user types into the new invoice 1004: one item line and an
// address to e-mail it to, no customer yet (it does not look complete).
const QString TypedItem = QStringLiteral("Lantern oil");

// The commands run before the output.
enum class Before {
    SettingsEscape,     // "Se&ttings", left with Esc
    FindCancelled,      // the find dialog cancelled
    FindWithoutMatch,   // a search that finds nothing, then cancelled
    JournalClosed,      // the sales journal shown and closed
    ExportAll,          // every invoice exported
    JournalOpens1002,   // an invoice opened from the sales journal
    FindOpensTheLatest, // a search that opens the last invoice found
};

enum class Output { Print, Preview, Pdf, Email, EmailPdf, Copy };

// A stand-in xdg-email: records its arguments, one a line, then "--".
const char XdgEmail[] = R"(#!/bin/sh
for argument in "$@"; do printf '%s\n' "$argument" >> "$XDG_EMAIL_LOG"; done
printf -- '--\n' >> "$XDG_EMAIL_LOG"
exit 0
)";

void StartWithThreeInvoices(MainWindowFixture& f) {
    f.writeSettings();
    QList<QByteArray> lines;
    for (const QString& name : Customers)
        lines.append(
            EncodeInvoiceLine(CompleteInvoice(name, QStringLiteral("orders@example.com"))));
    f.writeInvoices(lines);
    f.start();
}

void TypeHalfAnInvoice(MainWindowFixture& f) {
    InvoiceForm& form = f.form();
    TypeInto(form.line(0).desc, TypedItem);
    TypeInto(form.line(0).qty, QStringLiteral("2"));
    TypeInto(form.line(0).price, QStringLiteral("7"));
    TypeInto(form.email(), QStringLiteral("dee@example.com"));
    QVERIFY(f.window().IsCreatingNew());
    QVERIFY(f.window().IsModified());
    QVERIFY(!f.window().InvoiceLooksComplete());
}

void LeaveFind(MainWindowFixture& f, bool ok, const QString& customer = {}) {
    WhenFindShown(
        f,
        [customer](FindDialog& dialog) {
            if (!customer.isEmpty())
                Retype(Criterion(dialog, "txtCustomerName"), customer);
        },
        ok);
}

void WhenJournalShown(MainWindowFixture& f, std::function<void(SalesJournalWindow&)> act) {
    f.test().modal.whenShown([act = std::move(act)](QWidget& window) {
        auto* journal = qobject_cast<SalesJournalWindow*>(&window);
        QVERIFY(journal);
        act(*journal);
    });
}

void Run(MainWindowFixture& f, Before before, const QTemporaryDir& files) {
    const MainActions a = f.actions();
    switch (before) {
    case Before::SettingsEscape:
        f.test().modal.whenShown([](QWidget& settings) {
            QTest::keyClick(settings.focusWidget() ? settings.focusWidget() : &settings,
                            Qt::Key_Escape);
        });
        a.settings->trigger();
        QCOMPARE(f.settingsShown(), 1);
        break;
    case Before::FindCancelled:
        LeaveFind(f, false);
        a.findInvoice->trigger();
        break;
    case Before::FindWithoutMatch:
        LeaveFind(f, true, QStringLiteral("Nobody"));
        f.prompter().answer(MessageAnswer::Ok); // "No invoices found matching ..."
        LeaveFind(f, false);
        a.findInvoice->trigger();
        QCOMPARE(f.panel().count(), 0);
        break;
    case Before::JournalClosed:
        LeaveFind(f, true);
        WhenJournalShown(f, [](SalesJournalWindow& journal) {
            QTest::keyClick(journal.list(), Qt::Key_Escape);
        });
        a.salesJournal->trigger();
        break;
    case Before::ExportAll:
        f.test().pickers.answerSaveFile(files.filePath(QStringLiteral("all.csv")));
        f.prompter().answer(MessageAnswer::Ok); // "3 invoices were exported."
        a.exportAll->trigger();
        QVERIFY(QFile::exists(files.filePath(QStringLiteral("all.csv"))));
        break;
    case Before::JournalOpens1002:
        LeaveFind(f, true);
        WhenJournalShown(f, [](SalesJournalWindow& journal) {
            QListView* list = journal.list();
            const QRect rect = list->visualRect(list->model()->index(1, 0));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
        });
        a.salesJournal->trigger();
        break;
    case Before::FindOpensTheLatest:
        LeaveFind(f, true);
        a.findInvoice->trigger();
        break;
    }
}

// The main window active again, as after any window closed over it (the
// offscreen platform leaves a hidden dialog the active window).
void BackToTheMainWindow(MainWindowFixture& f) {
    QWidget* window = &f.window();
    window->activateWindow();
    if (!QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }))
        qWarning("main window not active");
}

// Runs the output as the user does and returns what it produced as text:
// the printed or previewed page, the PDF, the message's subject and body,
// or the clipboard. `incomplete`: the invoice shown does not look complete,
// and the output asks whether to go on (Yes).
QString Produce(MainWindowFixture& f, Output output, bool incomplete, const QTemporaryDir& files,
                const QString& xdgEmailLog) {
    const bool asksWhenIncomplete = output != Output::Preview || !f.window().IsCreatingNew();
    if (incomplete && asksWhenIncomplete)
        f.prompter().answer(MessageAnswer::Yes);
    QWidget* window = &f.window();
    BackToTheMainWindow(f);
    switch (output) {
    case Output::Print:
        f.test().printing.acceptNext();
        QTest::keyClick(window, Qt::Key_P, Qt::ControlModifier);
        return f.test().printing.jobFiles().isEmpty()
                   ? QString()
                   : PdfReader::text(f.test().printing.jobFiles().first());
    case Output::Preview: {
        QString shown;
        f.test().modal.whenShown([&shown](QWidget& preview) {
            auto& page = *static_cast<PreviewWindow&>(preview).page();
            shown = page.headerText() + page.invoiceText();
            ClickButton(preview, "btnClose");
        });
        QTest::keyClick(window, Qt::Key_W, Qt::ControlModifier);
        return shown;
    }
    case Output::Pdf: {
        const QString file = files.filePath(QStringLiteral("invoice.pdf"));
        f.test().pickers.answerSaveFile(file);
        f.actions().savePdf->trigger();
        return QFile::exists(file) ? PdfReader::text(file) : QString();
    }
    case Output::Email: {
        f.test().modal.whenShown([](QWidget& hint) { ClickButton(hint, "btnCloseWindow"); });
        QTest::keyClick(window, Qt::Key_E, Qt::ControlModifier);
        const QList<QUrl> messages = f.test().shell.mailtoAddresses();
        if (messages.isEmpty())
            return {};
        const QUrlQuery query(messages.first());
        return query.queryItemValue(QStringLiteral("Subject"), QUrl::FullyDecoded) + u'\n' +
               query.queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded);
    }
    case Output::EmailPdf: {
        f.actions().emailPdf->trigger();
        Q_UNUSED(xdgEmailLog);
        const auto& mails = f.test().shell.mails();
        if (mails.size() != 1)
            return {};
        const QString attachment = mails.first().attachment;
        const QString text = mails.first().subject + u'\n' + PdfReader::text(attachment);
        // The PDF stays for the e-mail program; the test's copy goes.
        QDir(QFileInfo(attachment).absolutePath()).removeRecursively();
        return text;
    }
    case Output::Copy:
        QTest::keyClick(window, Qt::Key_I, Qt::ControlModifier);
        return f.test().clipboard.text();
    }
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Before)
Q_DECLARE_METATYPE(Output)

class TestMainOutputShowsScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        const QString script = m_bin.filePath(QStringLiteral("xdg-email"));
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(XdgEmail);
        file.close();
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        qputenv("PATH", m_bin.path().toLocal8Bit() + ':' + qgetenv("PATH"));
    }

    // A half-typed new invoice, then a command that offers to save it, then
    // an output: the screen, the banner and the output agree on the invoice.
    void outputAfterACommandProducesTheInvoiceShown_data() {
        QTest::addColumn<Before>("before");
        QTest::addColumn<Output>("output");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("content");
        const struct {
            const char* name;
            Before before;
            const char* number;
            QString content;
        } befores[] = {
            {"settings, Esc", Before::SettingsEscape, "1004", TypedItem},
            {"find cancelled", Before::FindCancelled, "1004", TypedItem},
            {"find without a match", Before::FindWithoutMatch, "1004", TypedItem},
            {"sales journal closed", Before::JournalClosed, "1004", TypedItem},
            {"export all", Before::ExportAll, "1004", TypedItem},
            {"journal opens 1002", Before::JournalOpens1002, "1002", Customers[1]},
            {"find opens the latest", Before::FindOpensTheLatest, "1003", Customers[2]},
        };
        const struct {
            const char* name;
            Output output;
        } outputs[] = {
            {"print", Output::Print},  {"preview", Output::Preview},     {"PDF", Output::Pdf},
            {"e-mail", Output::Email}, {"e-mail PDF", Output::EmailPdf}, {"copy", Output::Copy}};
        for (const auto& before : befores)
            for (const auto& output : outputs)
                QTest::addRow("%s, %s", before.name, output.name)
                    << before.before << output.output << QString::fromLatin1(before.number)
                    << before.content;
    }
    void outputAfterACommandProducesTheInvoiceShown() {
        QFETCH(Before, before);
        QFETCH(Output, output);
        QFETCH(QString, number);
        QFETCH(QString, content);
        MainWindowFixture f;
        StartWithThreeInvoices(f);
        QTemporaryDir files;
        f.window().outputCommands().setDocumentsFolder(files.path());
        const QString log = files.filePath(QStringLiteral("xdg-email.log"));
        qputenv("XDG_EMAIL_LOG", log.toLocal8Bit());
        TypeHalfAnInvoice(f);
        Run(f, before, files);

        // The screen and its banner.
        const bool typed = content == TypedItem;
        QCOMPARE(f.form().invoiceNumberText(), number);
        QCOMPARE(f.window().IsCreatingNew(), typed);
        QCOMPARE(f.banners().isCreatingNewShown(), typed);
        QVERIFY(!typed || f.banners().isCreateNewSaveShown());
        QVERIFY(!f.banners().isModifiedShown());
        if (typed) {
            QVERIFY(f.window().IsModified());
            QCOMPARE(f.form().line(0).desc->text(), TypedItem);
        } else {
            QCOMPARE(f.form().address(0)->text(), content);
        }

        // The output holds that invoice and no other.
        const QString produced = Produce(f, output, typed, files, log);
        QVERIFY2(produced.contains(number), qPrintable(produced));
        QVERIFY2(produced.contains(content), qPrintable(produced));
        for (const QString& customer : Customers)
            if (customer != content)
                QVERIFY2(!produced.contains(customer), qPrintable(customer));
        // And the screen still shows it.
        QCOMPARE(f.form().invoiceNumberText(), number);
        QCOMPARE(f.window().IsCreatingNew(), typed);
        QVERIFY2(f.test().allScriptUsed(), qPrintable(f.test().unexpected().join(u'\n')));
    }

    // Edits the user chose not to save stay on screen, banner and all,
    // while the command that asked does not replace the invoice: a copy
    // takes them, as shown. An output of the stored invoice then shows the
    // stored invoice before it prints it, without asking again.
    void declinedEditsStayShownUntilAnOutputShowsTheStoredInvoice() {
        MainWindowFixture f;
        StartWithThreeInvoices(f);
        QVERIFY(f.window().GoToInvoiceNumber(1002));
        Retype(f.form().address(1), QStringLiteral("Quay 4"));
        f.prompter().answer(MessageAnswer::No); // Save invoice now?
        LeaveFind(f, false);
        f.actions().findInvoice->trigger();
        QCOMPARE(f.prompter().askedTexts(), QStringList{"Save invoice now?"});
        QCOMPARE(f.form().address(1)->text(), QStringLiteral("Quay 4"));
        QVERIFY(f.window().IsModified());
        QVERIFY(f.banners().isModifiedShown());

        BackToTheMainWindow(f);
        QTest::keyClick(&f.window(), Qt::Key_I, Qt::ControlModifier);
        QVERIFY(f.test().clipboard.text().contains(QStringLiteral("\r\nQuay 4\r\n")));

        f.test().printing.acceptNext();
        QTest::keyClick(&f.window(), Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(f.prompter().asked().size(), 1);
        const QString printed = PdfReader::text(f.test().printing.jobFiles().value(0));
        QVERIFY2(printed.contains(Customers[1]), qPrintable(printed));
        QVERIFY(printed.contains(QStringLiteral("1002")));
        QVERIFY(!printed.contains(QStringLiteral("Quay 4")));
        QCOMPARE(f.form().address(1)->text(), QStringLiteral("12 Sample Road"));
        QVERIFY(!f.window().IsModified());
        QVERIFY(!f.banners().isModifiedShown());
        QVERIFY2(f.test().allScriptUsed(), qPrintable(f.test().unexpected().join(u'\n')));
    }

    // A new numbering keeps what was typed into the new invoice; it takes
    // its number in the new numbering and is stored under it.
    void typedNewInvoiceIsKeptThroughARenumbering() {
        MainWindowFixture f;
        StartWithThreeInvoices(f);
        TypeHalfAnInvoice(f);
        f.whenSettingsShown([](SettingsWindow& settings) {
            Retype(settings.findChild<QLineEdit*>(QStringLiteral("txtBeginningInvoiceNbr")),
                   QStringLiteral("2000"));
        });
        f.actions().settings->trigger();
        QCOMPARE(f.form().invoiceNumberText(), QStringLiteral("2004"));
        QCOMPARE(f.form().line(0).desc->text(), TypedItem);
        QVERIFY(f.window().IsCreatingNew());
        QVERIFY(f.window().IsModified());
        QVERIFY(f.banners().isCreateNewSaveShown());
        QCOMPARE(f.panel().numberAt(2), qint64(2003));

        f.prompter().answer(MessageAnswer::Yes); // Incomplete Invoice: save anyway
        BackToTheMainWindow(f);
        QTest::keyClick(&f.window(), Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!f.window().IsCreatingNew());
        QCOMPARE(f.form().invoiceNumberText(), QStringLiteral("2004"));
        QCOMPARE(f.context().invoices().ReadInvoice(2004)->Lines[0].Desc, TypedItem);
        QVERIFY2(f.test().allScriptUsed(), qPrintable(f.test().unexpected().join(u'\n')));
    }

private:
    QTemporaryDir m_bin;
};

QTEST_MAIN(TestMainOutputShowsScreen)
#include "test_main_output_shows_screen.moc"
