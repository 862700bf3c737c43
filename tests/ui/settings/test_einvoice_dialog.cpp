// The "E-Invoice Settings" dialog, opened from the settings window: the
// entries of EINVOICE.INI typed with the keyboard, checked as typed (codes
// from the standard's lists, the IBAN's check digits), OK refused while an
// entry is wrong, the region's country and currency proposed, Cancel and
// Esc writing nothing.
#include "doubles/test_platform.h"
#include "store/einvoice_settings_file.h"
#include "store/settings_file.h"
#include "support/typing.h"
#include "ui/common/app_context.h"
#include "ui/settings/einvoice_dialog.h"
#include "ui/settings/settings_window.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A missing field is logged by name before the null pointer reaches the caller.
QLineEdit* Field(QWidget& window, const QString& name) {
    auto* field = window.findChild<QLineEdit*>(name);
    if (!field)
        qWarning("no field %s", qPrintable(name));
    return field;
}

// A field's problem label is named after the field plus "Problem", so txtIban becomes
// txtIbanProblem.
QLabel* Problem(QWidget& window, const QString& field) {
    return window.findChild<QLabel*>(field + QStringLiteral("Problem"));
}

QPushButton* Button(QWidget& window, const QString& name) {
    return window.findChild<QPushButton*>(name);
}

} // namespace

class TestEInvoiceDialog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void openedFromTheSettingsWindowAndSavedWithOk();
    void entriesAreCheckedAsTyped_data();
    void entriesAreCheckedAsTyped();
    void regionProposesCountryAndCurrency();
    void storedValuesAreShownNotTheProposals();
    void cancelAndEscapeWriteNothing_data();
    void cancelAndEscapeWriteNothing();
    void everyFieldHasANameAndFitsSmallScreens();
    void helpOpensTheEInvoicesTopic();

private:
    // Tests check whether this file exists to tell whether the dialog wrote anything.
    QString iniPath() const { return m_folder.filePath(EInvoiceSettingsFileName); }

    // These are rebuilt in init() for each test, so scripted modal handlers and recorded help
    // topics do not carry over between tests.
    std::unique_ptr<TestPlatform> m_platform;
    std::unique_ptr<QTemporaryDir> m_dir;
    DataFolder m_folder;
};

void TestEInvoiceDialog::init() {
    // With the German locale the dialog proposes DE and EUR unless a test sets another default.
    // cleanup() restores en_US.
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    m_platform = std::make_unique<TestPlatform>();
    m_dir = std::make_unique<QTemporaryDir>();
    m_folder = DataFolder(m_dir->path());
    // A later run: the business settings exist.
    BusinessSettings business = ExampleBusinessSettings();
    QVERIFY(WriteBusinessSettings(m_folder, business));
}

void TestEInvoiceDialog::cleanup() {
    // Every scripted platform step must have been used. Otherwise the failure message lists the
    // unexpected calls, one per line.
    QVERIFY2(m_platform->allScriptUsed(), qPrintable(m_platform->unexpected().join(u'\n')));
    m_platform.reset();
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
}

void TestEInvoiceDialog::openedFromTheSettingsWindowAndSavedWithOk() {
    AppContext context(
        *m_platform, ProgramInfo{QStringLiteral("Velloran"), QStringLiteral("5.0.0"), 5, {}},
        m_folder, m_folder.filePath(QStringLiteral("VLR.INI")), Preferences{true, true});
    // Loads the business settings that init() wrote into the context, so the settings window
    // starts from them.
    ReadBusinessSettings(m_folder, context.settings());
    SettingsWindow settings(context, nullptr);
    settings.show();
    // The handler runs when the platform shows the dialog modally, inside the click on
    // btnEInvoice. Its typing and checks therefore happen while the dialog is open.
    m_platform->modal.whenShown([](QWidget& dialog) {
        QCOMPARE(dialog.objectName(), QStringLiteral("EInvoiceSettings"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("E-Invoice Settings"));
        // Alt+V reaches the VAT identifier.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), Field(dialog, QStringLiteral("txtVatId")));
        // The identifier is typed in small letters and expected back in capitals.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("de 123 456 789"));
        Retype(Field(dialog, QStringLiteral("txtIban")),
               QStringLiteral("de89 3704 0044 0532 0130 00"));
        Retype(Field(dialog, QStringLiteral("txtBic")), QStringLiteral("COBADEFFXXX"));
        Retype(Field(dialog, QStringLiteral("txtAccountName")),
               QStringLiteral("Harbor Lane Supply Co."));
        Retype(Field(dialog, QStringLiteral("txtEmail")), QStringLiteral("billing@harbor.example"));
        // The unit is typed in small letters and expected to be stored as HUR.
        Retype(Field(dialog, QStringLiteral("txtUnit")), QStringLiteral("hur"));
        // The status reads complete only once the typed entries are all accepted.
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lblStatus"))->text(),
                 QStringLiteral("Complete: e-invoices can be written."));
        // OK closes the dialog and writes EINVOICE.INI, which the checks after the click read
        // back.
        QTest::mouseClick(Button(dialog, QStringLiteral("btnOK")), Qt::LeftButton);
    });
    QTest::mouseClick(Button(settings, QStringLiteral("btnEInvoice")), Qt::LeftButton);
    // Exactly one modal window was shown, and it was this dialog.
    QCOMPARE(m_platform->modal.shown(), QStringList{QStringLiteral("EInvoiceSettings")});
    const EInvoiceSettings stored = ReadEInvoiceSettings(m_folder);
    QCOMPARE(stored.VatId, QStringLiteral("DE 123 456 789"));
    QCOMPARE(stored.Iban, QStringLiteral("DE89 3704 0044 0532 0130 00"));
    // Country and currency were never typed. They come from the de_DE locale set in init().
    QCOMPARE(stored.Country, QStringLiteral("DE")); // proposed from the region
    QCOMPARE(stored.Currency, QStringLiteral("EUR"));
    QCOMPARE(stored.Unit, QStringLiteral("HUR"));
    // An untouched buyer's country stays empty and gets no proposal.
    QCOMPARE(stored.BuyerCountry, QString());
    QCOMPARE(stored.AccountName, QStringLiteral("Harbor Lane Supply Co."));
}

