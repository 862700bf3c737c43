/*
 * Drives the settings window end to end through a test platform double. Each test gets a fresh
 * context over a temporary data folder, and may write a settings file to act as a later run. It
 * then shows the window modally, with callbacks that act while it is shown and leave with OK,
 * Cancel or Escape. Callbacks queued with whenShown are taken by the modal windows in the order
 * they appear: the settings window first, then any editor opened from it. Prompter answers queued
 * beforehand meet the messages the window asks. Results are read from the context's settings, the
 * files in the data folder and the window's signals.
 */
#include "doubles/test_platform.h"
#include "platform/rtf/rich_text_control.h"
#include "store/business_settings.h"
#include "store/data_folder_lock.h"
#include "store/settings_file.h"
#include "ui/common/app_context.h"
#include "ui/common/twips.h"
#include "ui/settings/rtf_editor.h"
#include "ui/settings/settings_window.h"

#include "support/crlf_lines.h"
#include "support/typing.h"
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <QTest>
#include <QTimer>

namespace {

// The exact first-run text; tests compare it whole, so any change in the window's wording must be
// made here too.
const QString FirstRunMessage = QStringLiteral(
    "Please take a moment to complete a few settings that will tell the program about your "
    "business and the way you want your invoices.  For your convenience, some defaults have "
    "been included if you are unsure or need example data.");

// Returns an empty array when the file cannot be opened, so a missing file shows up as a content
// mismatch in QCOMPARE.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Truncate drops any longer old content. The QVERIFY and QCOMPARE here only return from this
// helper: a failure is recorded, but the caller goes on.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A settings file of a later run: "Tax" and "Shipping", numbering from 1000.
QByteArray ExistingSettingsFile() {
    // Tests index the lines of this file after splitting on '\n': index 17 holds the numbering
    // "1000", and 18 and 19 the two terminology choices "0".
    return CrLfLines({"Acme Tools", "9 Main St",  "Dover",   "DE", "19901",
                      "555-1000",   "555-1001",   "5",       "1",  "Arial",
                      "10",         "header.rtf", "Thanks!", "",   "",
                      "",           " ",          "1000",    "0",  "0"});
}

// The factory letterhead as installed.
QByteArray FactoryLetterhead() {
    // VELLORAN_SOURCE_DATA is a string literal joined to the file name at compile time; an empty
    // array comes back when the file is absent.
    return ReadFile(QStringLiteral(VELLORAN_SOURCE_DATA "header.sav"));
}

// Logs the missing name before returning null, so a renamed control shows in the output ahead of
// the crash or failed check that follows.
template <typename T> T* Child(QWidget& window, const QString& name) {
    T* child = window.findChild<T*>(name);
    if (!child)
        qWarning("no control %s", qPrintable(name));
    return child;
}

QLineEdit* Field(QWidget& window, const char* name) {
    return Child<QLineEdit>(window, QLatin1String(name));
}

// Clicks the centre of the button, whether it is a push button or a radio button.
void Click(QWidget& window, const char* name) {
    QTest::mouseClick(Child<QAbstractButton>(window, QLatin1String(name)), Qt::LeftButton);
}

} // namespace

class TestSettingsWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void windowIsBuiltAsDesigned();
    void controlsCarryTheirCaptions_data();
    void controlsCarryTheirCaptions();
    void controlsFitInsideTheirFramesWithoutOverlap();
    void placedBesideTheMainWindow();

    void firstRunShowsTheExampleBusinessAsHints();
    void firstRunMessageOnShowingAndAfterEachEditor();
    void escapeAtFirstRunWritesTheFirstRunSettings_data();
    void escapeAtFirstRunWritesTheFirstRunSettings();
    void typedBusinessIsStoredAndHeadsTheFactoryLetterhead();

    void okWithVatAndCarriageRelabels();
    void cancelWithGstKeepsWordsAndFile();
    void taxRateChangedThenCancelledIsInEffect();
    void numberingTakesEffectOnlyWithOk_data();
    void numberingTakesEffectOnlyWithOk();
    void fieldsShowTheCurrentSettingsWhenShown();
    void failedWriteIsReportedAndKeepsTheWindowOpen();
    void failedWriteAtFirstRunStillLetsCancelLeave();

    void filteredFieldsRefuseOtherKeys_data();
    void filteredFieldsRefuseOtherKeys();
    void lengthLimitsStopTypingButKeepLongerValues();
    void businessFieldsSelectToTheEndOnFocus();

    void listEditorsOpenAndTheListsReload_data();
    void listEditorsOpenAndTheListsReload();
    void listsAreFilledAtCreation();

    void currencyExampleFollowsTheRegionalSettings();
    void changeCurrencyOpensTheDesktopPanel();
    void changeCurrencyWithoutAPanelSaysWhereToChangeIt();

    void headerIsLoadedAndIsTheProgramsHeader();
    void factoryHeaderFollowsTheBusinessLinesUntilEdited();
    void headerEditOpensTheEditorAndReloadsTheBox();
    void headerHelpOpensTopicEight();

private:
    // The optional main window is what placedBesideTheMainWindow positions against.
    std::unique_ptr<SettingsWindow> makeWindow(QWidget* mainWindow = nullptr) {
        return std::make_unique<SettingsWindow>(*m_context, mainWindow);
    }
    // Joined with '/', the same form the editor titles are compared against.
    QString dataPath(const QString& name) const { return m_dir->path() + u'/' + name; }
    // A later run: the settings file exists and has been read.
    void startFromExistingFile() {
        WriteFile(dataPath(QStringLiteral("SETTINGS.DAT")), ExistingSettingsFile());
        ReadBusinessSettings(DataFolder(m_dir->path()), m_context->settings());
    }
    // One Ok answer per showing of the first-run message.
    void expectFirstRunMessage() { m_platform->prompter.answer(MessageAnswer::Ok); }

    std::unique_ptr<TestPlatform> m_platform;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<AppContext> m_context;
    // PATH as it was before any test; currency tests point PATH at the temporary folder to control
    // which programs can be found.
    QByteArray m_path;
};

void TestSettingsWindow::initTestCase() {
    m_path = qgetenv("PATH");
}

void TestSettingsWindow::init() {
    // A fixed locale keeps the currency example and number formats predictable, for instance
    // "$1,347.95".
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    m_platform = std::make_unique<TestPlatform>();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    const DataFolder folder(m_dir->path());
    m_context = std::make_unique<AppContext>(
        *m_platform, ProgramInfo{QStringLiteral("Velloran"), QStringLiteral("5.0.0"), 5, QString()},
        folder, folder.filePath(QStringLiteral("VLR.INI")), Preferences{true, true});
}

