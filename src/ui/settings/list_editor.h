#pragma once

#include "store/data_folder.h"
#include "store/edited_file.h"

#include <QMainWindow>

class QAction;
class QMenu;
class QPlainTextEdit;
struct Platform;

// The plain-text editor of the terms and salesperson lists: one entry per
// line. The caller reloads the list after the editor closes, which drops
// blank lines, whether or not the user saved.
class ListEditor : public QMainWindow {
    Q_OBJECT
public:
    // `editorFilePath` is the file to edit: the data folder's path followed
    // by "terms.dat" or "salesperson.dat". Its name is matched without regard
    // to letter case when the file is read and saved.
    ListEditor(Platform& platform, const DataFolder& dataFolder, const QString& editorFilePath,
               QWidget* parent = nullptr);

    // Shows a fresh editor modally and returns when it has closed.
    static void edit(Platform& platform, const DataFolder& dataFolder,
                     const QString& editorFilePath, QWidget* parent);

    // Whether the text changed since the window was first activated. Saving
    // does not clear it, so closing after a save still asks.
    bool isChanged() const { return m_changed; }
    QPlainTextEdit* textBox() const { return m_text; }

    // Writes the text followed by CR LF; reports a failure to the user.
    // When the file changed since it was loaded (or last saved here), asks
    // first: reload it (the edits are dropped), write over it all the same,
    // or keep editing. True when the text was written.
    bool save();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void load();
    void showFile(EditedFileBase file);
    void onFirstActivation();
    bool isTermsList() const;
    void updateEditActions();
    void cut();
    void copy();
    void paste();
    void selectAll();
    QString selectedText() const;

    Platform& m_platform;
    DataFolder m_dataFolder;
    QString m_editorFilePath;
    // The file as loaded or last saved.
    EditedFileBase m_base;
    QPlainTextEdit* m_text = nullptr;
    QAction* m_undo = nullptr;
    QAction* m_cut = nullptr;
    QAction* m_copy = nullptr;
    QAction* m_paste = nullptr;
    QAction* m_selectAll = nullptr;
    bool m_changed = false;
    bool m_activated = false;
};
