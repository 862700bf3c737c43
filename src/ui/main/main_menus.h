#pragma once

#include <QKeySequence>
#include <QList>

#include <array>

class QAction;
class QMenuBar;
class QObject;

// Every menu item of the main window.
struct MainActions {
    // File
    QAction* newInvoice = nullptr;
    QAction* saveInvoice = nullptr;
    QAction* deleteInvoice = nullptr;
    QAction* printInvoice = nullptr;
    QAction* printPreview = nullptr;
    QAction* emailInvoice = nullptr;
    QAction* savePdf = nullptr;
    QAction* emailPdf = nullptr;
    QAction* saveEInvoice = nullptr;
    QAction* saveFacturX = nullptr;
    QAction* settings = nullptr;
    QAction* backup = nullptr;
    QAction* exportAll = nullptr;
    QAction* exit = nullptr;
    // Edit
    QAction* cut = nullptr;
    QAction* copy = nullptr;
    QAction* paste = nullptr;
    QAction* copyEntireInvoice = nullptr;
    QAction* findInvoice = nullptr;
    QAction* markPaid = nullptr;
    std::array<QAction*, 15> deleteLine{};
    // View
    QAction* customerList = nullptr;
    QAction* productList = nullptr;
    QAction* salesJournal = nullptr;
    QAction* profitAnalysis = nullptr;
    // Help
    QAction* helpContents = nullptr;
    QAction* checkForUpdates = nullptr;
    QAction* about = nullptr;

    // The shortcuts of all items.
    QList<QKeySequence> shortcuts() const;
};

// Fills the menu bar with the File, Edit, View and Help menus.
MainActions BuildMainMenus(QMenuBar* menuBar);
