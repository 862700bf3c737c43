// Every control a user can reach has a name a screen reader speaks, in
// every window, and the item-line fields say which line they belong to.
#include "platform/help_window.h"
#include "platform/message_box.h"
#include "platform/qt_prompter.h"
#include "reports/profit_analysis.h"
#include "ui/common/about_window.h"
#include "ui/common/calendar_dialog.h"
#include "ui/lists/customer_list.h"
#include "ui/lists/product_list.h"
#include "ui/lists/record_add_dialog.h"
#include "ui/lists/record_add_form.h"
#include "ui/lists/record_list_kind.h"
#include "ui/lists/record_list_window.h"
#include "ui/main/email_font_hint_window.h"
#include "ui/main/invoice_form.h"
#include "ui/main/invoice_line_edit.h"
#include "ui/main/main_window_fixture.h"
#include "ui/main/multiple_selected_to_print_dialog.h"
#include "ui/main/preview_window.h"
#include "ui/reports/find_dialog.h"
#include "ui/reports/profit_analysis_window.h"
#include "ui/reports/sales_journal_window.h"
#include "ui/settings/einvoice_dialog.h"
#include "ui/settings/list_editor.h"
#include "ui/settings/rtf_editor.h"
#include "ui/settings/rtf_editor_tabs_dialog.h"
#include "ui/settings/settings_window.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <map>
#include <memory>

namespace {

// A minimal RTF document (one Arial font, one line of text). It is written as header.rtf before
// the main window starts, so the header editor has a real file to open.
const QByteArray HeaderRtf = QByteArrayLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 "
                                               "Sample Business\\par}");

// The name a screen reader speaks for a widget.
QString SpokenName(QWidget* widget) {
    // When Qt gives no accessible interface, the result is an empty string. Speaks rejects that,
    // so such a widget is reported as unnamed.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name).trimmed() : QString();
}

// The editor inside an editable box or spin box is announced as the box:
// it counts as named when the box is.
QWidget* SpokenAs(QWidget* widget) {
    // Example: the QLineEdit inside an editable QComboBox is judged by the combo box's name, not
    // by the editor's own empty one.
    QWidget* parent = widget->parentWidget();
    if (auto* box = qobject_cast<QComboBox*>(parent); box && box->lineEdit() == widget)
        return box;
    // Any line edit directly under a spin box counts as the spin box, whatever the spin box's
    // subclass.
    if (qobject_cast<QAbstractSpinBox*>(parent) && qobject_cast<QLineEdit*>(widget))
        return parent;
    // A scroll area's viewport is the area itself to a screen reader.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(parent); area && area->viewport() == widget)
        return area;
    // Every other widget is judged by its own name.
    return widget;
}

// NoFocus and any policy without Tab or Click focus give false. StrongFocus and WheelFocus contain
// both bits and give true.
bool Focusable(const QWidget* widget) {
    return (widget->focusPolicy() & (Qt::TabFocus | Qt::ClickFocus)) != 0;
}

// A name says something: at least one letter or digit ("..." or "#" alone
// do not tell a listener what the control is).
bool Speaks(const QString& name) {
    for (const QChar c : name)
        if (c.isLetterOrNumber())
            return true;
    return false;
}

// Every control of `window` (the window included) that takes the focus, or
// that is listed in `alsoNamed`, and speaks no name: "objectName (Class)".
QStringList Unnamed(QWidget& window, const QList<QWidget*>& alsoNamed = {}) {
    // The search is recursive, and the window itself goes first so that its own name is checked
    // too.
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);
    QStringList unnamed;
    for (QWidget* widget : std::as_const(widgets)) {
        // Dialogs and other top-level children parented to this window are skipped here; each one
        // is built and checked as a row of its own.
        if (widget->isWindow() && widget != &window)
            continue; // another window, checked on its own
        // A widget that takes no focus is checked only when the caller lists it.
        if (!Focusable(widget) && !alsoNamed.contains(widget))
            continue;
        // isVisibleTo works on a window not yet shown, and it skips widgets hidden directly or
        // through a hidden ancestor.
        if (widget != &window && !widget->isVisibleTo(&window))
            continue; // hidden by design, like a scroll bar not needed now
        // The name is taken from the widget a screen reader announces in its place (see SpokenAs).
        if (!Speaks(SpokenName(SpokenAs(widget)))) {
            QWidget* parent = widget->parentWidget();
            // A line reads like "txtEmail (QLineEdit) in frame (QFrame)". With no parent, the
            // parent's name is empty and its class reads "none".
            unnamed << QStringLiteral("%1 (%2) in %3 (%4)")
                           .arg(widget->objectName(),
                                QString::fromLatin1(widget->metaObject()->className()),
                                parent ? parent->objectName() : QString(),
                                QString::fromLatin1(parent ? parent->metaObject()->className()
                                                           : "none"));
        }
    }
    return unnamed;
}