void TestSettingsWindow::cleanup() {
    // PATH is restored first, because a failing QVERIFY2 below returns at once and would skip it.
    qputenv("PATH", m_path);
    QVERIFY2(m_platform->allScriptUsed(), qPrintable(m_platform->unexpected().join('\n')));
    // The context holds *m_platform, so it goes first.
    m_context.reset();
    m_platform.reset();
}

// ---- The window -----------------------------------------------------------

void TestSettingsWindow::windowIsBuiltAsDesigned() {
    startFromExistingFile();
    auto window = makeWindow();
    QCOMPARE(window->objectName(), QStringLiteral("Settings"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Settings"));
    // 11085 by 8580 twips, converted with the window's own Twips, so the check holds at any screen
    // resolution.
    QCOMPARE(window->size(), Twips::of(window.get()).toPixels(11085, 8580));
    QCOMPARE(window->palette().color(QPalette::Window), QColor(224, 224, 224));
    // With no close button or system menu, the window can only be left through OK, Cancel or
    // Escape.
    QVERIFY(!(window->windowFlags() & Qt::WindowCloseButtonHint));
    QVERIFY(!(window->windowFlags() & Qt::WindowSystemMenuHint));
    QCOMPARE(window->font().family(), QStringLiteral("Arial"));
    QCOMPARE(window->font().pointSizeF(), 8.25);
    QCOMPARE(Field(*window, "Company")->font().pointSizeF(), 9.0);
    QCOMPARE(Field(*window, "Text4")->font().pointSizeF(), 9.0);
    QCOMPARE(Field(*window, "txtBeginningInvoiceNbr")->font().pointSizeF(), 8.25);
    // Masking off the vertical bits compares only the horizontal alignment.
    QCOMPARE(Field(*window, "Tax_Rate")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    QCOMPARE(Field(*window, "State")->maxLength(), 2);
    QCOMPARE(Field(*window, "ZipCode")->maxLength(), 10);

    const QStringList frameCaptions = {"Header - for Printed/Faxed Invoices",
                                       "Header - for Copied or E-mailed Invoices",
                                       "Sales Tax",
                                       "Terminology",
                                       "Invoice Numbering",
                                       "Currency",
                                       "Terms of Purchase",
                                       "Default Message (shown at the bottom of invoices)",
                                       "SalesPerson"};
    // Frame captions are labels: the inner loop keeps the last label whose text matches, and that
    // label must be bold and blue.
    for (const QString& caption : frameCaptions) {
        QLabel* found = nullptr;
        for (QLabel* label : window->findChildren<QLabel*>())
            found = label->text() == caption ? label : found;
        QVERIFY2(found, qPrintable(caption));
        QVERIFY(found->font().bold());
        QCOMPARE(found->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    }

    auto* timer = window->findChild<QTimer*>(QStringLiteral("CurrencyRefreshTimer"));
    QVERIFY(timer);
    QCOMPARE(timer->interval(), 1000);
    // The refresh timer exists from construction but only starts when Change is clicked.
    QVERIFY(!timer->isActive());
}

void TestSettingsWindow::controlsCarryTheirCaptions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    // Captions include their '&' mnemonic marks, since button text is compared as stored.
    QTest::newRow("header edit") << "btnHeaderEdit"
                                 << "&Edit";
    QTest::newRow("header help") << "btnHeaderHelp"
                                 << "&Help";
    QTest::newRow("tax shipping yes") << "optTaxShipping_0"
                                      << "Yes";
    QTest::newRow("tax shipping no") << "optTaxShipping_1"
                                     << "No";
    QTest::newRow("tax") << "optTerminologyTax_0"
                         << "Tax";
    QTest::newRow("vat") << "optTerminologyTax_1"
                         << "VAT";
    QTest::newRow("gst") << "optTerminologyTax_2"
                         << "GST";
    QTest::newRow("shipping") << "OptTerminologyShipping_0"
                              << "Shipping";
    QTest::newRow("carriage") << "OptTerminologyShipping_1"
                              << "Carriage";
    QTest::newRow("change currency") << "btnChangeCurrency"
                                     << "Change ...";
    QTest::newRow("terms edit") << "btnTermsofPurchaseEdit"
                                << "E&dit";
    QTest::newRow("salesperson edit") << "btnSalesPersonEdit"
                                      << "Ed&it";
    QTest::newRow("ok") << "btnOK"
                        << "&OK";
    QTest::newRow("cancel") << "btnCancel"
                            << "&Cancel";
}

void TestSettingsWindow::controlsCarryTheirCaptions() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    startFromExistingFile();
    auto window = makeWindow();
    // QAbstractButton covers both the push buttons and the radio buttons of the rows.
    auto* button = Child<QAbstractButton>(*window, name);
    QVERIFY(button);
    QCOMPARE(button->text(), caption);
    // The fields and other named controls are checked on every row, not only the button of that
    // row.
    for (const char* field :
         {"Company", "Address", "City", "State", "ZipCode", "Phone", "Fax", "Tax_Rate",
          "txtBeginningInvoiceNbr", "Text1", "Text2", "Text3", "Text4"})
        QVERIFY2(Field(*window, field), field);
    QVERIFY(Child<QWidget>(*window, QStringLiteral("rtbHeader")));
    QVERIFY(Child<QListWidget>(*window, QStringLiteral("lstTermsofPurchase")));
    QVERIFY(Child<QListWidget>(*window, QStringLiteral("lstSalesPerson")));
    QVERIFY(Child<QLabel>(*window, QStringLiteral("txtCurrency")));
}

// Every control lies inside its frame, and no two controls of one frame
// cover each other.
void TestSettingsWindow::controlsFitInsideTheirFramesWithoutOverlap() {
    // The checks cover the frames on the window and the controls inside each frame. Frames must
    // fit in the window and must not overlap one another.
    startFromExistingFile();
    auto window = makeWindow();
    const QList<QWidget*> all = window->findChildren<QWidget*>();
    // The frames on the window, and the controls in each frame.
    const auto designed = [&window](const QWidget* control) {
        // A control counts if it is named, is not a window of its own, and sits on the window or
        // on one of its direct children. Anything nested deeper is left out.
        const QWidget* parent = control->parentWidget();
        return !control->objectName().isEmpty() && !control->isWindow() && parent &&
               (parent == window.get() || parent->parentWidget() == window.get());
    };
    for (QWidget* control : all) {
        if (!designed(control))
            continue;
        // The parent's rect and the control's geometry are both in the parent's coordinates, so
        // contains() compares like with like.
        const QRect area = control->parentWidget()->rect();
        QVERIFY2(area.contains(control->geometry()), qPrintable(control->objectName()));
        for (QWidget* other : all) {
            // Only siblings are compared. The name test keeps each pair to one check, with the
            // smaller name first.
            if (other == control || !designed(other) ||
                other->parentWidget() != control->parentWidget() ||
                control->objectName() > other->objectName())
                continue;
            QVERIFY2(!control->geometry().intersects(other->geometry()),
                     qPrintable(control->objectName() + " / " + other->objectName()));
        }
    }
}

void TestSettingsWindow::placedBesideTheMainWindow() {
    startFromExistingFile();
    QMainWindow main;
    // The main window is at (100, 80). The settings window must sit 500 twips right of and below
    // it, each axis converted with the main window's Twips.
    main.move(100, 80);
    auto window = makeWindow(&main);
    const Twips twips = Twips::of(&main);
    QCOMPARE(window->pos(), main.pos() + QPoint(twips.toPixelsX(500), twips.toPixelsY(500)));
}

// ---- First run --------------------------------------------------------------

// The business lines start empty and show the example business in grey,
// as does the message line that names its web site: what the user types is
// what is stored and printed.
void TestSettingsWindow::firstRunShowsTheExampleBusinessAsHints() {
    // There is no settings file, so this is the first run and the business settings are empty.
    auto window = makeWindow();
    const BusinessSettings example = ExampleBusinessSettings();
    const QList<std::pair<const char*, QString>> hinted{
        {"Company", example.Company}, {"Address", example.Address},        {"City", example.City},
        {"State", example.State},     {"ZipCode", example.ZipCode},        {"Phone", example.Phone},
        {"Fax", example.Fax},         {"Text4", example.DefaultMessage[3]}};
    for (const auto& [name, hint] : hinted) {
        QVERIFY2(Field(*window, name)->text().isEmpty(), name);
        // Guards against an empty hint making the placeholder comparison pass trivially. Text4 is
        // the fourth message line, DefaultMessage[3].
        QVERIFY2(!hint.isEmpty(), name);
        QCOMPARE(Field(*window, name)->placeholderText(), hint);
    }
    QCOMPARE(m_context->settings().Company, QString());
    QCOMPARE(m_context->settings().DefaultMessage[3], QString());
    // The first run fills in tax rate 5, numbering from 1000 and two message lines as real text,
    // not hints.
    QCOMPARE(Field(*window, "Tax_Rate")->text(), QStringLiteral("5"));
    QCOMPARE(Field(*window, "txtBeginningInvoiceNbr")->text(), QStringLiteral("1000"));
    QCOMPARE(Field(*window, "Text1")->text(), QStringLiteral("Thank you for your business."));
    QCOMPARE(Field(*window, "Text2")->text(), QStringLiteral("Come back soon!"));
    QCOMPARE(Field(*window, "Text3")->text(), QString());
    QVERIFY(Child<QRadioButton>(*window, QStringLiteral("optTaxShipping_1"))->isChecked());
    QVERIFY(Child<QRadioButton>(*window, QStringLiteral("optTerminologyTax_0"))->isChecked());
    QVERIFY(Child<QRadioButton>(*window, QStringLiteral("OptTerminologyShipping_0"))->isChecked());
    // Nothing is written before the window is left.
    QVERIFY(!QFile::exists(dataPath(QStringLiteral("SETTINGS.DAT"))));
}

void TestSettingsWindow::firstRunMessageOnShowingAndAfterEachEditor() {
    // Two Ok answers are queued: one for showing the window and one for coming back from the
    // editor.
    auto window = makeWindow();
    QSignalSpy written(window.get(), &SettingsWindow::settingsWritten);
    expectFirstRunMessage();
    expectFirstRunMessage();
    m_platform->modal.whenShown([this](QWidget& shown) {
        // The message is asked before the callback runs, so one question is already recorded.
        QCOMPARE(m_platform->prompter.asked().size(), 1);
        const AskedQuestion& asked = m_platform->prompter.asked().first();
        QCOMPARE(asked.text, FirstRunMessage);
        QCOMPARE(asked.title, QString());
        QCOMPARE(asked.buttons, MessageButtons::Ok);
        QCOMPARE(asked.icon, MessageIcon::Information);
        QCOMPARE(shown.focusWidget(), Field(shown, "Company"));
        // Focus is moved away first, so the check after the editor proves the window put it back
        // in Company.
        Field(shown, "Text1")->setFocus();
        // The second callback closes this editor; the click returns here once it is closed.
        Click(shown, "btnSalesPersonEdit");
        // Back from the editor: asked again, focus in the business name.
        QCOMPARE(m_platform->prompter.askedTexts(),
                 QStringList({FirstRunMessage, FirstRunMessage}));
        QCOMPARE(shown.focusWidget(), Field(shown, "Company"));
        Click(shown, "btnOK");
    });
    m_platform->modal.whenShown([](QWidget& editor) { editor.close(); });
    window->showModally();
    QVERIFY(!window->isVisible());
    // OK at the first run writes the file and emits settingsWritten once.
    QCOMPARE(written.size(), 1);
    QVERIFY(QFile::exists(dataPath(QStringLiteral("SETTINGS.DAT"))));

    // Once written, the message is not shown again.
    m_platform->modal.whenShown([](QWidget& shown) { Click(shown, "btnCancel"); });
    window->showModally();
    QCOMPARE(m_platform->prompter.asked().size(), 2);
    // The shown list records object names in order; the second showing asked nothing, so the count
    // stays at 2.
    QCOMPARE(m_platform->modal.shown(), QStringList({"Settings", "frmEditor", "Settings"}));
}

void TestSettingsWindow::escapeAtFirstRunWritesTheFirstRunSettings_data() {
    // Escape is tried from a plain field, a filtered field, a list and a button. None of them may
    // beep.
    QTest::addColumn<QString>("focus");
    QTest::newRow("business name") << "Company";
    QTest::newRow("filtered tax rate") << "Tax_Rate";
    QTest::newRow("message line") << "Text2";
    QTest::newRow("terms list") << "lstTermsofPurchase";
    QTest::newRow("ok button") << "btnOK";
}

// At the first run, Escape leaves the window the way OK does: settingsWritten fires once and the
// file is written.
void TestSettingsWindow::escapeAtFirstRunWritesTheFirstRunSettings() {
    QFETCH(QString, focus);
    auto window = makeWindow();
    QSignalSpy written(window.get(), &SettingsWindow::settingsWritten);
    expectFirstRunMessage();
    m_platform->modal.whenShown([&focus](QWidget& shown) {
        QWidget* control = Child<QWidget>(shown, focus);
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Escape);
    });
    window->showModally();
    QVERIFY(!window->isVisible());
    QCOMPARE(written.size(), 1);
    QCOMPARE(m_platform->prompter.beeps(), 0);

    // The example business was a hint only: its lines are not stored.
    QCOMPARE(ReadFile(dataPath(QStringLiteral("SETTINGS.DAT"))),
             CrLfLines({"",
                        "",
                        "",
                        "",
                        "",
                        "",
                        "",
                        "5",
                        "1",
                        "Arial",
                        "10",
                        "header.rtf",
                        "Thank you for your business.",
                        "Come back soon!",
                        "",
                        "",
                        " ",
                        "1000",
                        "0",
                        "0"}));
    QCOMPARE(m_context->settings().BeginningInvoiceNbr(), 1000);
    // Terminology choice 0 gives the word "TAX".
    QCOMPARE(m_context->settings().TaxWord(), QStringLiteral("TAX"));
}

// ---- When settings take effect ---------------------------------------------

// A new user types the business into the first-run window and leaves it
// with OK: the file holds what was typed, and the printed header (still the
// factory letterhead) shows that business, not the example one.
void TestSettingsWindow::typedBusinessIsStoredAndHeadsTheFactoryLetterhead() {
    // header.rtf and header.sav hold the same letterhead, which is what this test treats as the
    // factory letterhead.
    WriteFile(dataPath(QStringLiteral("header.sav")), FactoryLetterhead());
    WriteFile(dataPath(QStringLiteral("header.rtf")), FactoryLetterhead());
    auto window = makeWindow();
    expectFirstRunMessage();
    m_platform->modal.whenShown([](QWidget& shown) {
        // Focus starts in Company at the first run, so the first typing lands there. Each Tab must
        // then reach the next business field in order.
        QTest::keyClicks(shown.focusWidget(), QStringLiteral("Acme Tools"));
        for (const auto& [name, text] : {std::pair{"Address", "4 Mill Road"},
                                         {"City", "Dover"},
                                         {"State", "DE"},
                                         {"ZipCode", "19901"},
                                         {"Phone", "302-555-0100"}}) {
            QTest::keyClick(shown.focusWidget(), Qt::Key_Tab);
            QCOMPARE(shown.focusWidget(), Field(shown, name));
            QTest::keyClicks(shown.focusWidget(), QString::fromLatin1(text));
        }
        Click(shown, "btnOK");
    });
    window->showModally();

    const QByteArray stored = ReadFile(dataPath(QStringLiteral("SETTINGS.DAT")));
    // The stored lines are the typed ones. Fax stays an empty line, followed by the tax rate "5".
    QVERIFY(stored.startsWith("Acme Tools\r\n4 Mill Road\r\nDover\r\nDE\r\n19901\r\n"
                              "302-555-0100\r\n\r\n5\r\n"));
    // "Harbor" belongs to the example business; it appears in neither the file nor the header.
    QVERIFY(!stored.contains("Harbor"));
    const QString header = m_context->header()->plainText();
    // The header is rebuilt from the typed lines: city, state and ZIP on one line as "Dover, DE
    // 19901". With Fax empty, the phone line carries no fax part.
    QCOMPARE(header,
             QStringLiteral("Acme Tools\n4 Mill Road\nDover, DE 19901\nPhone 302-555-0100\n"));
}

void TestSettingsWindow::okWithVatAndCarriageRelabels() {
    startFromExistingFile();
    auto window = makeWindow();
    QSignalSpy written(window.get(), &SettingsWindow::settingsWritten);
    m_platform->modal.whenShown([](QWidget& shown) {
        Click(shown, "optTerminologyTax_1");
        Click(shown, "OptTerminologyShipping_1");
        Click(shown, "btnOK");
    });
    window->showModally();
    QCOMPARE(written.size(), 1);
    QCOMPARE(m_context->settings().TaxWord(), QStringLiteral("VAT"));
    QCOMPARE(m_context->settings().derived.TaxLabel, QStringLiteral("VAT"));
    QCOMPARE(m_context->settings().derived.TaxExemptHeading, QStringLiteral("  VAT Exempt"));
    QCOMPARE(m_context->settings().ShippingWord(), QStringLiteral("Carriage"));
    QCOMPARE(m_context->settings().derived.ShippingLabel, QStringLiteral("+ Carriage"));
    const QList<QByteArray> lines = ReadFile(dataPath(QStringLiteral("SETTINGS.DAT"))).split('\n');
    // split('\n') keeps the '\r' of each CRLF line end, hence "1\r".
    QCOMPARE(lines.at(18), QByteArray("1\r"));
    QCOMPARE(lines.at(19), QByteArray("1\r"));

    // The same choice read at the next start gives "Carriage".
    BusinessSettings nextStart;
    ReadBusinessSettings(DataFolder(m_dir->path()), nextStart);
    QCOMPARE(nextStart.derived.ShippingLabel, QStringLiteral("Carriage"));
}

void TestSettingsWindow::cancelWithGstKeepsWordsAndFile() {
    startFromExistingFile();
    auto window = makeWindow();
    // Cancel leaves TerminologyTax at 2, set by the click. TaxWord and TaxLabel keep their old
    // values, and the file is not rewritten.
    QSignalSpy written(window.get(), &SettingsWindow::settingsWritten);
    m_platform->modal.whenShown([](QWidget& shown) {
        Click(shown, "optTerminologyTax_2");
        Click(shown, "btnCancel");
    });
    window->showModally();
    QCOMPARE(written.size(), 0);
    QCOMPARE(m_context->settings().TerminologyTax, 2);
    QCOMPARE(m_context->settings().TaxWord(), QStringLiteral("TAX"));
    QCOMPARE(m_context->settings().derived.TaxLabel, QStringLiteral("Sales Tax"));
    QCOMPARE(ReadFile(dataPath(QStringLiteral("SETTINGS.DAT"))), ExistingSettingsFile());

    // The choice stays in the window.
    m_platform->modal.whenShown([](QWidget& shown) {
        QVERIFY(Child<QRadioButton>(shown, QStringLiteral("optTerminologyTax_2"))->isChecked());
        Click(shown, "btnCancel");
    });
    window->showModally();
}

// The tax rate, tax on shipping and message lines take effect as they are edited. Cancel does not
// undo them, but the file is left as it was.
void TestSettingsWindow::taxRateChangedThenCancelledIsInEffect() {
    startFromExistingFile();
    auto window = makeWindow();
    m_platform->modal.whenShown([this](QWidget& shown) {
        Retype(Field(shown, "Tax_Rate"), QStringLiteral("7.25"));
        // In effect while typing, before the window is left.
        QCOMPARE(m_context->settings().Tax_Rate, QStringLiteral("7.25"));
        Click(shown, "optTaxShipping_0");
        QVERIFY(m_context->settings().TaxShipping);
        Retype(Field(shown, "Text1"), QStringLiteral("See you"));
        Click(shown, "btnCancel");
    });
    window->showModally();
    QCOMPARE(m_context->settings().Tax_Rate, QStringLiteral("7.25"));
    QVERIFY(m_context->settings().TaxShipping);
    QCOMPARE(m_context->settings().DefaultMessage[0], QStringLiteral("See you"));
    QCOMPARE(ReadFile(dataPath(QStringLiteral("SETTINGS.DAT"))), ExistingSettingsFile());
}

void TestSettingsWindow::numberingTakesEffectOnlyWithOk_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<qint64>("number");
    QTest::addColumn<QByteArray>("fileLine");
    QTest::newRow("ok") << "btnOK" << qint64(2000) << QByteArray("2000\r");
    QTest::newRow("cancel") << "btnCancel" << qint64(1000) << QByteArray("1000\r");
}

