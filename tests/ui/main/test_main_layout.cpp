// What the main window shows: menus, toolbar, controls with their names and
// limits, fonts, and the resize rule.
#include "main_window_fixture.h"

#include "ui/common/twips.h"
#include "ui/main/invoice_banners.h"
#include "ui/main/invoice_form.h"
#include "ui/main/invoice_line_edit.h"
#include "ui/main/previous_invoices_panel.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

namespace {

// Each menu as "caption|shortcut" entries, "-" for a separator.
QStringList MenuEntries(QMenu* menu) {
    // Each action gives one entry. An action without a shortcut gives an empty text after the bar,
    // so "Se&ttings|" is a caption with no key. A separator's text is ignored and it becomes "-".
    QStringList entries;
    for (QAction* action : menu->actions())
        entries.append(action->isSeparator()
                           ? QStringLiteral("-")
                           : action->text() + u'|' + action->shortcut().toString());
    return entries;
}

} // namespace

// Each private slot below is one test, and each builds its own MainWindowFixture, so no window is
// carried from one test to the next.
class TestMainLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The window is built with create() and never started. The menu bar is compared text for text:
    // the "&" marks each mnemonic letter, and since QCOMPARE on two lists fails on any reordering,
    // the order of entries is checked too.
    void menus() {
        MainWindowFixture f;
        MainWindow& window = f.create();
        const QList<QAction*> top = window.menuBar()->actions();
        QCOMPARE(top.size(), 4);
        QCOMPARE(top[0]->text(), QStringLiteral("&File"));
        QCOMPARE(top[1]->text(), QStringLiteral("&Edit"));
        QCOMPARE(top[2]->text(), QStringLiteral("&View"));
        QCOMPARE(top[3]->text(), QStringLiteral("&Help"));
        QCOMPARE(MenuEntries(top[0]->menu()),
                 (QStringList{"Create a &New Invoice|Ctrl+Ins", "&Save Invoice|Ctrl+S",
                              "&Delete Invoice|Ctrl+D", "-", "&Print Invoice|Ctrl+P",
                              "Print Pre&view|Ctrl+W", "&E-mail Invoice|Ctrl+E",
                              "Save Invoice &as PDF...|", "E-&mail Invoice as PDF...|",
                              "Save E-&Invoice (XML)...|", "Save Invoice as &Factur-X PDF...|", "-",
                              "Se&ttings|", "-", "&Backup Data...|", "Expo&rt All Invoices...|",
                              "-", "E&xit|"}));
        QStringList edit{"Cu&t|Ctrl+X",
                         "&Copy|Ctrl+C",
                         "&Paste|Ctrl+V",
                         "-",
                         "Copy Entire Invoice to Clipboard|Ctrl+I",
                         "-",
                         "&Find a Previous Invoice|Ctrl+F",
                         "-",
                         "Mark Invoice as Paid/Unpaid|F12",
                         "-"};
        // The Edit menu ends with one "Delete Line N" entry per invoice line, numbered 1 to 15 and
        // without shortcuts. This matches the fifteen lines whose last number label reads "15" in
        // namedControls.
        for (int line = 1; line <= 15; ++line)
            edit.append(QStringLiteral("Delete Line %1|").arg(line));
        QCOMPARE(MenuEntries(top[1]->menu()), edit);
        QCOMPARE(MenuEntries(top[2]->menu()),
                 (QStringList{"&Customer List|F5", "&Product List|F6",
                              "Sales &Journal  (for 1 or more invoices)|Ctrl+J",
                              "Profit &Analysis (for current invoice)|Ctrl+A"}));
        QCOMPARE(MenuEntries(top[3]->menu()),
                 (QStringList{"&Contents|F1", "-", "Check For &Updates|", "&About|"}));
        // Every command has its behaviour and is enabled.
        const MainActions a = f.actions();
        // The failure message is the command's caption, so a disabled command is named in the
        // output.
        for (QAction* command :
             {a.printInvoice, a.printPreview, a.emailInvoice, a.copyEntireInvoice, a.customerList,
              a.productList, a.findInvoice, a.salesJournal, a.profitAnalysis, a.savePdf, a.emailPdf,
              a.saveEInvoice, a.saveFacturX, a.exportAll})
            QVERIFY2(command->isEnabled(), qPrintable(command->text()));
        QVERIFY(a.newInvoice->isEnabled());
        QVERIFY(a.settings->isEnabled());
    }

    void toolbarButtons() {
        MainWindowFixture f;
        MainWindow& window = f.create();
        auto* frame = window.findChild<QFrame*>(QStringLiteral("FrameOption"));
        QVERIFY(frame);
        const QList<QPair<QString, QString>> expected = {
            {"imgCreateNew", " Create a New Invoice (Ctrl-Ins) "},
            {"imgPreviousInvoice", " Find Previous Invoice (Ctrl-F) "},
            {"imgPrintPreview", " Print Preview "},
            {"imgPrintInvoice", " Print Invoice (Ctrl-P) "},
            {"imgEmailInvoice", " E-mail Invoice (Ctrl-E) "},
            {"imgSalesJournal", " View/Print a Sales Journal (Ctrl-J) "},
            {"imgCustomerList", " View/Modify Customer List (F5) "},
            {"imgProductList", " View or Modify Product List "},
            {"imgProfitAnalysis", " Profit Analysis (Ctrl-A) "},
            {"imgSettings", "Settings"}};
        // activate() runs the frame's layout now, which gives each button its x position although
        // the window is never shown. Without it the left-to-right check below would read unset
        // positions.
        frame->layout()->activate();
        const QList<QToolButton*> buttons = frame->findChildren<QToolButton*>();
        // Equal counts mean the frame holds no tool button beyond the ten listed.
        QCOMPARE(buttons.size(), expected.size());
        // previousLeft starts below any real x, so the first button passes. Each later button must
        // lie strictly right of the one before, so the list's order is the on-screen order.
        int previousLeft = -1;
        for (const auto& [name, tip] : expected) {
            auto* button = frame->findChild<QToolButton*>(name);
            QVERIFY2(button, qPrintable(name));
            // Tooltips are compared exactly, including the padding blanks around every text except
            // the Settings one.
            QCOMPARE(button->toolTip(), tip);
            QVERIFY(!button->icon().isNull());
            QVERIFY(button->x() > previousLeft);
            previousLeft = button->x();
        }
        for (QToolButton* button : buttons)
            QVERIFY2(button->isEnabled(), qPrintable(button->objectName()));
    }

    // Clicks the Settings button on a started window and counts how often the settings window is
    // shown. Exactly one showing proves the button runs its command and is not only present.
    void toolbarButtonRunsItsCommand() {
        MainWindowFixture f;
        f.writeSettings();
        f.start();
        f.whenSettingsShown({}, false);
        Click(f.window().findChild<QToolButton*>(QStringLiteral("imgSettings")));
        QCOMPARE(f.settingsShown(), 1);
    }

    // One row per field name and limit. Of the fifteen invoice lines only the first (0) and the
    // last (14) are listed for each column.
    void fieldsWithTheirLimits_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("limit");
        for (int i = 0; i < 4; ++i)
            QTest::addRow("Address_%d", i) << QStringLiteral("Address_%1").arg(i) << 100;
        QTest::newRow("txtEmail") << "txtEmail" << 100;
        QTest::newRow("Inv_Date") << "Inv_Date" << 10;
        QTest::newRow("Purchase_Order_No") << "Purchase_Order_No" << 30;
        for (int i : {0, 14}) {
            QTest::addRow("Part_No_%d", i) << QStringLiteral("Part_No_%1").arg(i) << 15;
            QTest::addRow("Desc_%d", i) << QStringLiteral("Desc_%1").arg(i) << 39;
            QTest::addRow("Qty_%d", i) << QStringLiteral("Qty_%1").arg(i) << 7;
            QTest::addRow("Price_%d", i) << QStringLiteral("Price_%1").arg(i) << 15;
        }
        for (int i = 0; i < 4; ++i)
            QTest::addRow("Notes_%d", i) << QStringLiteral("Notes_%1").arg(i) << 99;
        QTest::newRow("Discount") << "Discount" << 15;
        QTest::newRow("Shipping") << "Shipping" << 15;
        QTest::newRow("Salestax") << "Salestax" << 15;
    }
    // Both the value designLimit reports and the maxLength that stops typing must equal the row's
    // limit.
    void fieldsWithTheirLimits() {
        QFETCH(QString, name);
        QFETCH(int, limit);
        MainWindowFixture f;
        auto* field = f.create().findChild<InvoiceLineEdit*>(name);
        QVERIFY(field);
        QCOMPARE(field->designLimit(), limit);
        QCOMPARE(field->maxLength(), limit);
    }

    // findChild searches the whole widget tree, so controls nested inside frames are found too.
    // The failure message is the missing name.
    void namedControls() {
        MainWindowFixture f;
        MainWindow& window = f.create();
        QCOMPARE(window.objectName(), QStringLiteral("frmMain"));
        QCOMPARE(window.windowTitle(), QStringLiteral("Velloran"));
        for (const char* name : {"frameCreatingNew",
                                 "btnCreateNewSave",
                                 "btnCreateNewCancel",
                                 "frameModified",
                                 "btnSaveModified",
                                 "btnCancelModified",
                                 "frameCustomerInfo",
                                 "btnDate",
                                 "Inv_No",
                                 "cmbSalesPerson",
                                 "Terms",
                                 "cmbTermsofPurchase",
                                 "chkPaid",
                                 "Frame1",
                                 "Subtotal1",
                                 "Subtotal2",
                                 "Total",
                                 "lblShipping",
                                 "lblTax",
                                 "lblTaxExempt",
                                 "lblPrevBorder",
                                 "Label1",
                                 "List1",
                                 "lblLineNumber_14",
                                 "Extended_14",
                                 "chkTaxExempt_14"})
            QVERIFY2(window.findChild<QWidget*>(QString::fromLatin1(name)), name);
        InvoiceForm& form = f.form();
        QVERIFY(form.invoiceNumber()->isReadOnly()); // readable, not editable
        QVERIFY(form.invoiceNumber()->alignment() & Qt::AlignRight);
        QVERIFY(form.line(3).qty->alignment() & Qt::AlignRight);
        QVERIFY(form.total()->font().bold());
        QCOMPARE(form.dateButton()->text(), QStringLiteral("..."));
        QCOMPARE(form.paid()->text(), QStringLiteral("PAID"));
        // line(14) is the fifteenth line, so its label shows the number counted from 1, "15".
        QCOMPARE(form.line(14).number->text(), QStringLiteral("15"));
        // The blanks inside the heading text are part of the check.
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
                 QStringLiteral("Inv#          Date                     Customer Name"));
        QCOMPARE(f.banners().createNewSave()->text(), QStringLiteral("&Save"));
        QCOMPARE(f.banners().cancelModified()->text(), QStringLiteral("&Cancel"));
        // Both banners stand in one place, 700 twips above the customer frame.
        QCOMPARE(f.banners().creatingNew()->geometry(), f.banners().modified()->geometry());
        // Twips are 1/1440 inch. 700 twips at 96 dots per inch are 46.67 pixels, so the rounded
        // result may differ by one pixel, hence the tolerance below.
        const Twips twips = Twips::of(&window);
        // Positions are compared in the banners' parent coordinates, and mapTo brings the customer
        // frame's top-left into that same system.
        QWidget* canvas = f.banners().creatingNew()->parentWidget();
        const QPoint frameTop = form.customerFrame()->mapTo(canvas, QPoint(0, 0));
        QCOMPARE(f.banners().creatingNew()->x(), frameTop.x());
        QVERIFY(qAbs(frameTop.y() - f.banners().creatingNew()->y() - twips.toPixelsY(700)) <= 1);
    }

    void fonts() {
        MainWindowFixture f;
        MainWindow& window = f.create();
        QCOMPARE(window.font().pointSizeF(), 8.25);
        QVERIFY(QFontInfo(f.list()->font()).fixedPitch());
        QCOMPARE(f.list()->font().pointSizeF(), 8.25);
        // ExtendedSelection lets several entries be chosen with Shift and Ctrl clicks.
        QCOMPARE(f.list()->selectionMode(), QAbstractItemView::ExtendedSelection);
    }

    // Resizing keeps what the user chose; only the list panel follows the
    // window, and the invoice scrolls when the window is lower than it.
    void onlyTheListPanelFollowsTheSize_data() {
        // The two rows cover both cases of the scroll bar, hidden and shown.
        QTest::addColumn<int>("height");
        QTest::newRow("lower than the invoice") << 420;
        QTest::newRow("taller than the invoice") << 900;
    }
    void onlyTheListPanelFollowsTheSize() {
        QFETCH(int, height);
        MainWindowFixture f;
        f.writeSettings();
        MainWindow& window = f.start();
        const Twips twips = Twips::of(&window);
        const QRect formBefore = f.form().geometry();
        // QTRY_COMPARE polls until the window system applies the size. Settle then lets pending
        // events run, and the second compare catches a later snap back.
        window.resize(1000, height);
        QTRY_COMPARE(window.size(), QSize(1000, height));
        Settle();
        QCOMPARE(window.size(), QSize(1000, height)); // no snapping back
        // The invoice form keeps its geometry, so resizing moves nothing inside it.
        QCOMPARE(f.form().geometry(), formBefore);
        auto* area = window.findChild<QScrollArea*>(QStringLiteral("invoiceArea"));
        const int client = window.centralWidget()->height();
        // The scroll area fills the whole client height. scrolls is true exactly when the client
        // is lower than the invoice widget inside the area, and the vertical bar must be visible
        // in that case only.
        QCOMPARE(area->height(), client);
        const bool scrolls = client < area->widget()->height();
        QCOMPARE(area->verticalScrollBar()->isVisible(), scrolls);
        // The list and its border run from the invoice area to 300 and 200
        // twips inside the right edge.
        const QRect list = f.list()->geometry();
        const QRect border = f.panel().border()->geometry();
        // QRect::right() is the last pixel inside, so right()+1 is the first pixel after it. The
        // border starts right after the invoice area. The list and border ends are compared the
        // same way against the width less 300 and 200 twips, within one pixel of rounding.
        QCOMPARE(border.left(), area->geometry().right() + 1);
        QVERIFY(qAbs(list.right() + 1 - (window.width() - twips.toPixelsX(300))) <= 1);
        QVERIFY(qAbs(border.right() + 1 - (window.width() - twips.toPixelsX(200))) <= 1);
        // The list ends above the border's bottom, and the border ends above the client's bottom.
        QVERIFY(list.bottom() < border.bottom());
        QVERIFY(border.bottom() < client);
        // A field that gets the focus comes into view.
        for (QWidget* field : {static_cast<QWidget*>(f.form().total()),
                               static_cast<QWidget*>(f.form().address(0))}) {
            // Each field is focused in turn, and QTRY_COMPARE waits for the focus to arrive. Its
            // top, mapped into the viewport, must be at or below 0 and its bottom within the
            // viewport height, so the whole field is visible.
            field->setFocus(Qt::OtherFocusReason);
            QTRY_COMPARE(QApplication::focusWidget(), field);
            const QPoint place = field->mapTo(area->viewport(), QPoint(0, 0));
            QVERIFY(place.y() >= 0);
            QVERIFY(place.y() + field->height() <= area->viewport()->height());
        }
    }

    // The window never asks for more room than the screen offers.
    void minimumSizeFitsSmallScreens() {
        MainWindowFixture f;
        MainWindow& window = f.create();
        const Twips twips = Twips::of(&window);
        // The height may be at most 400 pixels. The width may be at most 9220 twips at the
        // window's scale plus 30 pixels, roughly 645 pixels at 96 dots per inch.
        QVERIFY(window.minimumHeight() <= 400);
        QVERIFY(window.minimumWidth() <= twips.toPixelsX(9120 + 100) + 30);
    }

    // A place saved on a larger screen (at 1366x768 and 100 %, 1360 pixels
    // wide and 730 high) is fitted into this screen's free area when it is
    // restored, and TOTAL can be reached; the stored value stays as it was.
    void placementSavedOnALargerScreenFitsThisOne() {
        MainWindowFixture f;
        f.writeSettings();
        // The placement is written into VLR.INI with CR LF line ends before start, so the window
        // restores from it. The bytes are kept to compare the file afterwards.
        const QByteArray stored = "00000300000001500002040000010950";
        f.writeFile(QStringLiteral("VLR.INI"), "[General]\r\nVelloran=" + stored + "\r\n");
        MainWindow& window = f.start();
        // Frame geometry includes the title bar and borders. Containment in availableGeometry, the
        // screen less taskbars and docks, means the whole window is visible. The message prints
        // the frame and the free size.
        const QRect free = window.screen()->availableGeometry();
        const QRect frame = window.frameGeometry();
        QVERIFY2(free.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4 outside %5x%6")
                                                      .arg(frame.x())
                                                      .arg(frame.y())
                                                      .arg(frame.width())
                                                      .arg(frame.height())
                                                      .arg(free.width())
                                                      .arg(free.height())));
        Settle();
        auto* area = window.findChild<QScrollArea*>(QStringLiteral("invoiceArea"));
        // Here the viewport height is compared rather than the client height, since the restored
        // size is not fixed in advance.
        const bool scrolls = area->viewport()->height() < area->widget()->height();
        QCOMPARE(area->verticalScrollBar()->isVisible(), scrolls);
        f.form().total()->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.form().total()));
        const QPoint total = f.form().total()->mapTo(area->viewport(), QPoint(0, 0));
        QVERIFY(total.y() >= 0);
        QVERIFY(total.y() + f.form().total()->height() <= area->viewport()->height());
        // Restoring does not write the fitted placement back: the INI file is still byte for byte
        // what was written.
        QCOMPARE(f.readFile(QStringLiteral("VLR.INI")),
                 QByteArray("[General]\r\nVelloran=" + stored + "\r\n"));
    }

    // Opened for the first time, the window fits the free area of its
    // screen (here the test screen), and the list is wide enough for an
    // entry's number, date and a customer name.
    void defaultSizeFitsTheScreenAndShowsTheListColumns() {
        // One stored invoice gives the list an entry whose width can be measured.
        MainWindowFixture f;
        f.writeSettings();
        f.writeInvoices({SimpleInvoiceLine(QStringLiteral("Harbourmaster Quill & Sons"))});
        MainWindow& window = f.start();
        const QRect free = window.screen()->availableGeometry();
        // The frame must fit within the free height and width and start inside the free area. The
        // message prints both heights.
        QVERIFY2(
            window.frameGeometry().height() <= free.height(),
            qPrintable(
                QStringLiteral("%1 > %2").arg(window.frameGeometry().height()).arg(free.height())));
        QVERIFY(window.frameGeometry().width() <= free.width());
        QVERIFY(free.contains(window.frameGeometry().topLeft()));
        // The entry pads number, date and name with blanks. horizontalAdvance with the list's own
        // font gives the pixels it needs, and the viewport must be at least that wide so no column
        // is cut off.
        const QString entry = f.list()->model()->index(0, 0).data().toString();
        QCOMPARE(entry, QStringLiteral("1001    03/01/2024   Harbourmaster Quill & Sons"));
        const int needed = QFontMetrics(f.list()->font()).horizontalAdvance(entry);
        QVERIFY2(
            f.list()->viewport()->width() >= needed,
            qPrintable(QStringLiteral("%1 < %2").arg(f.list()->viewport()->width()).arg(needed)));
    }
};

// QTEST_MAIN supplies main() and runs each private slot as a test. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMainLayout)
#include "test_main_layout.moc"
