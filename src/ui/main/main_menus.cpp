/*
 * Fills the main window's menu bar and hands back every created item in MainActions for the window
 * to connect. Each item gets an object name, a caption with its mnemonic and, if given, a
 * shortcut. Edit's Cut, Copy and Paste show their keys but leave them to the focused field.
 * MainActions::shortcuts collects the window-wide keys, which the main window gives to
 * ShortcutPriority.
 */
#include "ui/main/main_menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

QAction* item(QMenu* menu, const QString& name, const QString& caption,
              const QKeySequence& shortcut = {}) {
    // QMenu::addAction creates an action owned by the menu, and the menu bar owns the menu in
    // turn, so the pointers in MainActions live as long as the bar.
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    // An empty sequence, the default, leaves the item without a key.
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

// An item whose key the focused field handles: the key is shown beside the
// caption, but it is live only while the menu itself has the keyboard.
QAction* fieldKeyItem(QMenu* menu, const QString& name, const QString& caption,
                      const QKeySequence& shortcut) {
    QAction* action = item(menu, name, caption, shortcut);
    // Qt::WidgetShortcut ties the key to the widget the action was added to, the menu, so the same
    // key pressed in a field does not trigger it.
    action->setShortcutContext(Qt::WidgetShortcut);
    return action;
}

// Menus are named like items; the & in the caption marks the mnemonic letter.
QMenu* menu(QMenuBar* bar, const QString& name, const QString& caption) {
    QMenu* result = bar->addMenu(caption);
    result->setObjectName(name);
    return result;
}

} // namespace

QList<QKeySequence> MainActions::shortcuts() const {
    QList<QKeySequence> result;
    // These fourteen are the items with window-wide keys. Cut, Copy, Paste, the Delete Line items
    // and the items without keys are left out, so the fields keep Ctrl+X, Ctrl+C and Ctrl+V. Null
    // items and empty shortcuts are skipped, so a default MainActions yields an empty list.
    for (QAction* action : {newInvoice, saveInvoice, deleteInvoice, printInvoice, printPreview,
                            emailInvoice, copyEntireInvoice, findInvoice, markPaid, customerList,
                            productList, salesJournal, profitAnalysis, helpContents})
        if (action && !action->shortcut().isEmpty())
            result.append(action->shortcut());
    return result;
}