void TestSettingsWindow::numberingTakesEffectOnlyWithOk() {
    QFETCH(QString, button);
    QFETCH(qint64, number);
    QFETCH(QByteArray, fileLine);
    startFromExistingFile();
    auto window = makeWindow();
    m_platform->modal.whenShown([&button](QWidget& shown) {
        Retype(Field(shown, "txtBeginningInvoiceNbr"), QStringLiteral("2000"));
        QTest::mouseClick(Child<QPushButton>(shown, button), Qt::LeftButton);
    });
    window->showModally();
    QCOMPARE(m_context->settings().BeginningInvoiceNbrText, QStringLiteral("2000"));
    QCOMPARE(m_context->settings().BeginningInvoiceNbr(), number);
    QCOMPARE(ReadFile(dataPath(QStringLiteral("SETTINGS.DAT"))).split('\n').at(17), fileLine);
}

void TestSettingsWindow::fieldsShowTheCurrentSettingsWhenShown() {
    startFromExistingFile();
    auto window = makeWindow();
    // The main window reads the file again (or something else changed the
    // settings): the next showing shows those values.
    m_context->settings().Company = QStringLiteral("Beta Works");
    m_context->settings().TaxShipping = true;
    m_context->settings().TerminologyTax = 1;
    m_context->settings().TerminologyShipping = 1;
    m_platform->modal.whenShown([](QWidget& shown) {
        QCOMPARE(Field(shown, "Company")->text(), QStringLiteral("Beta Works"));
        QCOMPARE(Field(shown, "City")->text(), QStringLiteral("Dover"));
        QCOMPARE(Field(shown, "Text1")->text(), QStringLiteral("Thanks!"));
        QVERIFY(Child<QRadioButton>(shown, QStringLiteral("optTaxShipping_0"))->isChecked());
        QVERIFY(Child<QRadioButton>(shown, QStringLiteral("optTerminologyTax_1"))->isChecked());
        QVERIFY(
            Child<QRadioButton>(shown, QStringLiteral("OptTerminologyShipping_1"))->isChecked());
        Click(shown, "btnCancel");
    });
    window->showModally();
    QCOMPARE(m_context->settings().Company, QStringLiteral("Beta Works"));
}

