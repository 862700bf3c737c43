/*
 * Runs one list window for a RecordListKind. build() and buildMenu() lay out the picture,
 * instruction, headings, list and File menu from the kind's design. LoadListBox() fills a
 * ListEntryModel from the kind's file, narrowed once by a pending find. Each command talks to the
 * user through the platform prompter, reloads the list from the file and then calls
 * returnedFromDialog() to take the keyboard back. Enter and double-click both reach
 * InsertHighlighted(), which hands the record's position to the kind to fill the main window's
 * invoice. m_closed, set by closeEvent(), keeps returnedFromDialog() and the deferred first Add()
 * from acting on a closed window.
 */
#include "ui/lists/record_list_window.h"

#include "platform/busy_pointer.h"
#include "platform/fonts.h"
#include "platform/help_viewer.h"
#include "platform/platform.h"
#include "ui/common/app_context.h"
#include "ui/common/help_key.h"
#include "ui/common/theme_colours.h"
#include "ui/common/twips.h"
#include "ui/common/uniform_list_view.h"
#include "ui/common/window_placement.h"
#include "ui/lists/list_entry_model.h"
#include "ui/lists/record_add_dialog.h"
#include "ui/lists/record_add_form.h"
#include "ui/lists/record_list_kind.h"
#include "ui/main/invoice_lifecycle.h"
#include "ui/main/main_window.h"
#include "ui/settings/list_editor.h"

#include <QAction>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QColor InstructionColour(128, 0, 0); // dark red

// Menu items get a window-wide shortcut context, so their keys work while the focus is in the list
// or in any other child of this window.
QAction* AddCommand(QMenu* menu, const QString& name, const QString& caption,
                    const QKeySequence& key) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    return action;
}

// Headings and the instruction share this bold 9-point Arial. The plain text format shows captions
// as written, never as rich text.
QLabel* BoldLabel(const QString& text, const QString& name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setFont(FontByName(QStringLiteral("Arial"), 9, true));
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A caption as read aloud and shown without an access key: "&File" is
// "File", and "&&" an ampersand.
QString WithoutAccessMark(const QString& caption) {
    QString shown;
    shown.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // An ampersand skips itself and keeps the character after it, so "&&" gives one "&". A
        // lone "&" at the very end has no character after it and is kept.
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        shown.append(caption[i]);
    }
    return shown;
}

} // namespace

RecordListWindow::RecordListWindow(AppContext& context, MainWindow& main, RecordListKind& kind)
    : QMainWindow(&main, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowCloseButtonHint), // no minimise or maximise button
      m_context(context), m_main(main), m_kind(kind) {
    const ListWindowDesign& design = kind.design();
    setObjectName(design.objectName);
    setWindowTitle(design.caption);
    // open() builds the window on its stack, so Qt must not delete it when it closes.
    setAttribute(Qt::WA_DeleteOnClose, false);
    build();
    buildMenu();
    InstallHelpKey(*this, context.platform().help, design.helpTopic);

    const Twips twips = Twips::of(&main);
    const QRect designed =
        twips.toPixels(design.leftTwips, design.topTwips, design.widthTwips, design.heightTwips);
    resize(designed.size());
    move(designed.topLeft());
    // The designed size and position are set first and the PlacementRestore step runs after them.
    // closeEvent() saves with PlacementSave to the same preferences file.
    WindowPlacement(this, PlacementRestore, m_context.preferencesFile());
    // A fixed width takes the designed width, whatever the restore step did.
    if (design.fixedWidth)
        setFixedWidth(designed.width());
    // Without a file the list stays empty; showEvent() then offers the first record.
    if (kind.fileExists())
        LoadListBox();
}

RecordListWindow::~RecordListWindow() = default;