// The windows, each built over a started main window as the program builds
// it; the main window owns them (or the fixture does).
struct Windows {
    // Declared first, so the fixture and its main window are destroyed after the window held in
    // owned.
    MainWindowFixture f;
    // Holds the one window that build made. Deleting a Qt child first takes it out of its parent's
    // list, so the main window does not delete it a second time.
    std::unique_ptr<QWidget> owned;
    // Kept as a member because the list and add windows are given *kind by reference and use it
    // after build returns.
    std::unique_ptr<RecordListKind> kind;
    // The add dialog is given *addForm, so the form must outlive the call that made it.
    std::unique_ptr<RecordAddForm> addForm;
    // Fixed program details that the about window shows.
    ProgramInfo program{QStringLiteral("Velloran"), QStringLiteral("5.0.0"), 5, QString()};
    // The about window's two callbacks: the first always returns true and the second does nothing.
    ProgramEnd ending{[] { return true; }, [] {}};

    // The files are written before the start, so code that reads them at start or when a window
    // opens finds them.
    Windows() {
        f.writeFile(QStringLiteral("header.rtf"), HeaderRtf);
        f.writeFile(QStringLiteral("TERMS.DAT"), "NET 30\r\nCASH\r\n");
        f.startWithInvoices({QStringLiteral("Ann"), QStringLiteral("Bob")});
    }

    // reset deletes any window held before, so at most one built window is alive per Windows.
    QWidget* own(QWidget* window) {
        owned.reset(window);
        return window;
    }

    QWidget* build(const QString& which);
};

// "main window" returns the fixture's own window, which nothing here owns. Every other known name
// builds a new window parented to the main window and held in owned. An unknown name gives
// nullptr, which the tests catch with QVERIFY.
QWidget* Windows::build(const QString& which) {
    MainWindow& main = f.window();
    Platform& platform = f.test().platform();
    if (which == u"main window")
        return &main;
    // Both lists share RecordListWindow and differ only in the kind. The customer kind is built
    // from the data folder, the product kind from the context.
    if (which == u"customer list" || which == u"product list") {
        if (which == u"customer list")
            kind = std::make_unique<CustomerListKind>(f.folder());
        else
            kind = std::make_unique<ProductListKind>(f.context());
        return own(new RecordListWindow(f.context(), main, *kind));
    }
    if (which == u"customer add" || which == u"product add") {
        if (which == u"customer add")
            kind = std::make_unique<CustomerListKind>(f.folder());
        else
            kind = std::make_unique<ProductListKind>(f.context());
        // The form comes from the kind just made, so a customer add and a product add differ only
        // in that kind.
        addForm = kind->addForm();
        return own(new RecordAddDialog(platform, *addForm, &main));
    }
    if (which == u"find")
        return own(new FindDialog(platform, RegionalSettings::current(), &main, &main));
    if (which == u"sales journal") {
        // Only the total line is filled in. The callback given to the window ignores the number it
        // receives.
        SalesJournalContent content;
        content.totalEntries = QStringLiteral("Total Entries: 0");
        return own(new SalesJournalWindow(
            f.context(), content, [](qint64) {}, &main));
    }
    if (which == u"profit analysis")
        return own(new ProfitAnalysisWindow({QStringLiteral("$1.00"), QStringLiteral("$0.50"),
                                             QStringLiteral("$0.50"), QStringLiteral("50%")},
                                            &main));
    if (which == u"settings")
        return own(new SettingsWindow(f.context(), &main));
    if (which == u"list editor")
        return own(
            new ListEditor(platform, f.folder(), f.path(QStringLiteral("terms.dat")), &main));
    if (which == u"header editor")
        return own(new RTFEditor(platform, f.path(QStringLiteral("header.rtf")), &main));
    if (which == u"tabs")
        return own(new RtfEditorTabsDialog({}, &main));
    if (which == u"e-invoice settings")
        return own(new EInvoiceDialog(platform, f.folder(), &main));
    if (which == u"calendar")
        return own(new CalendarDialog(platform, MainWindowFixture::Today, &main));
    if (which == u"help")
        return own(new HelpWindow(&main));
    if (which == u"about")
        return own(new AboutWindow(platform, program, ending, &main));
    if (which == u"preview")
        return own(new PreviewWindow(&main));
    if (which == u"several to print")
        return own(new MultipleSelectedToPrintDialog(f.test().windows, main, 3));
    if (which == u"e-mail font hint")
        return own(new EmailFontHintWindow(f.test().windows, f.test().help, &main));
    if (which == u"message box")
        return own(new PositionedMessageBox(QStringLiteral("Save the changes?"),
                                            QStringLiteral("Velloran"), MessageButtons::YesNoCancel,
                                            MessageIcon::Question, MessageAnswer::None, &main));
    return nullptr;
}