void TestSettingsWindow::failedWriteIsReportedAndKeepsTheWindowOpen() {
    startFromExistingFile();
    auto window = makeWindow();
    // A folder in the lock file's place makes the rewrite fail.
    QVERIFY(QDir(m_dir->path()).mkdir(DataFolderLock::FileName));
    // Answers the error message that the failed write asks.
    m_platform->prompter.answer(MessageAnswer::Ok);
    m_platform->modal.whenShown([this](QWidget& shown) {
        Retype(Field(shown, "Company"), QStringLiteral("Gamma Ltd"));
        Click(shown, "btnOK");
        // After the failed OK, the window stays open with one critical message naming
        // SETTINGS.DAT, and the typed name is kept.
        QVERIFY(shown.isVisible());
        QCOMPARE(m_platform->prompter.asked().size(), 1);
        const AskedQuestion& error = m_platform->prompter.asked().first();
        QVERIFY2(error.text.contains(dataPath(QStringLiteral("SETTINGS.DAT"))),
                 qPrintable(error.text));
        QCOMPARE(error.icon, MessageIcon::Critical);
        QCOMPARE(Field(shown, "Company")->text(), QStringLiteral("Gamma Ltd"));
        Click(shown, "btnCancel");
    });
    window->showModally();
    QVERIFY(!window->isVisible());
    // Typing put the name into the settings even though the write failed and the window was
    // cancelled; the file keeps its old content.
    QCOMPARE(m_context->settings().Company, QStringLiteral("Gamma Ltd"));
    QCOMPARE(ReadFile(dataPath(QStringLiteral("SETTINGS.DAT"))), ExistingSettingsFile());
}