void RecordListWindow::open(AppContext& context, MainWindow& main, RecordListKind& kind) {
    Platform& platform = context.platform();
    const ListWindowDesign& design = kind.design();
    // Only a missing file asks first; any answer but Yes ends the command without a window.
    if (!kind.fileExists() &&
        platform.prompter.message(design.missingQuestion, design.missingTitle,
                                  MessageButtons::YesNo,
                                  MessageIcon::Question) != MessageAnswer::Yes)
        return;
    RecordListWindow window(context, main, kind);
    platform.modal.runWindow(window);
}

void RecordListWindow::build() {
    const ListWindowDesign& design = m_kind.design();
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    auto* top = new QHBoxLayout;
    auto* picture = new QLabel(central);
    picture->setObjectName(design.pictureName);
    picture->setToolTip(design.pictureToolTip);
    picture->setPixmap(ToolbarIcon(design.picture).pixmap(32, 32));
    top->addWidget(picture, 0, Qt::AlignTop);
    // The instruction names the File menu by its caption; it is not a key.
    QLabel* instruction =
        BoldLabel(WithoutAccessMark(design.instruction), QStringLiteral("Label1"), central);
    instruction->setWordWrap(true);
    UseDesignTextColour(*instruction, InstructionColour);
    top->addWidget(instruction, 1);
    layout->addLayout(top);

    // The heading row appears when either heading is set. The left label is added even when empty
    // and takes the stretch, which keeps the right heading at the right edge.
    if (!design.heading.isEmpty() || !design.rightHeading.isEmpty()) {
        auto* headings = new QHBoxLayout;
        headings->addWidget(BoldLabel(design.heading, QStringLiteral("Label2"), central), 1);
        if (!design.rightHeading.isEmpty())
            headings->addWidget(BoldLabel(design.rightHeading, design.rightHeadingName, central));
        layout->addLayout(headings);
    }

    m_model = new ListEntryModel(this);
    m_list = new UniformListView(central);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setAccessibleName(design.caption);
    m_list->setModel(m_model);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A fixed-pitch font keeps the fixed-column lines aligned and lets LoadListBox() size rows
    // from one character width.
    m_list->setFont(FontByName(QStringLiteral("Courier New"), 9.75));
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The filter turns Enter in the list into an insert; see eventFilter().
    m_list->installEventFilter(this);
    connect(m_list, &QListView::doubleClicked, this, [this] { InsertHighlighted(); });
    layout->addWidget(m_list, 1);
    setCentralWidget(central);
}

void RecordListWindow::buildMenu() {
    const ListWindowDesign& design = m_kind.design();
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    connect(AddCommand(file, QStringLiteral("mnuAdd"), design.addCaption,
                       QKeySequence(Qt::CTRL | Qt::Key_A)),
            &QAction::triggered, this, [this] { Add(); });
    connect(AddCommand(file, QStringLiteral("mnuDelete"), design.deleteCaption,
                       QKeySequence(Qt::CTRL | Qt::Key_D)),
            &QAction::triggered, this, [this] { Delete(); });
    connect(AddCommand(file, QStringLiteral("mnuFullEdit"), QStringLiteral("Full &Edit Mode ..."),
                       QKeySequence(Qt::CTRL | Qt::Key_E)),
            &QAction::triggered, this, [this] { FullEdit(); });
    file->addSeparator();
    // Each lambda keeps a reference to a FindCommand inside the design, so the design must outlive
    // this window's menu.
    for (const FindCommand& find : design.finds)
        connect(AddCommand(file, find.name, find.caption, find.key), &QAction::triggered, this,
                [this, &find] { Find(find); });
    connect(
        AddCommand(file, QStringLiteral("mnuShowAll"), design.showAllCaption, design.showAllKey),
        &QAction::triggered, this, [this] { ShowAll(); });
    file->addSeparator();
    // Esc closes the window wherever the focus is.
    connect(AddCommand(file, QStringLiteral("mnuClose"), QStringLiteral("&Close Window (Esc)"),
                       QKeySequence(Qt::Key_Escape)),
            &QAction::triggered, this, &QWidget::close);
}

// --- Loading ---------------------------------------------------------------------

