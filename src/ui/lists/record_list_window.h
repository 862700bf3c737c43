#pragma once

#include "store/data_folder.h"
#include "ui/lists/list_entries.h"

#include <QMainWindow>

#include <optional>

class AppContext;
class ListEntryModel;
class MainWindow;
class QLabel;
class QListView;
class RecordListKind;
struct FindCommand;

// The customer list and the product list: one window showing every record
// of its file as a fixed-column line, sorted without regard to letter case,
// with commands to find, show all, add, delete and edit the whole file, and
// Enter or a double-click to put the highlighted record into the invoice
// the main window shows. What differs between the two lists comes from its
// RecordListKind.
class RecordListWindow : public QMainWindow {
    Q_OBJECT
public:
    RecordListWindow(AppContext& context, MainWindow& main, RecordListKind& kind);
    ~RecordListWindow() override;

    // The main window's command: when the file does not exist, asks whether
    // to add a record now (No ends the command); then shows the window
    // modally and returns when it has closed.
    static void open(AppContext& context, MainWindow& main, RecordListKind& kind);

    // --- Commands ---------------------------------------------------------------
    // Fills the list from the file (blank lines dropped first), narrowed by
    // the pending find, which is then forgotten. A missing file leaves the
    // list as it is.
    void LoadListBox();
    void Find(const FindCommand& command);
    void ShowAll();
    // Adds records through the add dialog; closes the window when the file
    // still does not exist afterwards.
    void Add();
    void Delete();
    void FullEdit();
    // Puts the highlighted record into the invoice; nothing without one.
    void InsertHighlighted();

    QListView* list() const { return m_list; }
    const ListEntryModel& model() const { return *m_model; }
    // The highlighted entry, if any.
    std::optional<ListEntry> highlightedEntry() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    int highlightedRow() const; // -1: none
    void buildMenu();
    void returnedFromDialog();
    void reportLoadProblem(const FileResult& compaction);

    AppContext& m_context;
    MainWindow& m_main;
    RecordListKind& m_kind;
    ListEntryModel* m_model = nullptr;
    QListView* m_list = nullptr;
    ListFind m_find;
    bool m_shown = false;
    bool m_closed = false;
    bool m_loadProblemReported = false;
};