void TestSettingsWindow::failedWriteAtFirstRunStillLetsCancelLeave() {
    auto window = makeWindow();
    QVERIFY(QDir(m_dir->path()).mkdir(DataFolderLock::FileName));
    // Two answers are queued: the first-run message, then the write error.
    expectFirstRunMessage();
    m_platform->prompter.answer(MessageAnswer::Ok); // the error
    m_platform->modal.whenShown([](QWidget& shown) { Click(shown, "btnCancel"); });
    // At the first run, Cancel also tries the write. It fails with a critical message as the
    // second question, yet the window still closes and no file exists.
    window->showModally();
    QVERIFY(!window->isVisible());
    QCOMPARE(m_platform->prompter.asked().size(), 2);
    QCOMPARE(m_platform->prompter.asked().at(1).icon, MessageIcon::Critical);
    QVERIFY(!QFile::exists(dataPath(QStringLiteral("SETTINGS.DAT"))));
}

// ---- Typing -----------------------------------------------------------------

void TestSettingsWindow::filteredFieldsRefuseOtherKeys_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("beeps");
    // Both filtered fields get the same rows. The filter works per key, so even "12.5." with two
    // points passes. Each refused key costs one beep: "-3 4" refuses a minus and a blank, which is
    // 2 beeps.
    for (const char* field : {"Tax_Rate", "txtBeginningInvoiceNbr"}) {
        const QByteArray name(field);
        QTest::newRow(name + " digits and points") << field << "12.5."
                                                   << "12.5." << 0;
        QTest::newRow(name + " letter") << field << "1a2"
                                        << "12" << 1;
        QTest::newRow(name + " minus and blank") << field << "-3 4"
                                                 << "34" << 2;
        QTest::newRow(name + " percent") << field << "6%"
                                         << "6" << 1;
    }
}