void RecordListWindow::LoadListBox() {
    // Commands call this after their dialogs even when the file has gone; the list then keeps its
    // old rows.
    if (!m_kind.fileExists())
        return;
    BusyPointer busy;
    m_model->clear();
    FileResult compaction;
    ListEntries entries = m_kind.load(m_find, &compaction);
    const qsizetype longest = entries.longestText();
    // The font is fixed-pitch: every character is as wide as any other.
    const QFontMetrics metrics(m_list->font());
    // A row is one character width times the longest text plus one. With 40 characters and an 'M'
    // 7 pixels wide, rows are 7 × 41 = 287 pixels, so the horizontal scroll bar reaches the end of
    // the longest line.
    m_model->setRowSize(
        QSize(metrics.horizontalAdvance(u'M') * int(longest + 1), metrics.height() + 2));
    m_model->setEntries(std::move(entries));
    // The find applies to this load only; the next load, as from ShowAll(), lists every record.
    m_find = {};
    // The pointer is restored before any message is shown.
    busy.restore();
    reportLoadProblem(compaction);
}

// A folder the program may not write keeps blank lines in the file: the
// list still shows every record, and the user is told once per window.
void RecordListWindow::reportLoadProblem(const FileResult& compaction) {
    Prompter& prompter = m_context.platform().prompter;
    ShowFileNotice(prompter, compaction);
    // A successful compaction ends here. A failed one gets the error message only the first time
    // in this window, however often the list is reloaded.
    if (compaction || m_loadProblemReported)
        return;
    m_loadProblemReported = true;
    ShowFileError(prompter, windowTitle(),
                  QStringLiteral("The file was read, but its blank lines could not be removed. "
                                 "Every record it holds is listed."),
                  compaction);
}

// --- Commands -----------------------------------------------------------------------

void RecordListWindow::Find(const FindCommand& command) {
    const std::optional<QString> answer =
        m_context.platform().prompter.input(command.prompt, command.title);
    // Cancel gives no answer, and an answer of only spaces trims to empty; both leave the list and
    // the pending find untouched.
    const QString text = answer ? answer->trimmed() : QString();
    if (!text.isEmpty()) {
        m_find = {command.field, text};
        LoadListBox();
    }
    returnedFromDialog();
}

void RecordListWindow::ShowAll() {
    LoadListBox();
}

void RecordListWindow::Add() {
    const ListWindowDesign& design = m_kind.design();
    // One form serves every round of the loop.
    const std::unique_ptr<RecordAddForm> form = m_kind.addForm();
    for (;;) {
        const bool added = RecordAddDialog::addRecord(m_context.platform(), *form, &m_main, this);
        // Checked after every dialog. When the first record was not written, the file still does
        // not exist and the window has nothing to list.
        if (!m_kind.fileExists()) {
            close();
            return;
        }
        LoadListBox();
        // Another round runs only when a record was added, the design has a question, and the user
        // answers Yes.
        if (!added || design.addAnotherQuestion.isEmpty() ||
            m_context.platform().prompter.message(design.addAnotherQuestion, design.addAnotherTitle,
                                                  MessageButtons::YesNo,
                                                  MessageIcon::Question) != MessageAnswer::Yes)
            break;
    }
    returnedFromDialog();
}

// The line goes only while it still holds the highlighted record: when the
// file was changed since the list was loaded (by another running copy, say),
// nothing is deleted, the user is told, and the list shows the file anew.
void RecordListWindow::Delete() {
    const int row = highlightedRow();
    // Nothing highlighted: no question is asked and the focus is not touched.
    if (row < 0)
        return;
    Prompter& prompter = m_context.platform().prompter;
    if (prompter.message(QStringLiteral("Delete the highlighted entry now?"),
                         QStringLiteral("Confirm Delete?"), MessageButtons::YesNo,
                         MessageIcon::Question) == MessageAnswer::Yes) {
        const ListEntries& entries = m_model->entries();
        // Position and stored text both come from the last load; deleteLine compares them with the
        // file before removing anything.
        const FileResult deleted =
            m_kind.deleteLine(entries.position(row), entries.storedLine(row));
        ShowFileNotice(prompter, deleted);
        if (!deleted)
            ShowFileError(prompter, windowTitle(), m_kind.design().deleteFailure, deleted);
        // The list is reloaded whether or not the delete worked, so a changed file is shown as it
        // now is.
        LoadListBox();
    }
    returnedFromDialog();
}

