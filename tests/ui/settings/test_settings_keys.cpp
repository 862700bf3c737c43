// Editing keys in the filtered fields of the settings window: the filter
// drops typed characters, never the editing shortcuts.
#include "doubles/test_platform.h"
#include "store/business_settings.h"
#include "store/settings_file.h"
#include "support/crlf_lines.h"
#include "ui/common/app_context.h"
#include "ui/settings/settings_window.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

class TestSettingsKeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each test starts from a fresh fixture. The en_US locale fixes number formats, and a
    // temporary data folder gets a 20-line CRLF SETTINGS.DAT, with tax rate "5" and numbering
    // "1000". An AppContext is built over that folder. Because the file exists and is read here,
    // the window opens as a later run, with no first-run message to answer.
    void init() {
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        m_platform = std::make_unique<TestPlatform>();
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        QFile file(m_dir->filePath(QStringLiteral("SETTINGS.DAT")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(CrLfLines({"Acme Tools", "9 Main St",  "Dover",   "DE", "19901",
                              "555-1000",   "555-1001",   "5",       "1",  "Arial",
                              "10",         "header.rtf", "Thanks!", "",   "",
                              "",           " ",          "1000",    "0",  "0"}));
        // Closing flushes the written lines, so ReadBusinessSettings below sees the whole file.
        file.close();
        const DataFolder folder(m_dir->path());
        m_context = std::make_unique<AppContext>(
            *m_platform,
            ProgramInfo{QStringLiteral("Velloran"), QStringLiteral("5.0.0"), 5, QString()}, folder,
            folder.filePath(QStringLiteral("VLR.INI")), Preferences{true, true});
        // The window shows the values in the context's settings, so they must be read before any
        // test builds a window.
        ReadBusinessSettings(folder, m_context->settings());
    }

    void cleanup() {
        // Fails the test, listing what the platform double reports as unexpected, when its script
        // was not all used, for instance a queued answer or shown-callback that nothing consumed.
        QVERIFY2(m_platform->allScriptUsed(), qPrintable(m_platform->unexpected().join('\n')));
        // The context was built over *m_platform, so it is released before the platform it was
        // given.
        m_context.reset();
        m_platform.reset();
    }

    // Click into the field, select everything with Ctrl+A and type over it.
    void selectAllThenTypeReplacesTheText_data() {
        // Each row names a QLineEdit by object name and gives the text typed over its whole
        // content.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::newRow("numbering start") << "txtBeginningInvoiceNbr"
                                         << "2000";
        QTest::newRow("tax rate") << "Tax_Rate"
                                  << "8.25";
    }
    // After the window closes with OK, the typed value must be the stored one. The numbering is
    // checked through BeginningInvoiceNbr(), the tax rate as the stored text.
    void selectAllThenTypeReplacesTheText() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        runInWindow([&](QWidget& window) {
            QLineEdit* edit = window.findChild<QLineEdit*>(field);
            QVERIFY(edit);
            // The click gives the field focus, so the Ctrl+A and the typing that follow go to it.
            QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(edit, typed);
            QCOMPARE(edit->text(), typed);
            // Ctrl+A and the digits and point all pass the filter, so no key is refused with a
            // beep.
            QCOMPARE(m_platform->prompter.beeps(), 0);
        });
        // runInWindow has pressed OK by now, which is what puts the numbering into effect.
        if (field == u"txtBeginningInvoiceNbr")
            QCOMPARE(m_context->settings().BeginningInvoiceNbr(), 2000);
        else
            QCOMPARE(m_context->settings().Tax_Rate, typed);
    }

    // Copy, cut, paste, undo, Home/End and Shift+arrows; pasted text passes
    // the filter as typed characters would.
    void editingShortcutsWork() {
        // The rate starts as "5". End, then Shift+Home, selects it; typing "7.25" replaces it. Two
        // Shift+Left select "25", Ctrl+C copies it and Ctrl+X cuts it, leaving "7.". Ctrl+Z brings
        // "7.25" back. None of these keys may beep.
        runInWindow([&](QWidget& window) {
            QLineEdit* rate = window.findChild<QLineEdit*>(QStringLiteral("Tax_Rate"));
            rate->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(rate, Qt::Key_End);
            QTest::keyClick(rate, Qt::Key_Home, Qt::ShiftModifier);
            QCOMPARE(rate->selectedText(), QStringLiteral("5"));
            QTest::keyClicks(rate, QStringLiteral("7.25"));
            QTest::keyClick(rate, Qt::Key_Left, Qt::ShiftModifier);
            QTest::keyClick(rate, Qt::Key_Left, Qt::ShiftModifier);
            QTest::keyClick(rate, Qt::Key_C, Qt::ControlModifier);
            QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("25"));
            QTest::keyClick(rate, Qt::Key_X, Qt::ControlModifier);
            QCOMPARE(rate->text(), QStringLiteral("7."));
            QTest::keyClick(rate, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(rate->text(), QStringLiteral("7.25"));
            QCOMPARE(m_platform->prompter.beeps(), 0);

            // The pasted "8 %" is filtered like typing: the blank and the percent sign are
            // dropped, leaving "8". The whole paste costs a single beep, not one per dropped
            // character.
            QApplication::clipboard()->setText(QStringLiteral("8 %"));
            rate->selectAll();
            QTest::keyClick(rate, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(rate->text(), QStringLiteral("8"));
            QCOMPARE(m_platform->prompter.beeps(), 1);
        });
    }

private:
    // The option names Tab visits in one round through the window.
    static QStringList OptionsTabVisits(QWidget& window) {
        // Starting from the focused widget, presses Tab at most 200 times. It stops when focus is
        // lost, leaves the window or returns to the start. Along the way it collects the object
        // names of the radio buttons reached. The cap ends the loop if the focus chain never comes
        // back to the start. The starting widget is itself never listed.
        QWidget* start = QApplication::focusWidget();
        QStringList options;
        for (int i = 0; i < 200; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            if (!now || now == start || !window.isAncestorOf(now))
                break;
            if (qobject_cast<QRadioButton*>(now))
                options.append(now->objectName());
        }
        return options;
    }

    // Shows the window, runs `steps` while it is shown, then presses OK.
    void runInWindow(const std::function<void(QWidget&)>& steps) {
        // showModally blocks until the window closes, so the callback must be registered before
        // it. The callback runs the steps and then presses OK, which ends the modal loop and
        // stores the settings. A failed QVERIFY inside the steps returns only from the steps, so
        // OK is still pressed and the window still closes.
        SettingsWindow window(*m_context, nullptr);
        m_platform->modal.whenShown([&](QWidget& shown) {
            steps(shown);
            QTest::mouseClick(shown.findChild<QPushButton*>(QStringLiteral("btnOK")),
                              Qt::LeftButton);
        });
        window.showModally();
    }

private Q_SLOTS:
    // Each group of options is one Tab stop, on the chosen option; the arrow
    // keys choose within the group.
    void optionGroupsAreOneTabStopEach() {
        // Tab handling depends on the window being active, hence the wait. The first round visits
        // the checked option of each group: "No" for tax on shipping, "Tax" and "Shipping". Down
        // moves both the choice and the focus to VAT. The next round starts at VAT, so it lists
        // the later groups and then wraps around.
        runInWindow([&](QWidget& window) {
            QTRY_VERIFY(window.isActiveWindow());
            QCOMPARE(OptionsTabVisits(window),
                     (QStringList{"optTaxShipping_1", "optTerminologyTax_0",
                                  "OptTerminologyShipping_0"}));
            auto* tax = window.findChild<QRadioButton*>(QStringLiteral("optTerminologyTax_0"));
            tax->setFocus(Qt::TabFocusReason);
            QTest::keyClick(tax, Qt::Key_Down);
            auto* vat = window.findChild<QRadioButton*>(QStringLiteral("optTerminologyTax_1"));
            QVERIFY(vat->isChecked());
            QCOMPARE(QApplication::focusWidget(), vat);
            QCOMPARE(OptionsTabVisits(window),
                     (QStringList{"OptTerminologyShipping_0", "optTaxShipping_1"}));
        });
        // OK stored the arrow key's choice: 1 is VAT.
        QCOMPARE(m_context->settings().TerminologyTax, 1);
    }

private:
    std::unique_ptr<TestPlatform> m_platform;
    // The folder is removed when this is replaced by the next init or destroyed with the test
    // object.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<AppContext> m_context;
};

QTEST_MAIN(TestSettingsKeys)
#include "test_settings_keys.moc"
