// The header editor's menus.
#include "ui/settings/rtf_editor.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

// Creates an entry with an object name other code can find it by, and connects its triggered
// signal to the given RTFEditor member. The entry is returned so the caller can keep it or adjust
// it further.
QAction* RTFEditor::addEntry(QMenu* menu, const char* name, const QString& caption,
                             const QKeySequence& shortcut, void (RTFEditor::*command)()) {
    QAction* entry = menu->addAction(caption);
    entry->setObjectName(QString::fromLatin1(name));
    entry->setShortcut(shortcut);
    connect(entry, &QAction::triggered, this, command);
    return entry;
}

// Builds File, Edit and Format in that order. Only the entries stored in members can be reached
// again by pointer; the others remain reachable only through their object names and the slots they
// trigger.
void RTFEditor::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    addEntry(file, "mnuSave", QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S),
             &RTFEditor::saveCommand);
    // Close gets an empty key sequence, so the Esc named in its caption is not bound by this
    // entry.
    addEntry(file, "mnuClose", QStringLiteral("&Close Editor (Esc)"), {}, &RTFEditor::closeCommand);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnuEdit"));
    // The text undoes with Ctrl+Z itself; the menu shows the key in its
    // shortcut column, live only while the menu has the keyboard.
    m_undo = addEntry(edit, "mnuUndo", QStringLiteral("Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z),
                      &RTFEditor::undo);
    m_undo->setShortcutContext(Qt::WidgetShortcut);
    // Cut, copy, paste and select all keep the default window shortcut context, so their keys run
    // the editor's slots while the window is active, unlike undo.
    m_cut = addEntry(edit, "mnuCut", QStringLiteral("C&ut"), QKeySequence(Qt::CTRL | Qt::Key_X),
                     &RTFEditor::cut);
    m_copy = addEntry(edit, "mnuCopy", QStringLiteral("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C),
                      &RTFEditor::copy);
    m_paste = addEntry(edit, "mnuPaste", QStringLiteral("&Paste"),
                       QKeySequence(Qt::CTRL | Qt::Key_V), &RTFEditor::paste);
    m_selectAll = addEntry(edit, "mnuSelectAll", QStringLiteral("Select &All"),
                           QKeySequence(Qt::CTRL | Qt::Key_A), &RTFEditor::selectAll);
    // Insert Image is the one Edit entry not kept in a member, and it takes Ctrl+Y.
    addEntry(edit, "mnuInsertImage", QStringLiteral("Insert Image ..."),
             QKeySequence(Qt::CTRL | Qt::Key_Y), &RTFEditor::insertImage);

    QMenu* format = menuBar()->addMenu(QStringLiteral("Fo&rmat"));
    format->setObjectName(QStringLiteral("mnuFormat"));
    addEntry(format, "mnuBold", QStringLiteral("&Bold"), QKeySequence(Qt::CTRL | Qt::Key_B),
             &RTFEditor::toggleBold);
    addEntry(format, "mnuItalic", QStringLiteral("&Italic"), QKeySequence(Qt::CTRL | Qt::Key_I),
             &RTFEditor::toggleItalic);
    addEntry(format, "mnuUnderline", QStringLiteral("&Underline"),
             QKeySequence(Qt::CTRL | Qt::Key_U), &RTFEditor::toggleUnderline);
    addEntry(format, "mnuStrikeout", QStringLiteral("&Strikeout"),
             QKeySequence(Qt::CTRL | Qt::Key_W), &RTFEditor::toggleStrikeout);
    // Bullets and the three alignments are the only checkable format entries, so only they can
    // show a tick, and their pointers are kept.
    m_bulletsEntry = addEntry(format, "mnuBullets", QStringLiteral("Bu&llets"),
                              QKeySequence(Qt::CTRL | Qt::Key_T), &RTFEditor::toggleBullets);
    m_bulletsEntry->setCheckable(true);

    // Paragraph, Word Case and Color are submenus of Format. Font sits between Paragraph and Word
    // Case, and Tabs comes last directly in Format.
    QMenu* paragraph = format->addMenu(QStringLiteral("&Paragraph ..."));
    paragraph->setObjectName(QStringLiteral("mnuParagraph"));
    m_leftEntry = addEntry(paragraph, "mnuLeftAlign", QStringLiteral("Left Align"),
                           QKeySequence(Qt::CTRL | Qt::Key_L), &RTFEditor::alignLeft);
    m_centerEntry = addEntry(paragraph, "mnuCenterAlign", QStringLiteral("Center Align"),
                             QKeySequence(Qt::CTRL | Qt::Key_M), &RTFEditor::alignCenter);
    m_rightEntry = addEntry(paragraph, "mnuRightAlign", QStringLiteral("Right Align"),
                            QKeySequence(Qt::CTRL | Qt::Key_R), &RTFEditor::alignRight);
    // The alignments are checkable but not put in an action group, so checking one here does not
    // uncheck the others.
    for (QAction* entry : {m_leftEntry, m_centerEntry, m_rightEntry})
        entry->setCheckable(true);

    addEntry(format, "mnuFont", QStringLiteral("Font ..."), {}, &RTFEditor::chooseFont);

    QMenu* wordCase = format->addMenu(QStringLiteral("Word Case"));
    wordCase->setObjectName(QStringLiteral("mnuWordCase"));
    addEntry(wordCase, "mnuUpperCase", QStringLiteral("Upper Case"),
             QKeySequence(Qt::CTRL | Qt::Key_J), &RTFEditor::upperCase);
    addEntry(wordCase, "mnuLowerCase", QStringLiteral("Lower Case"),
             QKeySequence(Qt::CTRL | Qt::Key_K), &RTFEditor::lowerCase);

    QMenu* color = format->addMenu(QStringLiteral("Color"));
    color->setObjectName(QStringLiteral("mnuColor"));
    // The colour entries use bare F5 and F6, with no Ctrl.
    addEntry(color, "mnuForeColor", QStringLiteral("&ForeColor"), QKeySequence(Qt::Key_F5),
             &RTFEditor::chooseForeColor);
    addEntry(color, "mnuBackColor", QStringLiteral("&BackColor"), QKeySequence(Qt::Key_F6),
             &RTFEditor::chooseBackColor);

    addEntry(format, "mnuTabs", QStringLiteral("Tabs ..."), {}, &RTFEditor::chooseTabs);
}