void RecordListWindow::FullEdit() {
    const DataFolder& folder = m_context.folder();
    // The editor works on the whole file by its path in the data folder; the reload afterwards
    // shows whatever it changed.
    ListEditor::edit(m_context.platform(), folder, folder.filePath(m_kind.fileName()), this);
    LoadListBox();
    returnedFromDialog();
}

void RecordListWindow::InsertHighlighted() {
    const std::optional<ListEntry> entry = highlightedEntry();
    if (!entry)
        return;
    // A text the invoice cannot hold whole is refused before anything
    // changes.
    if (const QString refusal = m_kind.insertRefusal(entry->position); !refusal.isEmpty()) {
        m_context.platform().prompter.message(refusal, windowTitle(), MessageButtons::Ok,
                                              MessageIcon::Exclamation);
        returnedFromDialog();
        return;
    }
    // An empty shown invoice number means no invoice is open. Yes starts one before the record
    // goes in; any other answer ends the command with nothing changed.
    if (m_main.ShownInvoiceNumber().isEmpty()) {
        if (m_context.platform().prompter.message(
                QStringLiteral("Create a new invoice?"), QStringLiteral("Create New Invoice?"),
                MessageButtons::YesNo, MessageIcon::Question) != MessageAnswer::Yes) {
            returnedFromDialog();
            return;
        }
        m_main.StartNewInvoice();
    }
    // insert() expects the invoice to be marked modified already, so this comes first.
    m_main.MarkModified();
    // The kind decides whether the window closes. When it stays open, the focus is left where it
    // is.
    if (m_kind.insert(entry->position, m_main))
        close();
}

int RecordListWindow::highlightedRow() const {
    const QModelIndexList selected = m_list->selectionModel()->selectedIndexes();
    // The list allows a single selection, so the first selected index is the only one.
    return selected.isEmpty() ? -1 : selected.first().row();
}

std::optional<ListEntry> RecordListWindow::highlightedEntry() const {
    return m_model->entryAt(highlightedRow());
}

// Back from a question or dialog the window takes the keyboard again; the
// customer list gives its list the focus with the last entry highlighted,
// ready for Enter.
void RecordListWindow::returnedFromDialog() {
    // After closing, the window must not come back to the front.
    if (m_closed)
        return;
    activateWindow();
    if (!m_kind.design().highlightLastOnReturn)
        return;
    m_list->setFocus(Qt::OtherFocusReason);
    const int rows = m_model->rowCount();
    // With an empty list only the focus moves.
    if (rows > 0)
        m_list->setCurrentIndex(m_model->index(rows - 1));
}

// --- Events -------------------------------------------------------------------------

void RecordListWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Only the first show runs this setup.
    if (m_shown)
        return;
    m_shown = true;
    // The window takes the keyboard at once, so that its keys work.
    activateWindow();
    if (m_kind.design().highlightLastOnReturn)
        m_list->setFocus(Qt::OtherFocusReason);
    // Without a file there is nothing to list: the user adds the first
    // record, over the window.
    if (!m_kind.fileExists())
        QTimer::singleShot(0, this, [this] {
            if (m_closed || m_kind.fileExists())
                return;
            Add();
        });
}

void RecordListWindow::closeEvent(QCloseEvent* event) {
    // Placement is saved once, even if close events repeat.
    if (!m_closed) {
        m_closed = true;
        WindowPlacement(this, PlacementSave, m_context.preferencesFile());
    }
    event->accept();
}

// Enter in the list inserts the highlighted record.
bool RecordListWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            InsertHighlighted();
            // The key is consumed, so the list view does not act on it too.
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