void TestSettingsWindow::filteredFieldsRefuseOtherKeys() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QFETCH(int, beeps);
    startFromExistingFile();
    auto window = makeWindow();
    m_platform->modal.whenShown([&](QWidget& shown) {
        QLineEdit* edit = Field(shown, field.toLatin1().constData());
        // Retype types the text into the field through the test support.
        Retype(edit, typed);
        QCOMPARE(edit->text(), expected);
        QCOMPARE(m_platform->prompter.beeps(), beeps);
        // Enter is refused too; Backspace and Delete edit.
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(m_platform->prompter.beeps(), beeps + 1);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), expected.chopped(1));
        edit->setCursorPosition(0);
        QTest::keyClick(edit, Qt::Key_Delete);
        QCOMPARE(edit->text(), expected.chopped(1).mid(1));
        QCOMPARE(m_platform->prompter.beeps(), beeps + 1);
        Click(shown, "btnCancel");
    });
    window->showModally();
}

void TestSettingsWindow::lengthLimitsStopTypingButKeepLongerValues() {
    startFromExistingFile();
    // 13 characters, more than the ZIP field's limit of 10, yet shown whole.
    m_context->settings().ZipCode = QStringLiteral("12345-67890-1"); // longer than typing allows
    auto window = makeWindow();
    m_platform->modal.whenShown([this](QWidget& shown) {
        QLineEdit* state = Field(shown, "State");
        // maxLength 2 cuts "NYC" to "NY", and the value stays in the settings after Cancel.
        Retype(state, QStringLiteral("NYC"));
        QCOMPARE(state->text(), QStringLiteral("NY"));
        QLineEdit* zip = Field(shown, "ZipCode");
        QCOMPARE(zip->text(), QStringLiteral("12345-67890-1"));
        zip->setFocus();
        zip->end(false);
        // The field is already past its limit, so an added 9 is refused.
        QTest::keyClick(zip, Qt::Key_9);
        QCOMPARE(zip->text(), QStringLiteral("12345-67890-1"));
        QTest::keyClick(zip, Qt::Key_Backspace);
        QTest::keyClick(zip, Qt::Key_Backspace);
        QTest::keyClick(zip, Qt::Key_Backspace);
        QTest::keyClick(zip, Qt::Key_Backspace);
        // Four Backspaces leave 9 characters. Of "9xy", the 9 brings it to 10 and the limit
        // refuses the rest. The settings follow the text as it changes.
        QCOMPARE(zip->text(), QStringLiteral("12345-678"));
        QTest::keyClicks(zip, QStringLiteral("9xy"));
        QCOMPARE(zip->text(), QStringLiteral("12345-6789"));
        QCOMPARE(m_context->settings().ZipCode, QStringLiteral("12345-6789"));
        Click(shown, "btnCancel");
    });
    window->showModally();
    QCOMPARE(m_context->settings().State, QStringLiteral("NY"));
}

void TestSettingsWindow::businessFieldsSelectToTheEndOnFocus() {
    startFromExistingFile();
    auto window = makeWindow();
    m_platform->modal.whenShown([](QWidget& shown) {
        // Focus handling is checked only once the window is really active.
        shown.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&shown));
        // These fields select from the caret to the end on gaining focus: from 0 the whole text,
        // from 1 all but the first character. Focus is moved to Text1 first, so each setFocus is a
        // real change of focus.
        for (const char* name :
             {"Company", "Address", "City", "State", "ZipCode", "Phone", "Fax", "Tax_Rate"}) {
            QLineEdit* edit = Field(shown, name);
            Field(shown, "Text1")->setFocus();
            edit->setCursorPosition(0);
            edit->setFocus(Qt::OtherFocusReason);
            QCOMPARE(edit->selectedText(), edit->text());
            // From a caret inside the text, the rest of it.
            Field(shown, "Text1")->setFocus();
            edit->setCursorPosition(1);
            edit->setFocus(Qt::OtherFocusReason);
            QCOMPARE(edit->selectedText(), edit->text().mid(1));
        }
        // Text1 and the numbering field select nothing on focus.
        for (const char* name : {"Text1", "txtBeginningInvoiceNbr"}) {
            QLineEdit* edit = Field(shown, name);
            Field(shown, "Company")->setFocus();
            edit->setCursorPosition(0);
            edit->setFocus(Qt::OtherFocusReason);
            QVERIFY2(!edit->hasSelectedText(), name);
        }
        Click(shown, "btnCancel");
    });
    window->showModally();
}

// ---- Lists ------------------------------------------------------------------

void TestSettingsWindow::listEditorsOpenAndTheListsReload_data() {
    QTest::addColumn<QString>("opener");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<QString>("editorFile");
    QTest::addColumn<QString>("dataFile");
    // Each list opens its editor from its button or by a double-click on the list. The editor's
    // file name is lowercase, while the data file checked afterwards is uppercase.
    QTest::newRow("salesperson button") << "btnSalesPersonEdit" << false << "salesperson.dat"
                                        << "SALESPERSON.DAT";
    QTest::newRow("salesperson double-click") << "lstSalesPerson" << true << "salesperson.dat"
                                              << "SALESPERSON.DAT";
    QTest::newRow("terms button") << "btnTermsofPurchaseEdit" << false << "terms.dat"
                                  << "TERMS.DAT";
    QTest::newRow("terms double-click") << "lstTermsofPurchase" << true << "terms.dat"
                                        << "TERMS.DAT";
}

