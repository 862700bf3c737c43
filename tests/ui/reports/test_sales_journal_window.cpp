// The sales journal in the real main window: Ctrl+J, the entries with
// their count and sums, opening a listed invoice, and printing the journal
// paginated to a PDF that is read back.
#include "report_fixture.h"

#include "doubles/pdf_reader.h"
#include "ui/common/twips.h"
#include "ui/main/previous_invoices_panel.h"
#include "ui/reports/find_dialog.h"
#include "ui/reports/journal_list_model.h"
#include "ui/reports/sales_journal_window.h"

#include <QFile>
#include <QLabel>
#include <QListView>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Subtotal, tax, shipping and total are stored exactly as given, so untidy amounts such as "20" or
// "1,000.005" reach the journal unchanged.
StoredInvoice Sold(const QString& name, const QString& subtotal, const QString& tax,
                   const QString& shipping, const QString& total) {
    StoredInvoice invoice = Invoice(name);
    invoice.subtotal2 = subtotal;
    invoice.tax = tax;
    invoice.shipping = shipping;
    invoice.total = total;
    return invoice;
}

// 1001 Ada, 1002 DELETED, 1003 Bo (no shipping), 1004 Cy.
QList<QByteArray> ThreeSales() {
    // Worked sums for the three listed sales: subtotal 100.00 + 20 + 1,000.005 = 1,120.005, shown
    // as $1,120.01. Tax is 7.50 + 1.5 + 75.00 = 84.00, shipping is 10.00 + 0.00 = 10.00 (the empty
    // one adds nothing), and total is 117.50 + 21.50 + 1,075.01 = 1,214.01.
    return {Sold("Ada", "100.00", "7.50", "10.00", "117.50").line(), DeletedLine(),
            Sold("Bo", "20", "1.5", "", "21.50").line(),
            Sold("Cy", "1,000.005", "75.00", "0.00", "1,075.01").line()};
}

// Every sale is identical at 11.75, so a journal of n entries totals 11.75 × n. Customers are
// numbered from 1.
QList<QByteArray> ManySales(int count) {
    QList<QByteArray> lines;
    for (int i = 0; i < count; ++i)
        lines.append(
            Sold(QStringLiteral("Customer %1").arg(i + 1), "10.00", "0.75", "1.00", "11.75")
                .line());
    return lines;
}

// Ctrl+J with the default criteria; `act` runs on the journal window, which
// it must close.
void WhenJournalShown(MainWindowFixture& f, std::function<void(SalesJournalWindow&)> act) {
    // The find dialog is accepted with its default criteria. The journal handler is queued after
    // it, so the two modals are served in order.
    WhenFindShown(f);
    f.test().modal.whenShown([act = std::move(act)](QWidget& window) {
        auto* journal = qobject_cast<SalesJournalWindow*>(&window);
        // Fails if the second modal is not a journal window.
        QVERIFY(journal);
        act(*journal);
    });
}

QString LabelText(QWidget& window, const char* name) {
    return window.findChild<QLabel*>(QLatin1String(name))->text();
}

// A single click first selects the row, then the double click at the same point opens it.
void DoubleClickRow(SalesJournalWindow& journal, int row) {
    QListView* list = journal.list();
    const QRect rect = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

int EntryLines(const QString& page) {
    // Counts lines that begin, after optional spaces, with a four-digit number starting with 1 and
    // the date 03/14/2024. That date is the one every Sold invoice shows in the expected journal
    // entries.
    static const QRegularExpression entry(QStringLiteral("^\\s*1\\d{3}\\s+03/14/2024\\s"),
                                          QRegularExpression::MultilineOption);
    int count = 0;
    // One count per line that matches.
    for (auto it = entry.globalMatch(page); it.hasNext(); it.next())
        ++count;
    return count;
}

} // namespace

class TestSalesJournalWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listsEntriesCountAndSums() {
        MainWindowFixture f;
        StartWith(f, ThreeSales());
        QString heading;
        WhenFindShown(f, [&](FindDialog& dialog) {
            // The find dialog's heading is read while it is shown, before the journal appears.
            heading = dialog.findChild<QLabel*>(QStringLiteral("lblWhere"))->text();
        });
        QStringList entries;
        QStringList labels;
        f.test().modal.whenShown([&](QWidget& window) {
            auto& journal = static_cast<SalesJournalWindow&>(window);
            QCOMPARE(journal.windowTitle(), QStringLiteral("Sales Journal"));
            QAbstractItemModel* model = journal.list()->model();
            for (int row = 0; row < model->rowCount(); ++row)
                entries.append(
                    model->index(row, 0).data(JournalListModel::EntryTextRole).toString());
            for (const char* name : {"lblHeader", "lblTotalEntries", "lblSubTotal", "lblTax",
                                     "lblShipping", "lblTotal"})
                labels.append(LabelText(journal, name));
            ClickButton(journal, "btnOk");
        });
        QTest::keyClick(f.list(), Qt::Key_J, Qt::ControlModifier);
        QCOMPARE(heading, QStringLiteral("Include All Invoices Where ..."));
        // The customer name is padded to 35 characters ("Ada" plus 32 spaces, "Bo" plus 33).
        // Amounts are right-aligned, with 1,000.005 rounded to 1,000.01 and "20" shown as 20.00.
        // Bo's empty shipping leaves that column blank.
        QCOMPARE(entries, (QStringList{"1001\t03/14/2024   Ada" + QString(32, u' ') + "    100.00" +
                                           "      7.50     10.00        117.50",
                                       "1003\t03/14/2024   Bo" + QString(33, u' ') + "     20.00" +
                                           "      1.50         21.50",
                                       "1004\t03/14/2024   Cy" + QString(33, u' ') + "  1,000.01" +
                                           "     75.00      0.00      1,075.01"}));
        // The sums are the ones worked out at ThreeSales: $1,120.01, $84.00, $10.00 and $1,214.01.
        QCOMPARE(labels,
                 (QStringList{"INV #      DATE           CUSTOMER NAME" + QString(32, u' ') +
                                  "SUBTOTAL    TAX      SHIPPING        TOTAL",
                              "Total Entries: 3", "$1,120.01", "$84.00", "$10.00", "$1,214.01"}));
        // The main list is left as it was, still showing the three undeleted invoices.
        QCOMPARE(f.panel().border()->text(), QStringLiteral("Previous Invoices  [3]"));
        QVERIFY(f.test().allScriptUsed());
    }

    // The sums stand right-aligned at their designed places while they fit
    // there; sums of millions and more move aside instead of running into
    // each other, and every text stays whole inside the window.
    void sumsNeverOverlap_data() {
        QTest::addColumn<QList<QByteArray>>("lines");
        QTest::addColumn<bool>("atDesignedPlaces");
        QTest::addColumn<bool>("countBesideSums");
        // Hundreds fit, so the sums stay right-aligned at their designed places with the count on
        // the same row.
        QTest::newRow("hundreds") << ThreeSales() << true << true;
        QTest::newRow("millions") << QList<QByteArray>{Sold("Big", "3,410,231.48", "255,767.36",
                                                            "4,120.00", "3,670,118.84")
                                                           .line()}
                                  << false << true;
        const QString huge = QStringLiteral("9,999,999,999,999.99");
        QTest::newRow("trillions")
            << QList<QByteArray>{Sold("Huge", huge, huge, huge, "29,999,999,999,999.97").line()}
            << false << true;
        // The largest sums there can be (near 922 trillion) leave the count
        // the row below.
        const QByteArray vastSale = Sold("Vast", huge, huge, huge, huge).line();
        // 92 sales of about 10 trillion each add up to about 920 trillion, which is enough to push
        // the count onto its own row.
        QTest::newRow("largest sums") << QList<QByteArray>(92, vastSale) << false << false;
    }
    void sumsNeverOverlap() {
        QFETCH(QList<QByteArray>, lines);
        QFETCH(bool, atDesignedPlaces);
        QFETCH(bool, countBesideSums);
        MainWindowFixture f;
        StartWith(f, lines);
        QList<QWidget*> parts;
        QRect window;
        QList<int> designedRights;
        WhenJournalShown(f, [&](SalesJournalWindow& journal) {
            window = journal.rect();
            for (const char* name :
                 {"lblTotalEntries", "lblSubTotal", "lblTax", "lblShipping", "lblTotal"}) {
                auto* label = journal.findChild<QLabel*>(QLatin1String(name));
                // Each label must be at least as wide as its text needs, so no text is clipped.
                QVERIFY2(label->width() >= label->sizeHint().width(), name);
                parts.append(label);
            }
            for (const char* name : {"btnOk", "btnPrint", "btnExport"})
                parts.append(journal.findChild<QWidget*>(QLatin1String(name)));
            const Twips twips = Twips::of(&journal);
            // The four sums are designed to start at these left edges in twips, each 800 twips
            // wide. Their right edges are converted to pixels for this window.
            for (int left : {6360, 7440, 8280, 9720})
                designedRights.append(twips.toPixelsX(left + 800));
            QStringList overlaps;
            for (qsizetype i = 0; i < parts.size(); ++i) {
                QVERIFY2(window.contains(parts[i]->geometry()), qPrintable(parts[i]->objectName()));
                for (qsizetype j = i + 1; j < parts.size(); ++j)
                    if (parts[i]->geometry().intersects(parts[j]->geometry()))
                        overlaps.append(parts[i]->objectName() + u'/' + parts[j]->objectName());
            }
            QCOMPARE(overlaps, QStringList());
            // Index 0 is the count and index 1 the subtotal; equal y means they share a row.
            QCOMPARE(parts[0]->y() == parts[1]->y(), countBesideSums);
            if (atDesignedPlaces)
                for (int i = 0; i < 4; ++i)
                    QCOMPARE(parts[i + 1]->geometry().right() + 1, designedRights[i]);
            QTest::keyClick(journal.list(), Qt::Key_Escape);
        });
        f.actions().salesJournal->trigger();
        // Five labels and three buttons were collected, which also shows the journal handler
        // actually ran.
        QCOMPARE(parts.size(), 8);
    }

    // Dates that are no dates keep an invoice out; amounts that are no
    // amounts stand in the entry as typed and add nothing; a long name
    // shifts the columns after it.
    void oddInvoicesInTheJournal() {
        MainWindowFixture f;
        StoredInvoice noDate = Sold("No Date", "5.00", "0.00", "0.00", "5.00");
        // A date that is no date keeps 1001 out of the journal entirely.
        noDate.date = QStringLiteral("someday");
        const QString longName(40, u'L');
        StartWith(f, {noDate.line(), Sold("Odd", "n/a", "", "", "").line(),
                      Sold(longName, "1.00", "0.00", "0.00", "1.00").line()});
        QStringList entries;
        QStringList sums;
        WhenJournalShown(f, [&](SalesJournalWindow& journal) {
            for (int row = 0; row < journal.entries().size(); ++row)
                entries.append(journal.entries().entry(row));
            for (const char* name : {"lblTotalEntries", "lblSubTotal", "lblTotal"})
                sums.append(LabelText(journal, name));
            QTest::keyClick(journal.list(), Qt::Key_Escape);
        });
        f.actions().salesJournal->trigger();
        // "Odd" stands with "n/a" as typed and its empty columns dropped. The 40-character name
        // leaves no padding, so every column after it moves 5 characters right of where the
        // 35-character name column would put it.
        QCOMPARE(entries, (QStringList{"1002\t03/14/2024   Odd" + QString(32, u' ') + "       n/a",
                                       "1003\t03/14/2024   " + longName + "      1.00" +
                                           "      0.00      0.00          1.00"}));
        // Only the long-named invoice adds to the sums; "n/a" contributes nothing, so both
        // subtotal and total are $1.00.
        QCOMPARE(sums, (QStringList{"Total Entries: 2", "$1.00", "$1.00"}));
    }

    // Opening an entry shows its invoice in the viewing state; the number a
    // new invoice had reserved is released, the main list keeps its
    // selection.
    void openingAnEntryShowsItsInvoice() {
        MainWindowFixture f;
        StartWith(f, ThreeSales());
        QVERIFY(f.window().IsCreatingNew());
        // The four stored lines end at position 4, and the new invoice has reserved position 5.
        QCOMPARE(f.window().LastInvoicePosition(), 5);
        const QList<int> selected = f.panel().selectedRows();
        bool closed = false;
        WhenJournalShown(f, [&](SalesJournalWindow& journal) {
            // Row 1 is invoice 1003, because the deleted 1002 is not listed.
            DoubleClickRow(journal, 1);
            closed = !journal.isVisible();
        });
        f.actions().salesJournal->trigger();
        QVERIFY(closed);
        QCOMPARE(f.window().ShownInvoiceNumber(), QStringLiteral("1003"));
        QCOMPARE(f.window().ShownRecord().Address[0], QStringLiteral("Bo"));
        QVERIFY(!f.window().IsCreatingNew());
        QVERIFY(!f.window().IsModified());
        // Opening the entry gives back the reserved position, so the last position drops from 5 to
        // 4.
        QCOMPARE(f.window().LastInvoicePosition(), 4);
        QCOMPARE(f.panel().selectedRows(), selected);
        QVERIFY(f.test().allScriptUsed());
    }

    // The list has the keyboard with its first entry chosen: Enter opens
    // it, Down goes to the second.
    void keysOpenAnEntry_data() {
        QTest::addColumn<int>("downs");
        QTest::addColumn<QString>("opened");
        // The rows are 1001, 1003 and 1004. The deleted 1002 is skipped, so each Down moves one
        // listed invoice.
        QTest::newRow("enter") << 0 << "1001";
        QTest::newRow("down, enter") << 1 << "1003";
        QTest::newRow("down twice, enter") << 2 << "1004";
    }
    void keysOpenAnEntry() {
        QFETCH(int, downs);
        QFETCH(QString, opened);
        MainWindowFixture f;
        StartWith(f, ThreeSales());
        bool closed = false;
        WhenJournalShown(f, [&](SalesJournalWindow& journal) {
            journal.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&journal));
            // The list holds the focus as soon as the journal is active.
            QCOMPARE(journal.focusWidget(), journal.list());
            for (int i = 0; i < downs; ++i)
                QTest::keyClick(journal.focusWidget(), Qt::Key_Down);
            QTest::keyClick(journal.focusWidget(), Qt::Key_Return);
            closed = !journal.isVisible();
        });
        f.actions().salesJournal->trigger();
        QVERIFY(closed);
        QCOMPARE(f.window().ShownInvoiceNumber(), opened);
    }

    // INVOICES.v5 gone while the journal is open: opening does nothing and
    // the journal stays.
    void openingWithoutTheFileDoesNothing() {
        MainWindowFixture f;
        StartWith(f, ThreeSales());
        bool stayed = false;
        WhenJournalShown(f, [&](SalesJournalWindow& journal) {
            // The invoice file is deleted while the journal is still open.
            QVERIFY(QFile::remove(f.path(QStringLiteral("INVOICES.v5"))));
            DoubleClickRow(journal, 0);
            stayed = journal.isVisible();
            QTest::keyClick(journal.list(), Qt::Key_Escape);
        });
        f.actions().salesJournal->trigger();
        QVERIFY(stayed);
        // Invoice 1001 was not opened, and the file is not created again.
        QVERIFY(f.window().ShownInvoiceNumber() != QStringLiteral("1001"));
        QVERIFY(!f.fileExists(QStringLiteral("INVOICES.v5")));
    }

    // Another instance deleted the invoice after the search: opening it
    // neither fails nor writes anything.
    void openingAnInvoiceDeletedMeanwhile() {
        MainWindowFixture f;
        StartWith(f, ThreeSales());
        QByteArray changed;
        WhenJournalShown(f, [&](SalesJournalWindow& journal) {
            QList<QByteArray> lines = ThreeSales();
            // Index 3 is Cy's line, invoice 1004. It becomes deleted after the journal has already
            // listed it as row 2.
            lines[3] = DeletedLine();
            f.writeInvoices(lines);
            changed = f.readFile(QStringLiteral("INVOICES.v5"));
            DoubleClickRow(journal, 2);
        });
        f.actions().salesJournal->trigger();
        QCOMPARE(f.readFile(QStringLiteral("INVOICES.v5")), changed);
        // The shown record stays empty, and nothing is written or marked modified.
        QVERIFY(f.window().ShownRecord().Address[0].isEmpty());
        QVERIFY(!f.window().IsModified());
    }

    // Export writes the listed invoices (the deleted one is not listed) as
    // CSV for a spreadsheet: byte-order mark, header row, ISO dates, plain
    // amounts; the file dialog proposes a name in the documents folder.
    void exportWritesTheListedInvoices() {
        MainWindowFixture f;
        StartWith(f, ThreeSales());
        QTemporaryDir out;
        const QString path = out.filePath(QStringLiteral("journal.csv"));
        f.test().pickers.answerSaveFile(path);
        WhenJournalShown(f, [&](SalesJournalWindow& journal) {
            ClickButton(journal, "btnExport");
            ClickButton(journal, "btnOk");
        });
        f.actions().salesJournal->trigger();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray csv = file.readAll();
        // The file starts with the byte-order mark and then the quoted header columns.
        QVERIFY(csv.startsWith("\xEF\xBB\xBF\"Invoice Number\",\"Date\",\"Customer Name\","));
        QList<QByteArray> rows = csv.split('\n');
        QCOMPARE(rows.size(), 5); // header, three invoices, nothing after the last CR LF
        // Amounts lose grouping and trailing zeros but are not rounded: "1,000.005" becomes
        // 1000.005 and "7.50" becomes 7.5. The empty shipping stays empty, and each row ends in
        // CR.
        QCOMPARE(
            rows.mid(1),
            (QList<QByteArray>{
                "\"1001\",\"2024-03-14\",\"Ada\",\"NOT PAID\",\"100\",\"7.5\",\"10\",\"117.5\"\r",
                "\"1003\",\"2024-03-14\",\"Bo\",\"NOT PAID\",\"20\",\"1.5\",\"\",\"21.5\"\r",
                "\"1004\",\"2024-03-14\",\"Cy\",\"NOT PAID\",\"1000.005\",\"75\",\"0\","
                "\"1075.01\"\r",
                ""}));
        const auto& asked = f.test().pickers.requests();
        QCOMPARE(asked.size(), 1);
        // The first export proposes "Sales Journal.csv" by name, with only the file name checked.
        QVERIFY(asked.first().proposedPath.endsWith(QStringLiteral("/Sales Journal.csv")));
        QVERIFY(f.test().allScriptUsed());
    }

    // The next export proposes the folder the last one was saved to, also
    // in a later session (it is kept in the preferences file).
    void exportProposesTheLastFolder() {
        MainWindowFixture f;
        StartWith(f, ThreeSales());
        QTemporaryDir out;
        f.test().pickers.answerSaveFile(out.filePath(QStringLiteral("first.csv")));
        // Two answers are queued for the two Export clicks, and used in order.
        f.test().pickers.answerSaveFile(out.filePath(QStringLiteral("second.csv")));
        WhenJournalShown(f, [&](SalesJournalWindow& journal) {
            ClickButton(journal, "btnExport");
            ClickButton(journal, "btnExport");
            ClickButton(journal, "btnOk");
        });
        f.actions().salesJournal->trigger();
        const auto& asked = f.test().pickers.requests();
        QCOMPARE(asked.size(), 2);
        // The second request proposes the folder of first.csv with the default name.
        QCOMPARE(asked.at(1).proposedPath, out.filePath(QStringLiteral("Sales Journal.csv")));
        QVERIFY(QFile::exists(out.filePath(QStringLiteral("second.csv"))));
        QVERIFY(f.test().allScriptUsed());
    }

    void printedJournalIsPaginated_data() {
        QTest::addColumn<int>("entries");
        QTest::addColumn<QList<int>>("perPage");
        // A lone page holds 73 entries together with the closing block.
        QTest::newRow("73: one page") << 73 << QList<int>{73};
        // 74 entries fill the first page, and the closing block goes to a second page with no
        // entries.
        QTest::newRow("74: closing block alone") << 74 << QList<int>{74, 0};
        // A later page holds 72 entries together with the closing block, and 146 = 74 + 72.
        QTest::newRow("146") << 146 << QList<int>{74, 72};
        // 147 = 74 + 73; the second page is full at 73 and the block takes a third.
        QTest::newRow("147") << 147 << QList<int>{74, 73, 0};
    }
    void printedJournalIsPaginated() {
        QFETCH(int, entries);
        QFETCH(QList<int>, perPage);
        MainWindowFixture f;
        StartWith(f, ManySales(entries));
        WhenJournalShown(f, [&](SalesJournalWindow& journal) {
            f.test().printing.acceptNext();
            ClickButton(journal, "btnPrint");
            // After printing, the focus rests on OK.
            QCOMPARE(journal.focusWidget(), journal.findChild<QWidget*>(QStringLiteral("btnOk")));
            ClickButton(journal, "btnOk");
        });
        f.actions().salesJournal->trigger();
        QCOMPARE(f.test().printing.jobFiles().size(), 1);
        const QStringList pages = PdfReader::pages(f.test().printing.jobFiles().first());
        QCOMPARE(pages.size(), perPage.size());
        const int m = int(perPage.size());
        for (int p = 0; p < m; ++p) {
            const QString& page = pages[p];
            QVERIFY2(page.contains(QStringLiteral("INV #")), qPrintable(page));
            QVERIFY(page.contains(QStringLiteral("SUBTOTAL")));
            QCOMPARE(EntryLines(page), perPage[p]);
            // "Page x of y" appears only when there is more than one page.
            QCOMPARE(page.contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(m)), m > 1);
        }
        // The italic title's words stand apart in the text layout.
        QVERIFY(pages.first().simplified().contains(
            QStringLiteral("Harbour Lights Supply Sales Journal")));
        QVERIFY(pages.first().contains(QStringLiteral("Printed: ")));
        const QString& last = pages.last();
        QVERIFY(last.contains(QStringLiteral("Total Entries: %1").arg(entries)));
        // For example, 147 entries give 11.75 × 147 = 1,727.25, printed as $1,727.25.
        QVERIFY(last.contains(QLocale(QStringLiteral("en_US")).toCurrencyString(11.75 * entries)));
        // Every page but the last is free of the totals.
        for (int p = 0; p + 1 < m; ++p)
            QVERIFY(!pages[p].contains(QStringLiteral("Total Entries")));
    }

    // A long journal shows which page is printing, and Cancel there
    // abandons the job; a short one shows no progress at all.
    void longJournalPrintCanBeCancelled() {
        MainWindowFixture f;
        // 444 = 74 × 6 entries fill six pages, and the closing block takes a seventh, the same way
        // 74 entries need two pages.
        StartWith(f, ManySales(74 * 6));
        QString label;
        f.test().printing.onStep(PrintStep::NewPage, 2, [&] {
            auto* progress = f.window().findChild<QProgressDialog*>(QStringLiteral("dlgProgress"));
            QVERIFY(progress);
            QVERIFY(progress->isVisible());
            label = progress->labelText();
            auto* cancel = progress->findChild<QPushButton*>();
            QVERIFY(cancel);
            QTest::mouseClick(cancel, Qt::LeftButton);
        });
        WhenJournalShown(f, [&](SalesJournalWindow& journal) {
            f.test().printing.acceptNext();
            ClickButton(journal, "btnPrint");
            QVERIFY(!journal.findChild<QProgressDialog*>());
            ClickButton(journal, "btnOk");
        });
        f.actions().salesJournal->trigger();
        // The label counts pages from 1 out of the 7 pages.
        QCOMPARE(label, QStringLiteral("Printing page 3 of 7..."));
        QCOMPARE(f.test().printing.abortedJobs(), 1);
    }

    void shortJournalShowsNoProgress() {
        MainWindowFixture f;
        // 222 = 74 × 3 entries give four pages, as the page check at the end confirms.
        StartWith(f, ManySales(74 * 3));
        bool shown = true;
        f.test().printing.onStep(PrintStep::NewPage, 2, [&] {
            auto* progress = f.window().findChild<QProgressDialog*>(QStringLiteral("dlgProgress"));
            shown = progress && progress->isVisible();
        });
        WhenJournalShown(f, [&](SalesJournalWindow& journal) {
            f.test().printing.acceptNext();
            ClickButton(journal, "btnPrint");
            ClickButton(journal, "btnOk");
        });
        f.actions().salesJournal->trigger();
        QVERIFY(!shown);
        QCOMPARE(f.test().printing.abortedJobs(), 0);
        // The uncancelled job has all four pages.
        QCOMPARE(PdfReader::pages(f.test().printing.jobFiles().first()).size(), 4);
    }

    void printDialogCancelledPrintsNothing() {
        MainWindowFixture f;
        StartWith(f, ThreeSales());
        WhenJournalShown(f, [&](SalesJournalWindow& journal) {
            // The print dialog is cancelled, so no job starts.
            f.test().printing.cancelNext();
            ClickButton(journal, "btnPrint");
            ClickButton(journal, "btnOk");
        });
        f.actions().salesJournal->trigger();
        QCOMPARE(f.test().printing.dialogsShown(), 1);
        QVERIFY(f.test().printing.jobFiles().isEmpty());
    }

    // A failing step asks "Error Printing": Abort abandons the job, Retry
    // prints it whole, Ignore goes on to the end without the failed line.
    void printingErrors_data() {
        QTest::addColumn<MessageAnswer>("answer");
        QTest::addColumn<int>("aborted");
        QTest::addColumn<bool>("allEntries");
        QTest::newRow("abort") << MessageAnswer::Abort << 1 << false;
        QTest::newRow("retry") << MessageAnswer::Retry << 0 << true;
        QTest::newRow("ignore") << MessageAnswer::Ignore << 0 << false;
    }
    void printingErrors() {
        QFETCH(MessageAnswer, answer);
        QFETCH(int, aborted);
        QFETCH(bool, allEntries);
        MainWindowFixture f;
        StartWith(f, ThreeSales());
        // The Print step fails with error 482, and the queued answer below decides what happens
        // next.
        f.test().printing.failStep(PrintStep::Print, 20,
                                   PrintError{482, QStringLiteral("Printer error")});
        f.prompter().answer(answer);
        WhenJournalShown(f, [&](SalesJournalWindow& journal) {
            f.test().printing.acceptNext();
            ClickButton(journal, "btnPrint");
            ClickButton(journal, "btnOk");
        });
        f.actions().salesJournal->trigger();
        const AskedQuestion& asked = f.prompter().asked().last();
        QCOMPARE(asked.text, QStringLiteral("482 - Printer error"));
        QCOMPARE(asked.title, QStringLiteral("Error Printing"));
        QCOMPARE(asked.buttons, MessageButtons::AbortRetryIgnore);
        QCOMPARE(asked.icon, MessageIcon::Exclamation);
        // The question offers Abort, Retry and Ignore, with Ignore as the default.
        QCOMPARE(asked.defaultButton, MessageAnswer::Ignore);
        QCOMPARE(f.test().printing.abortedJobs(), aborted);
        if (aborted == 0) {
            const QString text = PdfReader::text(f.test().printing.jobFiles().first());
            // Only Retry prints all three entries; with Ignore, the entry lines are not counted.
            if (allEntries)
                QCOMPARE(EntryLines(text), 3);
            // Whether retried or ignored, the closing totals are still printed.
            QVERIFY(text.contains(QStringLiteral("Total Entries: 3")));
        }
    }
};

QTEST_MAIN(TestSalesJournalWindow)
#include "test_sales_journal_window.moc"
