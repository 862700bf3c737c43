// The find dialog on its own, driven with keys and clicks: its defaults,
// the key filters of its fields, the date checks of OK, the customer
// keyword, Reset, the calendar buttons and the heading of each mode.
#include "base/clock.h"
#include "doubles/test_platform.h"
#include "ui/reports/find_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// Built once and shared, so the dialog and DefaultQueryCriteria are given the same en_US settings;
// the dates in the fields are therefore month/day/year.
const RegionalSettings& unitedStates() {
    static const RegionalSettings regional{QLocale(QStringLiteral("en_US"))};
    return regional;
}

QLineEdit* field(QWidget& dialog, const QString& name) {
    return dialog.findChild<QLineEdit*>(name);
}

// Focus comes first so the keys reach the field. The text is cleared by select-all and Backspace,
// and the new text is typed key by key, so the field's key filter sees each character, which
// setText would bypass.
void retype(QLineEdit* edit, const QString& text) {
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// FieldNames and Defaults match by index; fieldTexts and resetRestoresEveryDefault rely on that
// pairing.
const QStringList FieldNames = {"Beginning_Date", "Ending_Date",    "Beginning_Invoice",
                                "Ending_Invoice", "txtSalesperson", "txtCustomerName"};
// "3/14/2024" is the fixed today that init sets, and "999999999" is the default highest invoice
// number.
const QStringList Defaults = {"01/01/2000", "3/14/2024", "1", "999999999", "ANYONE", "ANYTHING"};

} // namespace

class TestFindDialog : public QObject {
    Q_OBJECT

    std::unique_ptr<TestPlatform> m_test;
    // The dialog is built on m_test's platform, so cleanup destroys the dialog before the
    // platform.
    std::unique_ptr<FindDialog> m_dialog;

    QStringList fieldTexts() const {
        QStringList texts;
        for (const QString& name : FieldNames)
            texts.append(field(*m_dialog, name)->text());
        return texts;
    }

private Q_SLOTS:
    void init() {
        // The clock is fixed before the dialog is built, so the default ending date is always
        // 3/14/2024.
        Clock::setFixedNow(QDateTime(QDate(2024, 3, 14), QTime(10, 30)));
        m_test = std::make_unique<TestPlatform>();
        m_dialog =
            std::make_unique<FindDialog>(m_test->platform(), unitedStates(), nullptr, nullptr);
        m_dialog->show();
        // Focus changes and key clicks need a window that is really shown, so the test waits until
        // it is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    }
    void cleanup() {
        m_dialog.reset();
        // Checked after the dialog is gone, so calls made during its teardown count as well; any
        // call the double did not expect fails the test, and the message lists every such call.
        QVERIFY2(m_test->unexpected().isEmpty(), qPrintable(m_test->unexpected().join(u'\n')));
        m_test.reset();
        Clock::clearFixedNow();
    }

    void startsWithTheDefaults() {
        QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Find Invoices"));
        QCOMPARE(fieldTexts(), Defaults);
        QVERIFY(m_dialog->findChild<QRadioButton*>("optPaidStatus_0")->isChecked());
        // The criteria read from the untouched fields must equal the defaults built from the same
        // regional settings.
        QCOMPARE(m_dialog->criteria(), DefaultQueryCriteria(unitedStates()));
    }

    void headingAndPictureOfTheMode_data() {
        QTest::addColumn<bool>("journal");
        QTest::addColumn<QString>("heading");
        QTest::newRow("history") << false << "Find All Invoices Where ...";
        QTest::newRow("sales journal") << true << "Include All Invoices Where ...";
    }
    void headingAndPictureOfTheMode() {
        QFETCH(bool, journal);
        QFETCH(QString, heading);
        m_dialog->setMode(journal ? QueryMode::SalesJournal : QueryMode::History);
        QCOMPARE(m_dialog->findChild<QLabel*>("lblWhere")->text(), heading);
        auto* find = m_dialog->findChild<QLabel*>("imgFind");
        auto* sales = m_dialog->findChild<QLabel*>("imgSalesJournal");
        // isVisible is true only while the dialog itself is shown, which init ensures, so these
        // checks test the mode's picture and not the window.
        QCOMPARE(find->isVisible(), !journal);
        QCOMPARE(sales->isVisible(), journal);
    }

    void keyFilters_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        // The beep count is one per dropped character: "1a2b" drops two letters for 2 beeps. In
        // "12/31/20241" the eleventh character is cut by the length limit with no beep.
        QTest::addColumn<int>("beeps");
        QTest::newRow("letters dropped from a number") << "Beginning_Invoice"
                                                       << "1a2b"
                                                       << "12" << 2;
        QTest::newRow("slash dropped from a number") << "Ending_Invoice"
                                                     << "5/6"
                                                     << "56" << 1;
        QTest::newRow("slash and minus in a date") << "Beginning_Date"
                                                   << "2/3-24x"
                                                   << "2/3-24" << 1;
        QTest::newRow("date of at most 10") << "Ending_Date"
                                            << "12/31/20241"
                                            << "12/31/2024" << 0;
        QTest::newRow("salesperson takes anything") << "txtSalesperson"
                                                    << "Bo b!"
                                                    << "Bo b!" << 0;
        QTest::newRow("customer takes anything") << "txtCustomerName"
                                                 << "a&b/c"
                                                 << "a&b/c" << 0;
    }
    void keyFilters() {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QFETCH(int, beeps);
        // The Backspace inside retype must not beep, because the expected counts cover only the
        // typed characters.
        retype(field(*m_dialog, name), typed);
        QCOMPARE(field(*m_dialog, name)->text(), expected);
        QCOMPARE(m_test->prompter.beeps(), beeps);
    }