MainActions BuildMainMenus(QMenuBar* bar) {
    // Every pointer of `a` is filled below; the struct is returned by value, which copies only
    // pointers.
    MainActions a;
    QMenu* file = menu(bar, QStringLiteral("mnuFile"), QStringLiteral("&File"));
    a.newInvoice = item(file, QStringLiteral("mnuFileNew"), QStringLiteral("Create a &New Invoice"),
                        QKeySequence(Qt::CTRL | Qt::Key_Insert));
    a.saveInvoice = item(file, QStringLiteral("mnuFileSave"), QStringLiteral("&Save Invoice"),
                         QKeySequence(Qt::CTRL | Qt::Key_S));
    a.deleteInvoice = item(file, QStringLiteral("mnuFileDelete"), QStringLiteral("&Delete Invoice"),
                           QKeySequence(Qt::CTRL | Qt::Key_D));
    file->addSeparator();
    // The Print and Print Preview object names use the Menu prefix, unlike most File items; code
    // looking items up by name must use them as written.
    a.printInvoice = item(file, QStringLiteral("MenuFilePrint"), QStringLiteral("&Print Invoice"),
                          QKeySequence(Qt::CTRL | Qt::Key_P));
    a.printPreview = item(file, QStringLiteral("MenuFilePrintPreview"),
                          QStringLiteral("Print Pre&view"), QKeySequence(Qt::CTRL | Qt::Key_W));
    a.emailInvoice = item(file, QStringLiteral("MenuFileEmailInvoice"),
                          QStringLiteral("&E-mail Invoice"), QKeySequence(Qt::CTRL | Qt::Key_E));
    a.savePdf =
        item(file, QStringLiteral("mnuFileSavePdf"), QStringLiteral("Save Invoice &as PDF..."));
    a.emailPdf =
        item(file, QStringLiteral("mnuFileEmailPdf"), QStringLiteral("E-&mail Invoice as PDF..."));
    a.saveEInvoice = item(file, QStringLiteral("mnuFileSaveEInvoice"),
                          QStringLiteral("Save E-&Invoice (XML)..."));
    a.saveFacturX = item(file, QStringLiteral("mnuFileSaveFacturX"),
                         QStringLiteral("Save Invoice as &Factur-X PDF..."));
    file->addSeparator();
    a.settings = item(file, QStringLiteral("mnuFileSettings"), QStringLiteral("Se&ttings"));
    file->addSeparator();
    a.backup = item(file, QStringLiteral("mnuFileBackup"), QStringLiteral("&Backup Data..."));
    a.exportAll =
        item(file, QStringLiteral("mnuFileExportAll"), QStringLiteral("Expo&rt All Invoices..."));
    file->addSeparator();
    a.exit = item(file, QStringLiteral("mnuFileExit"), QStringLiteral("E&xit"));

    QMenu* edit = menu(bar, QStringLiteral("mnuEdit"), QStringLiteral("&Edit"));
    // The fields cut, copy and paste with these keys themselves; the menu
    // shows them in its shortcut column without taking them from the fields.
    a.cut = fieldKeyItem(edit, QStringLiteral("MenuEditCut"), QStringLiteral("Cu&t"),
                         QKeySequence(Qt::CTRL | Qt::Key_X));
    a.copy = fieldKeyItem(edit, QStringLiteral("MenuEditCopy"), QStringLiteral("&Copy"),
                          QKeySequence(Qt::CTRL | Qt::Key_C));
    a.paste = fieldKeyItem(edit, QStringLiteral("MenuEditPaste"), QStringLiteral("&Paste"),
                           QKeySequence(Qt::CTRL | Qt::Key_V));
    edit->addSeparator();
    a.copyEntireInvoice = item(edit, QStringLiteral("MenuEditCopyInvoice"),
                               QStringLiteral("Copy Entire Invoice to Clipboard"),
                               QKeySequence(Qt::CTRL | Qt::Key_I));
    edit->addSeparator();
    a.findInvoice =
        item(edit, QStringLiteral("mnuEditFind"), QStringLiteral("&Find a Previous Invoice"),
             QKeySequence(Qt::CTRL | Qt::Key_F));
    edit->addSeparator();
    // F12, like F5, F6 and F1 below, is a bare function key; it is in shortcuts() all the same.
    a.markPaid = item(edit, QStringLiteral("mnuEditMarkPaid"),
                      QStringLiteral("Mark Invoice as Paid/Unpaid"), QKeySequence(Qt::Key_F12));
    edit->addSeparator();
    for (int i = 0; i < int(a.deleteLine.size()); ++i)
        a.deleteLine[size_t(i)] = item(edit, QStringLiteral("MenuEditDeleteLine_%1").arg(i),
                                       QStringLiteral("Delete Line %1").arg(i + 1));

    QMenu* view = menu(bar, QStringLiteral("mnuView"), QStringLiteral("&View"));
    a.customerList = item(view, QStringLiteral("mnuViewCustomers"),
                          QStringLiteral("&Customer List"), QKeySequence(Qt::Key_F5));
    a.productList = item(view, QStringLiteral("mnuViewProducts"), QStringLiteral("&Product List"),
                         QKeySequence(Qt::Key_F6));
    a.salesJournal = item(view, QStringLiteral("mnuViewSalesJournal"),
                          QStringLiteral("Sales &Journal  (for 1 or more invoices)"),
                          QKeySequence(Qt::CTRL | Qt::Key_J));
    a.profitAnalysis = item(view, QStringLiteral("mnuViewProfitAnalysis"),
                            QStringLiteral("Profit &Analysis (for current invoice)"),
                            QKeySequence(Qt::CTRL | Qt::Key_A));

    QMenu* help = menu(bar, QStringLiteral("mnuHelp"), QStringLiteral("&Help"));
    a.helpContents = item(help, QStringLiteral("mnuHelpContents"), QStringLiteral("&Contents"),
                          QKeySequence(Qt::Key_F1));
    help->addSeparator();
    a.checkForUpdates =
        item(help, QStringLiteral("mnuHelpUpdates"), QStringLiteral("Check For &Updates"));
    a.about = item(help, QStringLiteral("mnuHelpAbout"), QStringLiteral("&About"));

    return a;
}