// Each entry is a data row of everyControlHasAName and must be a name that build knows.
const QStringList WindowNames = {
    QStringLiteral("main window"),
    QStringLiteral("customer list"),
    QStringLiteral("product list"),
    QStringLiteral("customer add"),
    QStringLiteral("product add"),
    QStringLiteral("find"),
    QStringLiteral("sales journal"),
    QStringLiteral("profit analysis"),
    QStringLiteral("settings"),
    QStringLiteral("list editor"),
    QStringLiteral("header editor"),
    QStringLiteral("tabs"),
    QStringLiteral("e-invoice settings"),
    QStringLiteral("calendar"),
    QStringLiteral("help"),
    QStringLiteral("about"),
    QStringLiteral("preview"),
    QStringLiteral("several to print"),
    QStringLiteral("e-mail font hint"),
    QStringLiteral("message box"),
};

} // namespace

class TestAccessibleNames : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Turns Qt's accessibility on before any window exists, so widgets get interfaces that answer
    // name queries.
    void initTestCase() { QAccessible::setActive(true); }

    void everyControlHasAName_data() {
        QTest::addColumn<QString>("window");
        // The row's name is the window's name, so a failure says which window it was.
        for (const QString& name : WindowNames)
            QTest::newRow(qPrintable(name)) << name;
    }
    void everyControlHasAName() {
        QFETCH(QString, window);
        // A fresh Windows per row: each window is built over a newly started main window and torn
        // down with it.
        Windows windows;
        QWidget* built = windows.build(window);
        QVERIFY(built);
        // Shown so the windows are laid out as the user sees them. The visibility test in Unnamed
        // is relative to the window.
        built->show();
        QList<QWidget*> alsoNamed;
        // The calculated fields of the invoice and the toolbar pictures
        // take no Tab stop, yet a screen reader reads them.
        if (window == u"main window")
            for (QWidget* widget : built->findChildren<QWidget*>())
                if (qobject_cast<InvoiceLineEdit*>(widget) || qobject_cast<QToolButton*>(widget))
                    alsoNamed << widget;
        // The toolbar buttons and calculated fields take no focus, so they are checked only
        // because they are listed here.
        const QStringList unnamed = Unnamed(*built, alsoNamed);
        if (!unnamed.isEmpty())
            QFAIL(qPrintable(QStringLiteral("Controls without a name:\n  ") +
                             unnamed.join(QStringLiteral("\n  "))));
    }

    // Names as the listener hears them: the caption beside a field, the
    // caption without dot leaders, the line of a shared caption.
    void controlSpeaksItsCaption_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("invoice date") << "main window"
                                      << "Inv_Date"
                                      << "Date";
        QTest::newRow("customer name") << "main window"
                                       << "Address_0"
                                       << "Name";
        QTest::newRow("contact line") << "main window"
                                      << "Address_2"
                                      << "Contact Info, line 2";
        QTest::newRow("salesperson") << "main window"
                                     << "cmbSalesPerson"
                                     << "Salesperson";
        QTest::newRow("terms") << "main window"
                               << "cmbTermsofPurchase"
                               << "Terms of Purchase";
        QTest::newRow("message line") << "main window"
                                      << "Notes_3"
                                      << "Message, line 4";
        QTest::newRow("tax total") << "main window"
                                   << "Salestax"
                                   << "Sales Tax";
        QTest::newRow("total") << "main window"
                               << "Total"
                               << "TOTAL";
        QTest::newRow("previous invoices") << "main window"
                                           << "List1"
                                           << "Previous Invoices";
        QTest::newRow("add contact line") << "customer add"
                                          << "Address_3"
                                          << "Contact Info, line 3";
        QTest::newRow("add e-mail") << "customer add"
                                    << "txtEmail"
                                    << "E-Mail";
        QTest::newRow("add cost") << "product add"
                                  << "Product_2"
                                  << "Your Cost (COGS) $";
        QTest::newRow("add tax exempt") << "product add"
                                        << "chkTaxExempt"
                                        << "Tax Exempt";
        QTest::newRow("find date") << "find"
                                   << "Ending_Date"
                                   << "Date to";
        QTest::newRow("business name") << "settings"
                                       << "Company"
                                       << "Your Business Name";
        QTest::newRow("tax shipping") << "settings"
                                      << "optTaxShipping_1"
                                      << "Tax Shipping: No";
        QTest::newRow("customer list") << "customer list"
                                       << "List1"
                                       << "Customer List";
        QTest::newRow("calendar year") << "calendar"
                                       << "hsbYear"
                                       << "Year";
    }
    void controlSpeaksItsCaption() {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, name);
        Windows windows;
        // The window is not shown here. The spoken name does not depend on it being on screen.
        QWidget* built = windows.build(window);
        QVERIFY(built);
        // findChild searches recursively and returns the first widget with that objectName.
        auto* widget = built->findChild<QWidget*>(control);
        QVERIFY(widget);
        // SpokenName trims, so leading or trailing blanks in the name do not matter; everything
        // else must match exactly.
        QCOMPARE(SpokenName(widget), name);
    }

    // The input box the program asks with names its text field by the
    // prompt above it.
    void inputBoxFieldHasAName() {
        QtPrompter prompter;
        // Starts as a failure, so the test fails if the timer never finds a modal box to inspect.
        QStringList unnamed{QStringLiteral("(the box did not show)")};
        // A zero-delay timer fires once an event loop runs. Here that loop is the modal box's own
        // loop inside prompter.input.
        QTimer::singleShot(0, this, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box)
                return;
            unnamed = Unnamed(*box);
            // Rejecting the dialog ends its loop, so prompter.input returns and the test goes on.
            if (auto* dialog = qobject_cast<QDialog*>(box))
                dialog->reject();
        });
        prompter.input(QStringLiteral("Enter the quantity:"), QStringLiteral("Velloran"),
                       QStringLiteral("1"));
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u',')));
    }

    // The toolbar pictures are named by their command; the tool tip, with
    // its key, stays as the description.
    void toolbarButtonsAreNamedByTheirCommand_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("name");
        QTest::newRow("new") << "imgCreateNew"
                             << "Create a New Invoice";
        QTest::newRow("find") << "imgPreviousInvoice"
                              << "Find Previous Invoice";
        QTest::newRow("print") << "imgPrintInvoice"
                               << "Print Invoice";
        QTest::newRow("product list") << "imgProductList"
                                      << "View or Modify Product List";
        QTest::newRow("settings") << "imgSettings"
                                  << "Settings";
    }
    void toolbarButtonsAreNamedByTheirCommand() {
        QFETCH(QString, button);
        QFETCH(QString, name);
        MainWindowFixture f;
        f.writeSettings();
        f.start();
        // Found by objectName anywhere under the main window. A renamed button fails at QVERIFY.
        auto* picture = f.window().findChild<QToolButton*>(button);
        QVERIFY(picture);
        QCOMPARE(SpokenName(picture), name);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(picture);
        // The description is compared with the tool tip, both trimmed, so that tool tip text (key
        // included) stays apart from the name.
        QCOMPARE(face->text(QAccessible::Description).trimmed(), picture->toolTip().trimmed());
    }

    // Each field of an item line says which line it is on, the number the
    // line shows beside it, also after a line is deleted and the lines
    // below move up.
    void itemLineNamesFollowLineNumbers() {
        MainWindowFixture f;
        f.writeSettings();
        f.start();
        InvoiceForm& form = f.form();
        for (int i = 0; i < 3; ++i) {
            TypeInto(form.line(i).desc, QStringLiteral("Item %1").arg(i + 1));
            TypeInto(form.line(i).qty, QStringLiteral("1"));
        }
        f.actions().deleteLine[0]->trigger();
        QCOMPARE(form.line(0).desc->text(), QStringLiteral("Item 2"));
        // Every line is checked, the empty ones too. The number label must read i + 1, and each
        // field's name must carry that same number.
        for (int i = 0; i < InvoiceForm::LineCount; ++i) {
            const ItemLineWidgets& line = form.line(i);
            const QString shown = line.number->text();
            QCOMPARE(shown, QString::number(i + 1));
            const std::pair<QWidget*, const char*> fields[] = {
                {line.partNo, "Product number"}, {line.desc, "Description"},
                {line.qty, "Quantity"},          {line.price, "Price"},
                {line.extended, "Extended"},     {line.taxExempt, "Tax exempt"}};
            for (const auto& [field, column] : fields)
                QCOMPARE(SpokenName(field),
                         QStringLiteral("%1, line %2").arg(QString::fromLatin1(column), shown));
        }
    }
};

// QTEST_MAIN creates the application object and runs each private slot in turn. The .moc include
// is needed because this Q_OBJECT class is declared in the .cpp file.
QTEST_MAIN(TestAccessibleNames)
#include "test_accessible_names.moc"