    void wholeTextSelectedOnFocus() {
        QLineEdit* customer = field(*m_dialog, "txtCustomerName");
        field(*m_dialog, "txtSalesperson")->setFocus();
        // Reaching the customer field by Tab selects its whole text, so typing "acme" replaces
        // "ANYTHING" instead of adding to it.
        QTest::keyClick(m_dialog->focusWidget(), Qt::Key_Tab);
        QCOMPARE(m_dialog->focusWidget(), customer);
        QCOMPARE(customer->selectedText(), QStringLiteral("ANYTHING"));
        QTest::keyClicks(customer, QStringLiteral("acme"));
        QCOMPARE(customer->text(), QStringLiteral("acme"));
    }

    // The paid status is one Tab stop, on the chosen option, both ways;
    // the arrows choose.
    void paidStatusIsOneTabStop_data() {
        QTest::addColumn<QString>("chosen");
        QTest::newRow("both") << "optPaidStatus_0";
        QTest::newRow("paid") << "optPaidStatus_1";
        QTest::newRow("not paid") << "optPaidStatus_2";
    }
    void paidStatusIsOneTabStop() {
        QFETCH(QString, chosen);
        // A click both chooses the option and makes it the group's only Tab stop, whichever of the
        // three it is.
        QTest::mouseClick(m_dialog->findChild<QRadioButton*>(chosen), Qt::LeftButton);
        field(*m_dialog, "txtCustomerName")->setFocus();
        QTest::keyClick(m_dialog->focusWidget(), Qt::Key_Tab);
        QCOMPARE(m_dialog->focusWidget()->objectName(), chosen);
        QTest::keyClick(m_dialog->focusWidget(), Qt::Key_Tab);
        QCOMPARE(m_dialog->focusWidget()->objectName(), QStringLiteral("btnOk"));
        QTest::keyClick(m_dialog->focusWidget(), Qt::Key_Backtab);
        QCOMPARE(m_dialog->focusWidget()->objectName(), chosen);
        QTest::keyClick(m_dialog->focusWidget(), Qt::Key_Backtab);
        QCOMPARE(m_dialog->focusWidget()->objectName(), QStringLiteral("txtCustomerName"));
    }