void TestSettingsWindow::listEditorsOpenAndTheListsReload() {
    QFETCH(QString, opener);
    QFETCH(bool, doubleClick);
    QFETCH(QString, editorFile);
    QFETCH(QString, dataFile);
    startFromExistingFile();
    auto window = makeWindow();
    // Both signals are spied on, to prove that only the edited list reloads.
    QSignalSpy terms(window.get(), &SettingsWindow::termsListLoaded);
    QSignalSpy salesPersons(window.get(), &SettingsWindow::salesPersonListLoaded);
    const bool isTerms = dataFile == QStringLiteral("TERMS.DAT");
    QString editorTitle;
    m_platform->modal.whenShown([&](QWidget& shown) {
        if (doubleClick) {
            auto* list = Child<QListWidget>(shown, opener);
            // Double-clicks 3 pixels in from the bottom-right corner of the list's viewport.
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                               list->viewport()->rect().bottomRight() - QPoint(3, 3));
        } else {
            Click(shown, opener.toLatin1().constData());
        }
        Click(shown, "btnCancel");
    });
    // Runs when the editor is shown. It saves a file with an empty line and a blank-only line,
    // then closes the editor.
    m_platform->modal.whenShown([&](QWidget& editor) {
        editorTitle = editor.windowTitle();
        // What the user saved: blank lines to be dropped by the reload.
        WriteFile(dataPath(dataFile), "Zed\r\n\r\n  \r\n\tAmy\r\n");
        editor.close();
    });
    if (isTerms)
        m_platform->prompter.onAsk = [this](const AskedQuestion& asked) {
            if (asked.title == QStringLiteral("Editing the Terms of Purchase"))
                m_platform->prompter.answer(MessageAnswer::Ok);
        };
    window->showModally();

    QCOMPARE(editorTitle, QStringLiteral("Editor - ") + m_dir->path() + u'/' + editorFile);
    // The reload drops lines that are empty or only blanks. Kept lines are not trimmed: the
    // leading tab of "\tAmy" stays.
    const QStringList expected = {QStringLiteral("Zed"), QStringLiteral("\tAmy")};
    QSignalSpy& reloaded = isTerms ? terms : salesPersons;
    QCOMPARE(reloaded.size(), 1);
    QCOMPARE(reloaded.first().first().toStringList(), expected);
    QCOMPARE((isTerms ? salesPersons : terms).size(), 0);
    auto* list = Child<QListWidget>(*window, isTerms ? QStringLiteral("lstTermsofPurchase")
                                                     : QStringLiteral("lstSalesPerson"));
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(1)->text(), QStringLiteral("\tAmy"));
    // The data file is rewritten without the dropped lines, with CRLF line ends.
    QCOMPARE(ReadFile(dataPath(dataFile)), QByteArray("Zed\r\n\tAmy\r\n"));
}

void TestSettingsWindow::listsAreFilledAtCreation() {
    startFromExistingFile();
    auto window = makeWindow();
    auto* terms = Child<QListWidget>(*window, QStringLiteral("lstTermsofPurchase"));
    // Construction fills both lists and creates TERMS.DAT and SALESPERSON.DAT, which the empty
    // folder lacked.
    QCOMPARE(terms->count(), DefaultTerms().size());
    QCOMPARE(terms->item(14)->text(), QStringLiteral("*** QUOTE/ESTIMATE ***"));
    auto* salesPersons = Child<QListWidget>(*window, QStringLiteral("lstSalesPerson"));
    QCOMPARE(salesPersons->count(), 2);
    QVERIFY(QFile::exists(dataPath(QStringLiteral("TERMS.DAT"))));
    QVERIFY(QFile::exists(dataPath(QStringLiteral("SALESPERSON.DAT"))));

    // The main window can run the loaders and hear the entries.
    QSignalSpy loaded(window.get(), &SettingsWindow::salesPersonListLoaded);
    // loadSalesPersonList can be called from outside and emits the entries it loaded.
    window->loadSalesPersonList();
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(loaded.first().first().toStringList(), DefaultSalesPersons());
}

// ---- Currency ---------------------------------------------------------------

void TestSettingsWindow::currencyExampleFollowsTheRegionalSettings() {
    startFromExistingFile();
    auto window = makeWindow();
    auto* example = Child<QLabel>(*window, QStringLiteral("txtCurrency"));
    QCOMPARE(example->text(), QStringLiteral("Example: $1,347.95"));

    // The timer, once on, rewrites the example every second.
    qputenv("PATH", QFile::encodeName(m_dir->path()));
    m_platform->prompter.answer(MessageAnswer::Ok);
    QTest::mouseClick(Child<QPushButton>(*window, QStringLiteral("btnChangeCurrency")),
                      Qt::LeftButton);
    QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
    // The region's symbol and its place, with the separators every amount
    // of the program has: the form the invoice total takes.
    const QString german = QStringLiteral("Example: 1,347.95") + QChar(0xa0) + QChar(0x20ac);
    // The timer fires every 1000 ms, so 3 s allows for a refresh after the locale change. The
    // symbol and its place follow de_DE, but the separators stay "1,347.95".
    QTRY_COMPARE_WITH_TIMEOUT(example->text(), german, 3000);

    // It keeps running across hiding and showing.
    m_platform->modal.whenShown([](QWidget& shown) { Click(shown, "btnCancel"); });
    window->showModally();
    QVERIFY(window->findChild<QTimer*>(QStringLiteral("CurrencyRefreshTimer"))->isActive());
}