void TestEInvoiceDialog::entriesAreCheckedAsTyped_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("problem"); // the problem shown holds it; empty: none
    // This IBAN differs from the valid German one typed earlier only in its last digit, so only
    // the check digits can reject it.
    QTest::newRow("IBAN with a wrong digit") << "txtIban"
                                             << "DE89370400440532013001"
                                             << "check digits do not match";
    // Groups separated by spaces are accepted.
    QTest::newRow("IBAN right") << "txtIban"
                                << "GB82 WEST 1234 5698 7654 32"
                                << "";
    QTest::newRow("unknown country") << "txtCountry"
                                     << "QQ"
                                     << "not a country code";
    QTest::newRow("country in small letters is raised") << "txtCountry"
                                                        << "fr"
                                                        << "";
    QTest::newRow("unknown currency") << "txtCurrency"
                                      << "EUX"
                                      << "not a currency code";
    QTest::newRow("VAT identifier without country") << "txtVatId"
                                                    << "123456789"
                                                    << "must begin with the two-letter code";
    QTest::newRow("BIC too short") << "txtBic"
                                   << "COBADE"
                                   << "8 or 11";
    QTest::newRow("unit not a code") << "txtUnit"
                                     << "PCS"
                                     << "not a unit code";
    QTest::newRow("buyer's country") << "txtBuyerCountry"
                                     << "XX"
                                     << "not a country code";
    QTest::newRow("e-mail address") << "txtEmail"
                                    << "billing at shop"
                                    << "not a valid e-mail";
}

void TestEInvoiceDialog::entriesAreCheckedAsTyped() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, problem);
    EInvoiceDialog dialog(*m_platform, m_folder);
    dialog.show();
    // The typed text goes into the named field, and the checks below read that field's own problem
    // label.
    Retype(Field(dialog, field), typed);
    QLabel* shown = Problem(dialog, field);
    QVERIFY(shown);
    // The label must be visible, relative to the dialog, only when a problem is expected.
    QCOMPARE(shown->isVisibleTo(&dialog), !problem.isEmpty());
    // An empty expected problem is contained in any text, so this check only bites on rows that
    // expect a problem.
    QVERIFY2(shown->text().contains(problem), qPrintable(shown->text()));
    // The problem text is mirrored into the field's accessible description, so it is exposed
    // together with the field.
    QCOMPARE(Field(dialog, field)->accessibleDescription(), shown->text());
    // OK stays disabled while the entry is wrong.
    QCOMPARE(Button(dialog, QStringLiteral("btnOK"))->isEnabled(), problem.isEmpty());
    if (problem.isEmpty())
        QCOMPARE(Field(dialog, field)->text(), typed.toUpper());
}

void TestEInvoiceDialog::regionProposesCountryAndCurrency() {
    // The Swiss locale overrides the German one from init(), so the proposals must become CH and
    // CHF. The dialog is built but never shown or accepted.
    QLocale::setDefault(QLocale(QStringLiteral("fr_CH")));
    EInvoiceDialog dialog(*m_platform, m_folder);
    QCOMPARE(Field(dialog, QStringLiteral("txtCountry"))->text(), QStringLiteral("CH"));
    QCOMPARE(Field(dialog, QStringLiteral("txtCurrency"))->text(), QStringLiteral("CHF"));
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lblCountryName"))->text(),
             QStringLiteral("Switzerland"));
    // Nothing is written until OK.
    QVERIFY(!QFile::exists(iniPath()));
    // No VAT identifier has been entered yet, so the status opens by naming what is missing.
    QVERIFY2(dialog.findChild<QLabel*>(QStringLiteral("lblStatus"))
                 ->text()
                 .startsWith(QStringLiteral("Not complete yet: Neither a VAT identifier")),
             qPrintable(dialog.findChild<QLabel*>(QStringLiteral("lblStatus"))->text()));
}

