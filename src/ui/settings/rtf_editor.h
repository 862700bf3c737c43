#pragma once

#include <QMainWindow>
#include <QString>

class QAction;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QKeyEvent;
class QKeySequence;
class QMenu;
class QMimeData;
class QPoint;
class QUrl;
class RichTextControl;
class RtfEditorRuler;
class RtfEditorStatusBar;
class RtfEditorToolbar;
struct EditingKeyActions;
struct Platform;

// The header editor "RTFEditor": a small word processor for the printed
// invoice header. It opens the file it is given (the data folder's
// header.rtf), offers character and paragraph formatting, pictures and a
// ruler, and saves the document back as Rich Text Format. The caller
// reloads its header box after the editor has closed, saved or not.
class RTFEditor : public QMainWindow {
    Q_OBJECT
public:
    // A file that is missing or cannot be read opens as an empty document,
    // which Save then writes to that path. With `startingRtf`, the editor
    // opens that text instead of the file's (Save writes it to the file).
    RTFEditor(Platform& platform, const QString& editorFilePath, QWidget* parent = nullptr,
              const QByteArray& startingRtf = {});
    ~RTFEditor() override;

    // Shows a fresh editor modally and returns when it has closed.
    static void edit(Platform& platform, const QString& editorFilePath, QWidget* parent,
                     const QByteArray& startingRtf = {});

    // Set by every change of the text and every move of the selection or
    // caret since the window opened or a dropped file was loaded. Saving
    // leaves it as it is, so closing after a save still asks.
    bool isChanged() const { return m_changed; }

    RichTextControl* textArea() const { return m_text; }
    RtfEditorToolbar* toolbar() const { return m_toolbar; }
    RtfEditorRuler* ruler() const { return m_ruler; }
    RtfEditorStatusBar* statusPanels() const { return m_status; }

    // Writes the document to the editor's file; a failure is reported to
    // the user with the file's path and the system's reason, and the
    // document stays as it is.
    bool save();

    // Loads dropped files as the window does when they are dropped onto it:
    // asks to save unsaved changes first; false when the user cancelled.
    bool dropFiles(const QList<QUrl>& urls);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Building (rtf_editor.cpp, rtf_editor_menus.cpp).
    void buildWindow();
    void buildMenus();
    void connectToolbar();
    QAction* addEntry(QMenu* menu, const char* name, const QString& caption,
                      const QKeySequence& shortcut, void (RTFEditor::*command)());
    void load();
    void placeRulerOrigin();

    // Keys and mouse over the text area (rtf_editor.cpp).
    bool textAreaKey(QEvent* event);
    bool isEditorShortcut(const QKeyEvent& key) const;
    EditingKeyActions editingKeyActions() const;
    void followPointer(const QPoint& inViewport);

    // Following the selection (rtf_editor.cpp).
    void selectionChanged();
    void showSelectionStates();
    void showLine();

    // Commands (rtf_editor_commands.cpp).
    void toggleBold();
    void toggleItalic();
    void toggleUnderline();
    void toggleStrikeout();
    void toggleBullets();
    void alignLeft();
    void alignCenter();
    void alignRight();
    void chooseForeColor();
    void chooseBackColor();
    void chooseFont();
    void applyStyle();
    void applyFontAndSize();
    void applySize();
    void upperCase();
    void lowerCase();
    void undo();
    void cut();
    void copy();
    void paste();
    void selectAll();
    void insertImage();
    void applyRulerPosition(int position);
    void chooseTabs();
    void backToText();

    // Files (rtf_editor_files.cpp).
    QString filePath() const;
    bool askSaveBeforeDrop();
    static bool carriesFiles(const QMimeData* data);
    static QList<QUrl> droppedFiles(const QMimeData* data);
    bool acceptDrag(QDropEvent* event);
    void takeDrop(QDropEvent* event);
    void saveCommand();
    void closeCommand();

    Platform& m_platform;
    QString m_editorFilePath;
    QByteArray m_startingRtf;
    RichTextControl* m_text = nullptr;
    RtfEditorToolbar* m_toolbar = nullptr;
    RtfEditorRuler* m_ruler = nullptr;
    RtfEditorStatusBar* m_status = nullptr;
    QAction* m_bulletsEntry = nullptr;
    QAction* m_leftEntry = nullptr;
    QAction* m_centerEntry = nullptr;
    QAction* m_rightEntry = nullptr;
    QAction* m_undo = nullptr;
    QAction* m_cut = nullptr;
    QAction* m_copy = nullptr;
    QAction* m_paste = nullptr;
    QAction* m_selectAll = nullptr;
    bool m_changed = false;
    bool m_activated = false;
};