void TestSettingsWindow::changeCurrencyOpensTheDesktopPanel() {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    QSKIP("the panel is found by its program name on this system");
#else
    startFromExistingFile();
    auto window = makeWindow();
    // A desktop whose settings program is in the search path.
    const QString program = dataPath(QStringLiteral("gnome-control-center"));
    // An executable script by this name, alone on PATH, stands for the desktop's settings program.
    // The shell double records that it is started with the argument "region" and that no message
    // is asked.
    WriteFile(program, "#!/bin/sh\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner);
    qputenv("PATH", QFile::encodeName(m_dir->path()));
    QTest::mouseClick(Child<QPushButton>(*window, QStringLiteral("btnChangeCurrency")),
                      Qt::LeftButton);
    QCOMPARE(m_platform->shell.startedPrograms().size(), 1);
    QCOMPARE(m_platform->shell.startedPrograms().first().program, program);
    QCOMPARE(m_platform->shell.startedPrograms().first().arguments,
             QStringList{QStringLiteral("region")});
    QVERIFY(m_platform->prompter.asked().isEmpty());
    QVERIFY(window->findChild<QTimer*>(QStringLiteral("CurrencyRefreshTimer"))->isActive());

    // A panel that cannot start: the user is told where to look instead.
    m_platform->shell.startProgramSucceeds = false;
    m_platform->prompter.answer(MessageAnswer::Ok);
    QTest::mouseClick(Child<QPushButton>(*window, QStringLiteral("btnChangeCurrency")),
                      Qt::LeftButton);
    QCOMPARE(m_platform->prompter.asked().size(), 1);
    QVERIFY(window->findChild<QTimer*>(QStringLiteral("CurrencyRefreshTimer"))->isActive());
#endif
}

void TestSettingsWindow::changeCurrencyWithoutAPanelSaysWhereToChangeIt() {
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    QSKIP("this system always has its panel");
#else
    startFromExistingFile();
    auto window = makeWindow();
    // PATH holds only the empty folder, so nothing is started. One information message mentions
    // "regional settings", and the timer still starts.
    qputenv("PATH", QFile::encodeName(m_dir->path()));
    m_platform->prompter.answer(MessageAnswer::Ok);
    QTest::mouseClick(Child<QPushButton>(*window, QStringLiteral("btnChangeCurrency")),
                      Qt::LeftButton);
    QVERIFY(m_platform->shell.startedPrograms().isEmpty());
    QCOMPARE(m_platform->prompter.asked().size(), 1);
    const AskedQuestion& hint = m_platform->prompter.asked().first();
    QVERIFY2(hint.text.contains(QStringLiteral("regional settings")), qPrintable(hint.text));
    QCOMPARE(hint.icon, MessageIcon::Information);
    QVERIFY(window->findChild<QTimer*>(QStringLiteral("CurrencyRefreshTimer"))->isActive());
#endif
}

// ---- Header -----------------------------------------------------------------

void TestSettingsWindow::headerIsLoadedAndIsTheProgramsHeader() {
    startFromExistingFile();
    // A minimal RTF header; its plain text must contain the business name.
    WriteFile(dataPath(QStringLiteral("header.rtf")),
              "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Acme Tools\\par}");
    auto window = makeWindow();
    QVERIFY(window->header().plainText().contains(QStringLiteral("Acme Tools")));
    // Printing and preview take the header from the context.
    QCOMPARE(m_context->header(), &window->header());
    window.reset();
    QCOMPARE(m_context->header(), nullptr);
}

// While header.rtf is the factory letterhead, the box shows (and the
// program prints) a letterhead of the business lines as they are typed;
// once the user has saved a header of their own, that one.
void TestSettingsWindow::factoryHeaderFollowsTheBusinessLinesUntilEdited() {
    startFromExistingFile();
    WriteFile(dataPath(QStringLiteral("header.sav")), FactoryLetterhead());
    WriteFile(dataPath(QStringLiteral("header.rtf")), FactoryLetterhead());
    auto window = makeWindow();
    QCOMPARE(m_context->header(), &window->header());
    QCOMPARE(window->header().plainText(), QStringLiteral("Acme Tools\n9 Main St\nDover, DE 19901\n"
                                                          "Phone 555-1000 \u00b7 Fax 555-1001\n"));
    m_platform->modal.whenShown([&](QWidget& shown) {
        Retype(Field(shown, "Company"), QStringLiteral("Dover Hardware"));
        // Emptying Fax drops the fax part from the phone line as soon as it is typed.
        Retype(Field(shown, "Fax"), QString());
        QCOMPARE(window->header().plainText(),
                 QStringLiteral("Dover Hardware\n9 Main St\nDover, DE 19901\nPhone 555-1000\n"));
        Click(shown, "btnHeaderEdit");
        // Once the editor has saved a header of the user's own, the box shows it and no longer
        // follows the business lines.
        QCOMPARE(window->header().plainText(), QStringLiteral("Own Letterhead"));
        Retype(Field(shown, "Company"), QStringLiteral("Acme Tools"));
        QCOMPARE(window->header().plainText(), QStringLiteral("Own Letterhead"));
        Click(shown, "btnOK");
    });
    // Runs when the editor opened by Edit is shown. It selects all of the text, types "Own
    // Letterhead" over it and saves.
    m_platform->modal.whenShown([&](QWidget& shown) {
        auto& editor = static_cast<RTFEditor&>(shown);
        // The editor opens the letterhead that prints, not the factory file's
        // example business.
        QVERIFY(editor.textArea()->plainText().startsWith(QStringLiteral("Dover Hardware\n")));
        QVERIFY(!editor.textArea()->plainText().contains(QStringLiteral("Harbor Lane")));
        editor.textArea()->selectAll();
        QTest::keyClicks(editor.textArea(), QStringLiteral("Own Letterhead"));
        QVERIFY(editor.save());
        editor.close();
    });
    m_platform->prompter.answer(MessageAnswer::No); // "Save changes?" after the save
    window->showModally();
    QCOMPARE(m_context->header()->plainText(), QStringLiteral("Own Letterhead"));
}

void TestSettingsWindow::headerEditOpensTheEditorAndReloadsTheBox() {
    startFromExistingFile();
    WriteFile(dataPath(QStringLiteral("header.rtf")), "{\\rtf1\\ansi Old Name\\par}");
    auto window = makeWindow();
    QString editorTitle;
    // Edit opens the editor, and the second callback handles it. Cancel runs once the editor has
    // closed.
    m_platform->modal.whenShown([&](QWidget& shown) {
        Click(shown, "btnHeaderEdit");
        Click(shown, "btnCancel");
    });
    m_platform->modal.whenShown([&](QWidget& shown) {
        auto& editor = static_cast<RTFEditor&>(shown);
        editorTitle = editor.windowTitle();
        QCOMPARE(editor.objectName(), QStringLiteral("RTFEditor"));
        QVERIFY(editor.textArea()->plainText().contains(QStringLiteral("Old Name")));
        editor.textArea()->selectAll();
        QTest::keyClicks(editor.textArea(), QStringLiteral("New Name"));
        QVERIFY(editor.save());
        editor.close();
    });
    m_platform->prompter.answer(MessageAnswer::No); // "Save changes?" after the save
    window->showModally();

    // The title names the header file by its full path in the data folder.
    QCOMPARE(editorTitle,
             QStringLiteral("Editor - ") + m_dir->path() + QStringLiteral("/header.rtf"));
    // After the editor closes, the box has reloaded the saved text, and the context still points
    // at the window's header.
    QCOMPARE(window->header().plainText(), QStringLiteral("New Name"));
    QCOMPARE(m_context->header(), &window->header());
    // The editor appears in the shown list under its object name, "RTFEditor".
    QCOMPARE(m_platform->modal.shown(), QStringList({"Settings", "RTFEditor"}));
}

void TestSettingsWindow::headerHelpOpensTopicEight() {
    startFromExistingFile();
    auto window = makeWindow();
    // The window is never shown: clicking Help asks the help double for topic 8 directly.
    QTest::mouseClick(Child<QPushButton>(*window, QStringLiteral("btnHeaderHelp")), Qt::LeftButton);
    QCOMPARE(m_platform->help.topics(), QList<int>{8});
}

QTEST_MAIN(TestSettingsWindow)
#include "test_settings_window.moc"