void TestEInvoiceDialog::storedValuesAreShownNotTheProposals() {
    // These values differ from the de_DE proposals, so an exact match proves the file wins over
    // the region.
    EInvoiceSettings stored;
    stored.Country = QStringLiteral("AT");
    stored.Currency = QStringLiteral("USD");
    stored.TaxNumber = QStringLiteral("12 345/6789");
    QVERIFY(WriteEInvoiceSettings(m_folder, stored));
    EInvoiceDialog dialog(*m_platform, m_folder);
    // settings() must equal the stored struct field for field, including the fields left blank.
    QCOMPARE(dialog.settings(), stored);
    // A tax number without a VAT identifier is enough for the status to read complete.
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lblStatus"))->text(),
             QStringLiteral("Complete: e-invoices can be written."));
}

void TestEInvoiceDialog::cancelAndEscapeWriteNothing_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancel") << false;
    QTest::newRow("Esc") << true;
}

void TestEInvoiceDialog::cancelAndEscapeWriteNothing() {
    QFETCH(bool, escape);
    // The handler types a valid VAT identifier and then leaves, either by Esc in the field or by
    // Cancel.
    m_platform->modal.whenShown([escape](QWidget& dialog) {
        Retype(Field(dialog, QStringLiteral("txtVatId")), QStringLiteral("DE123456789"));
        if (escape)
            QTest::keyClick(Field(dialog, QStringLiteral("txtVatId")), Qt::Key_Escape);
        else
            QTest::mouseClick(Button(dialog, QStringLiteral("btnCancel")), Qt::LeftButton);
    });
    // edit() shows the dialog modally through the platform and returns once it closes. The ini
    // file must still be absent.
    EInvoiceDialog::edit(*m_platform, m_folder, nullptr);
    QVERIFY(!QFile::exists(iniPath()));
}

void TestEInvoiceDialog::everyFieldHasANameAndFitsSmallScreens() {
    EInvoiceDialog dialog(*m_platform, m_folder);
    dialog.show();
    const QList<QLineEdit*> fields = dialog.findChildren<QLineEdit*>();
    // The dialog must hold exactly ten line edits, so adding or removing a field changes this
    // count.
    QCOMPARE(fields.size(), 10);
    for (QLineEdit* field : fields) {
        QVERIFY2(!field->accessibleName().isEmpty(), qPrintable(field->objectName()));
        bool labelled = false;
        // Each field must be the buddy of some label, which is what ties the field to that label's
        // access key.
        for (QLabel* label : dialog.findChildren<QLabel*>())
            labelled = labelled || label->buddy() == field;
        QVERIFY2(labelled, qPrintable(field->objectName()));
    }
    // 1366x768 at 100 % and 1920x1080 at 150 % (1280x720), less a taskbar.
    const QSize size = dialog.sizeHint().expandedTo(dialog.minimumSizeHint());
    // 680 is the 720 lines of the smaller screen less 40 for the taskbar.
    QVERIFY2(size.width() <= 1280 && size.height() <= 680,
             qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
    // Under a dark palette the problems stay readable: they are drawn in the
    // palette's own text colour, in bold.
    Retype(Field(dialog, QStringLiteral("txtIban")), QStringLiteral("DE00"));
    QLabel* problem = Problem(dialog, QStringLiteral("txtIban"));
    QVERIFY(problem->font().bold());
    // Shown whole: the dialog grows for the lines the problem wraps into.
    QTRY_VERIFY2(problem->height() >= problem->heightForWidth(problem->width()),
                 qPrintable(QStringLiteral("%1 < %2")
                                .arg(problem->height())
                                .arg(problem->heightForWidth(problem->width()))));
    // The role is WindowText, not a fixed colour, so the text follows the palette.
    QCOMPARE(problem->foregroundRole(), QPalette::WindowText);
}

void TestEInvoiceDialog::helpOpensTheEInvoicesTopic() {
    EInvoiceDialog dialog(*m_platform, m_folder);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // Alt+H is the Help button's access key.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::AltModifier);
    // An access key clicks its button a moment later.
    QTRY_COMPARE(m_platform->help.topics(), QList<int>{HelpTopic::EInvoices});
    // Opening help leaves the dialog open.
    QVERIFY(dialog.isVisible());
}

// QTEST_MAIN supplies main() with an application object, and the moc include is needed because the
// Q_OBJECT class lives in this .cpp.
QTEST_MAIN(TestEInvoiceDialog)
#include "test_einvoice_dialog.moc"