    void arrowsChooseThePaidStatus_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("expected");
        // Starting from the default Both, one Left gives Paid, two give NotPaid, and Left then
        // Right returns to Both.
        QTest::newRow("left") << QList<int>{Qt::Key_Left} << int(PaidStatus::Paid);
        QTest::newRow("left twice")
            << QList<int>{Qt::Key_Left, Qt::Key_Left} << int(PaidStatus::NotPaid);
        QTest::newRow("left, right")
            << QList<int>{Qt::Key_Left, Qt::Key_Right} << int(PaidStatus::Both);
    }
    void arrowsChooseThePaidStatus() {
        QFETCH(QList<int>, keys);
        QFETCH(int, expected);
        field(*m_dialog, "txtCustomerName")->setFocus();
        QTest::keyClick(m_dialog->focusWidget(), Qt::Key_Tab);
        for (int key : keys)
            QTest::keyClick(m_dialog->focusWidget(), Qt::Key(key));
        QCOMPARE(int(m_dialog->criteria().optPaidStatus), expected);
        // The arrows move the focus together with the choice, so the focused button is the checked
        // one.
        QVERIFY(qobject_cast<QRadioButton*>(m_dialog->focusWidget())->isChecked());
        // Tab leaves the group from the option just chosen.
        QTest::keyClick(m_dialog->focusWidget(), Qt::Key_Tab);
        QCOMPARE(m_dialog->focusWidget()->objectName(), QStringLiteral("btnOk"));
    }

    void okChecksTheDates_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("which"); // empty: accepted
        QTest::newRow("both dates") << "1/1/2024"
                                    << "3/1/2024"
                                    << "";
        QTest::newRow("from is no date") << "13/45/2000"
                                         << "3/1/2024"
                                         << "From Date";
        QTest::newRow("from is empty") << ""
                                       << "3/1/2024"
                                       << "From Date";
        QTest::newRow("to is no date") << "1/1/2024"
                                       << "2/30/2024"
                                       << "To Date";
        // Both dates are wrong, yet only one message appears, naming From Date, because the From
        // field is checked first.
        QTest::newRow("both wrong: from first") << "99"
                                                << "x"
                                                << "From Date";
    }
    void okChecksTheDates() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, which);
        retype(field(*m_dialog, "Beginning_Date"), from);
        retype(field(*m_dialog, "Ending_Date"), to);
        QLineEdit* customer = field(*m_dialog, "txtCustomerName");
        customer->setFocus();
        // An answer is queued only when a message is expected, so that the modal box is closed.
        // Accepted rows then leave the prompter with no question asked.
        if (!which.isEmpty())
            m_test->prompter.answer(MessageAnswer::Ok);
        // Return in a text field acts as OK and runs the date checks.
        QTest::keyClick(customer, Qt::Key_Return);
        if (which.isEmpty()) {
            QVERIFY(!m_dialog->isVisible());
            QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
            QVERIFY(m_test->prompter.asked().isEmpty());
            return;
        }
        QVERIFY(m_dialog->isVisible());
        QCOMPARE(m_test->prompter.asked().size(), 1);
        const AskedQuestion& asked = m_test->prompter.asked().first();
        QCOMPARE(asked.text, QStringLiteral("Invalid '") + which +
                                 QStringLiteral("' Entered.  You may wish to select the \"...\" "
                                                "button (next to the date field) to use the "
                                                "pop-up calendar."));
        QCOMPARE(asked.title, QStringLiteral("Invalid Date"));
        QCOMPARE(asked.icon, MessageIcon::Critical);
        // After the message, focus returns to the field that failed, so the user can correct it at
        // once.
        QCOMPARE(m_dialog->focusWidget(),
                 field(*m_dialog, which == u"From Date" ? "Beginning_Date" : "Ending_Date"));
    }

    void emptyCustomerMeansAnything() {
        // Two spaces count as empty. On OK the customer field is filled back with "ANYTHING",
        // while an empty salesperson stays empty in the criteria and does not become "ANYONE".
        retype(field(*m_dialog, "txtCustomerName"), QStringLiteral("  "));
        retype(field(*m_dialog, "txtSalesperson"), QString());
        QTest::mouseClick(m_dialog->findChild<QPushButton*>("btnOk"), Qt::LeftButton);
        QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
        QCOMPARE(field(*m_dialog, "txtCustomerName")->text(), QStringLiteral("ANYTHING"));
        QCOMPARE(m_dialog->criteria().txtSalesperson, QString());
    }

    void escapeAndCancelKeepTheFields_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Esc") << true;
        QTest::newRow("Cancel") << false;
    }
    void escapeAndCancelKeepTheFields() {
        QFETCH(bool, escape);
        retype(field(*m_dialog, "txtCustomerName"), QStringLiteral("acme"));
        if (escape)
            QTest::keyClick(field(*m_dialog, "txtCustomerName"), Qt::Key_Escape);
        else
            QTest::mouseClick(m_dialog->findChild<QPushButton*>("btnCancel"), Qt::LeftButton);
        QVERIFY(!m_dialog->isVisible());
        QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
        // Rejecting the dialog does not throw away what was typed; the criteria still read the
        // fields.
        QCOMPARE(m_dialog->criteria().txtCustomerName, QStringLiteral("acme"));
    }

    void resetRestoresEveryDefault() {
        // These match FieldNames by index. The lowercase "anyone" differs from the default
        // "ANYONE" only in case, so Reset must restore the exact text.
        const QStringList changed = {"2/2/2022", "3/3/2023", "5", "9", "anyone", "x"};
        for (qsizetype i = 0; i < FieldNames.size(); ++i)
            retype(field(*m_dialog, FieldNames[i]), changed[i]);
        QTest::mouseClick(m_dialog->findChild<QRadioButton*>("optPaidStatus_2"), Qt::LeftButton);
        QCOMPARE(m_dialog->criteria().optPaidStatus, PaidStatus::NotPaid);
        QCOMPARE(fieldTexts(), changed);
        QTest::mouseClick(m_dialog->findChild<QPushButton*>("btnReset"), Qt::LeftButton);
        // Reset only refills the fields; the dialog stays open.
        QVERIFY(m_dialog->isVisible());
        QCOMPARE(fieldTexts(), Defaults);
        QCOMPARE(m_dialog->criteria(), DefaultQueryCriteria(unitedStates()));
    }

    // The "..." buttons hand the field's date to the calendar, take back
    // what it gives and move on to the next field.
    void calendarButtons_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("expected");
        QTest::newRow("from") << "btnDateFrom"
                              << "Beginning_Date"
                              << "Ending_Date"
                              << "1/1/2023";
        QTest::newRow("to") << "btnDateTo"
                            << "Ending_Date"
                            << "Beginning_Invoice"
                            << "3/14/2023";
    }
    void calendarButtons() {
        QFETCH(QString, button);
        QFETCH(QString, name);
        QFETCH(QString, next);
        QFETCH(QString, expected);
        // Captured by reference, since the handler runs inside the mouseClick below while these
        // locals are still alive. Only the year is changed, so the field's month and day carry
        // through: 01/01/2000 becomes 1/1/2023 and 3/14/2024 becomes 3/14/2023.
        m_test->modal.whenShown([&](QWidget& calendar) {
            calendar.findChild<QScrollBar*>("hsbYear")->setValue(2023);
            QTest::mouseClick(calendar.findChild<QPushButton*>("OK"), Qt::LeftButton);
        });
        QTest::mouseClick(m_dialog->findChild<QToolButton*>(button), Qt::LeftButton);
        // Exactly one modal window, the calendar, is shown per click.
        QCOMPARE(m_test->modal.shown(), QStringList{"frmCalendar"});
        QCOMPARE(field(*m_dialog, name)->text(), expected);
        QCOMPARE(m_dialog->focusWidget(), field(*m_dialog, next));
    }
};

// QTEST_MAIN creates the application and runs each private slot as a test. init and cleanup wrap
// every test function and every data row, so each row gets a new dialog and a new clock.
QTEST_MAIN(TestFindDialog)
#include "test_find_dialog.moc"
