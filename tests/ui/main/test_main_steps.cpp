// The steps through which other windows read and change the invoice shown,
// and what the window keeps instead of reading INVOICES.v5 again.
#include "main_window_fixture.h"

#include "base/regional_settings.h"
#include "reports/invoice_query.h"
#include "store/invoice_store.h"
#include "ui/main/invoice_banners.h"
#include "ui/main/invoice_form.h"
#include "ui/main/invoice_line_edit.h"
#include "ui/main/invoice_list_model.h"
#include "ui/main/previous_invoices_panel.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QTest>

namespace {

void AppendToFile(MainWindowFixture& f, const QByteArray& line) {
    QFile file(f.path(QStringLiteral("INVOICES.v5")));
    QVERIFY(file.open(QIODevice::Append));
    file.write(line + "\r\n");
}

} // namespace

class TestMainSteps : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shownRecordAndNumber() {
        MainWindowFixture f;
        f.startWithInvoices({QStringLiteral("Ada"), QStringLiteral("Bo")});
        QCOMPARE(f.window().ShownInvoiceNumber(), QStringLiteral("1003"));
        QVERIFY(f.window().GoToInvoiceNumber(1002));
        QCOMPARE(f.window().ShownInvoiceNumber(), QStringLiteral("1002"));
        const InvoiceRecord shown = f.window().ShownRecord();
        QCOMPARE(shown.Address[0], QStringLiteral("Bo"));
        QCOMPARE(shown.Total, QStringLiteral("1.00"));
        QVERIFY(!f.window().GoToInvoiceNumber(1009));
    }

    // The output commands load each selected invoice in turn without moving
    // the selection.
    void goToInvoiceLoadsAnEntryWithoutMovingTheSelection() {
        MainWindowFixture f;
        f.startWithInvoices({QStringLiteral("Ada"), QStringLiteral("Bo"), QStringLiteral("Cy")});
        QItemSelectionModel* selection = f.list()->selectionModel();
        selection->select(f.list()->model()->index(0, 0), QItemSelectionModel::ClearAndSelect);
        selection->select(f.list()->model()->index(2, 0), QItemSelectionModel::Select);
        QCOMPARE(f.window().SelectedEntries(), (QList<int>{0, 2}));
        for (int row : f.window().SelectedEntries()) {
            f.window().GoToInvoice(row);
            QCOMPARE(f.window().ShownInvoiceNumber(), QString::number(1001 + row));
            QVERIFY(!f.window().IsCreatingNew());
            QVERIFY(!f.window().IsModified());
        }
        QCOMPARE(f.window().SelectedEntries(), (QList<int>{0, 2}));
        // The new invoice that was shown gave its number back.
        QCOMPARE(f.window().LastInvoicePosition(), 3);
    }

    // A report opens an invoice by its number: the list keeps its
    // selection, and a new invoice that was shown gives its number back.
    void loadInvoiceNumberLeavesTheList() {
        MainWindowFixture f;
        f.startWithInvoices({QStringLiteral("Ada"), QStringLiteral("Bo"), QStringLiteral("Cy")});
        QCOMPARE(f.list()->currentIndex().row(), 2);
        QVERIFY(f.window().LoadInvoiceNumber(1001));
        QCOMPARE(f.form().address(0)->text(), QStringLiteral("Ada"));
        QCOMPARE(f.window().ShownInvoiceNumber(), QStringLiteral("1001"));
        QCOMPARE(f.list()->currentIndex().row(), 2);
        QVERIFY(!f.window().IsCreatingNew());
        QCOMPARE(f.window().LastInvoicePosition(), 3);
        QVERIFY(!f.window().LoadInvoiceNumber(1007));
        QCOMPARE(f.window().ShownInvoiceNumber(), QString());
    }

    void saveNewInvoiceAsTheBannerButtonDoes() {
        MainWindowFixture f;
        f.writeSettings();
        f.start();
        TypeInto(f.form().address(0), QStringLiteral("Mara Quill"));
        TypeInto(f.form().line(0).desc, QStringLiteral("Rope"));
        TypeInto(f.form().line(0).qty, QStringLiteral("2"));
        TypeInto(f.form().line(0).price, QStringLiteral("4"));
        QVERIFY(f.window().InvoiceLooksComplete());
        QCOMPARE(f.window().SaveNewInvoice(), SaveOutcome::Saved);
        QVERIFY(f.readFile(QStringLiteral("INVOICES.v5")).contains("\"Mara Quill\""));
        QCOMPARE(f.window().ShownInvoiceNumber(), QStringLiteral("1001"));
        QVERIFY(!f.window().IsCreatingNew());
        QVERIFY(!f.banners().isCreatingNewShown());
    }

    void insertCustomerMarksTheInvoiceModified() {
        MainWindowFixture f;
        f.writeSettings();
        f.start();
        f.window().InsertCustomer({QStringLiteral("Mara Quill"), QStringLiteral("14 Tide Lane"),
                                   QString(), QStringLiteral("Port Ellis")},
                                  QStringLiteral("mara@quill.example"));
        QCOMPARE(f.form().address(0)->text(), QStringLiteral("Mara Quill"));
        QCOMPARE(f.form().address(3)->text(), QStringLiteral("Port Ellis"));
        QCOMPARE(f.form().email()->text(), QStringLiteral("mara@quill.example"));
        QVERIFY(f.window().IsModified());
        QVERIFY(f.banners().isCreateNewSaveShown());
    }

    void focusEmailField() {
        MainWindowFixture f;
        f.writeSettings();
        f.start();
        f.window().FocusEmailField();
        QTRY_COMPARE(QApplication::focusWidget(), f.form().email());
    }

    // A query's result replaces the list and its last entry is opened; the
    // numbering of new invoices stays that of the whole file.
    void narrowedListOpensItsLastEntry() {
        MainWindowFixture f;
        f.startWithInvoices({QStringLiteral("Ada"), QStringLiteral("Bo"), QStringLiteral("Ada")});
        QueryCriteria criteria = DefaultQueryCriteria(RegionalSettings::current());
        criteria.txtCustomerName = QStringLiteral("Bo");
        QueryPassResult result =
            RunQueryPass(QueryMode::History, criteria, ScanSourceOf(f.context().invoices()),
                         RegionalSettings::current());
        QCOMPARE(result.matches, 1);
        f.window().ShowNarrowedList(std::move(result.history));
        QCOMPARE(f.panel().count(), 1);
        QCOMPARE(f.panel().border()->text(), QStringLiteral("Previous Invoices  [1]"));
        QCOMPARE(f.window().ShownInvoiceNumber(), QStringLiteral("1002"));
        QVERIFY(!f.window().IsCreatingNew());
        QTest::keyClick(&f.window(), Qt::Key_Insert, Qt::ControlModifier);
        QCOMPARE(f.window().ShownInvoiceNumber(), QStringLiteral("1004"));
    }

    // The window knows which stored invoice it shows: deleting it needs no
    // look into the file first, and saving edits replaces that invoice.
    void shownInvoiceIsKnownWithoutReadingTheFile() {
        MainWindowFixture f;
        f.startWithInvoices({QStringLiteral("Ada"), QStringLiteral("Bo")});
        QVERIFY(f.window().GoToInvoiceNumber(1001));
        TypeInto(f.form().address(1), QStringLiteral("Quay 4"));
        f.prompter().answer(MessageAnswer::No); // not as a new invoice
        QTest::keyClick(&f.window(), Qt::Key_S, Qt::ControlModifier);
        const QList<QByteArray> lines = f.readFile(QStringLiteral("INVOICES.v5")).split('\n');
        QVERIFY(lines[0].contains("Quay 4"));
        QVERIFY(lines[1].contains("\"Bo\""));
        QCOMPARE(f.window().ShownInvoiceNumber(), QStringLiteral("1001"));
    }

    // Taking one entry out of a long list keeps the listing where it is.
    void deletingOneEntryDoesNotCopyTheList() {
        MainWindowFixture f;
        f.writeSettings();
        QList<QByteArray> lines;
        for (int i = 0; i < 50; ++i)
            lines.append(InvoiceWithTotal(QStringLiteral("Customer %1").arg(i)));
        f.writeInvoices(lines);
        f.start();
        auto* model = qobject_cast<InvoiceListModel*>(f.list()->model());
        QVERIFY(model);
        const char* textBefore = model->listing().entryBytes(0).data();
        QVERIFY(f.window().GoToInvoiceNumber(1011));
        f.prompter().answer(MessageAnswer::Yes);
        f.actions().deleteInvoice->trigger();
        QCOMPARE(model->listing().entryBytes(0).data(), textBefore);
        QCOMPARE(f.panel().count(), 49);
        QCOMPARE(f.panel().rowOfNumber(1011), -1);
        QCOMPARE(f.panel().numberAt(10), qint64(1012));
        QCOMPARE(f.panel().rowOfNumber(1050), 48);
        QCOMPARE(f.window().ShownInvoiceNumber(), QStringLiteral("1012"));
        // A second deletion further up.
        QVERIFY(f.window().GoToInvoiceNumber(1003));
        f.prompter().answer(MessageAnswer::Yes);
        f.actions().deleteInvoice->trigger();
        QCOMPARE(f.panel().count(), 48);
        QCOMPARE(f.panel().numberAt(2), qint64(1004));
        QCOMPARE(f.panel().numberAt(9), qint64(1012));
        QCOMPARE(f.list()->model()->index(9, 0).data().toString().left(4), QStringLiteral("1012"));
        // New invoices still take the position after the file's last line,
        // and the list was not read again for it.
        QTest::keyClick(&f.window(), Qt::Key_Insert, Qt::ControlModifier);
        QCOMPARE(f.window().ShownInvoiceNumber(), QStringLiteral("1051"));
        QCOMPARE(model->listing().entryBytes(0).data(), textBefore);
    }

    // Deleting the only entries leaves the numbering with the file: the next
    // invoice is stored, and shown, after the deleted lines.
    void numberAfterTheLastEntryIsDeletedMatchesTheFile() {
        MainWindowFixture f;
        f.startWithInvoices({QStringLiteral("Ada")});
        QVERIFY(f.window().GoToInvoiceNumber(1001));
        f.prompter().answer(MessageAnswer::Yes);
        f.actions().deleteInvoice->trigger();
        QCOMPARE(f.panel().count(), 0);
        QTest::keyClick(&f.window(), Qt::Key_Insert, Qt::ControlModifier);
        QCOMPARE(f.window().ShownInvoiceNumber(), QStringLiteral("1002"));
        TypeInto(f.form().address(0), QStringLiteral("Bo"));
        TypeInto(f.form().line(0).desc, QStringLiteral("Rope"));
        TypeInto(f.form().line(0).qty, QStringLiteral("1"));
        TypeInto(f.form().line(0).price, QStringLiteral("1"));
        QCOMPARE(f.window().SaveNewInvoice(), SaveOutcome::Saved);
        QCOMPARE(f.window().ShownInvoiceNumber(), QStringLiteral("1002"));
        QCOMPARE(f.context().invoices().ReadInvoice(1002)->Address[0], QStringLiteral("Bo"));
    }

    // Start-up lists the file once; a new invoice started later, after
    // another instance has saved one, is numbered after that one.
    void newInvoiceFollowsInvoicesSavedElsewhere() {
        MainWindowFixture f;
        f.startWithInvoices({QStringLiteral("Ada")});
        QCOMPARE(f.window().ShownInvoiceNumber(), QStringLiteral("1002"));
        AppendToFile(f, InvoiceWithTotal(QStringLiteral("Saved elsewhere")));
        QVERIFY(f.window().GoToInvoiceNumber(1001));
        QTest::keyClick(&f.window(), Qt::Key_Insert, Qt::ControlModifier);
        QCOMPARE(f.window().ShownInvoiceNumber(), QStringLiteral("1003"));
        QCOMPARE(f.panel().count(), 2);
    }
};

QTEST_MAIN(TestMainSteps)
#include "test_main_steps.moc"
