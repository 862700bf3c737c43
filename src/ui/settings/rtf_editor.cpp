/*
 * Runs a modal rich-text editor window. It stacks a toolbar, a ruler and a RichTextControl, and
 * adds a status bar carrying a header-room label. The constructor builds the widgets and the menus
 * before connectToolbar and load. This order matters because load calls showSelectionStates, which
 * uses the alignment and bullet menu entries. An event filter on the text, its viewport and the
 * size box's line edit handles file drops, pointer moves, editor keys and Enter in the size box.
 * Each selection change is mirrored into the toolbar's pressed buttons, the checked menu entries,
 * the font boxes and the ruler. m_changed is set by text and selection changes and cleared on the
 * first activation.
 */
#include "ui/settings/rtf_editor.h"

#include "platform/help_viewer.h"
#include "platform/platform.h"
#include "platform/rtf/rich_text_control.h"
#include "ui/common/editing_keys.h"
#include "ui/common/help_key.h"
#include "ui/common/theme_colours.h"
#include "ui/common/twips.h"
#include "ui/settings/rtf_editor_header_room.h"
#include "ui/settings/rtf_editor_ruler.h"
#include "ui/settings/rtf_editor_rules.h"
#include "ui/settings/rtf_editor_status.h"
#include "ui/settings/rtf_editor_toolbar.h"

#include <QAction>
#include <QComboBox>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// The window and its text area, in twips.
constexpr int WindowWidth = 11670;
constexpr int WindowHeight = 4710;
constexpr int TextWidth = 10695;
constexpr int TextHeight = 3075;

} // namespace

// The window shows only a title bar and a close button. A non-empty startingRtf is shown instead
// of the file's content.
RTFEditor::RTFEditor(Platform& platform, const QString& editorFilePath, QWidget* parent,
                     const QByteArray& startingRtf)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint),
      m_platform(platform), m_editorFilePath(editorFilePath), m_startingRtf(startingRtf) {
    setObjectName(QStringLiteral("RTFEditor"));
    buildWindow();
    buildMenus();
    InstallHelpKey(*this, platform.help, HelpTopic::InvoiceHeader);
    connectToolbar();
    load();
    // Loading sets this flag too, which is why the first activation clears it.
    connect(m_text, &QTextEdit::textChanged, this, [this] { m_changed = true; });
    connect(m_text, &QTextEdit::selectionChanged, this, &RTFEditor::selectionChanged);
    // The user types into the text as soon as the window opens.
    m_text->setFocus(Qt::OtherFocusReason);
}

RTFEditor::~RTFEditor() = default;

void RTFEditor::edit(Platform& platform, const QString& editorFilePath, QWidget* parent,
                     const QByteArray& startingRtf) {
    RTFEditor editor(platform, editorFilePath, parent, startingRtf);
    platform.modal.runWindow(editor);
}

void RTFEditor::buildWindow() {
    // Drops are accepted so that files dropped onto the window can be opened.
    setAcceptDrops(true);
    UseDesignBackground(*this, Qt::white);
    setAutoFillBackground(true);

    m_toolbar = new RtfEditorToolbar(this);
    addToolBar(Qt::TopToolBarArea, m_toolbar);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    const Twips twips = Twips::of(this);
    // The side margin centres the text area in the window: (11670 − 10695) / 2 − 60 = 487 − 60 =
    // 427 twips each side, with integer division.
    const int side = twips.toPixelsX((WindowWidth - TextWidth) / 2 - 60);
    layout->setContentsMargins(side, 0, side, 2);
    layout->setSpacing(0);
    m_ruler = new RtfEditorRuler(central);
    layout->addWidget(m_ruler);
    m_text = new RichTextControl(central);
    m_text->setObjectName(QStringLiteral("RichTextBox1"));
    m_text->setAccessibleName(QStringLiteral("Invoice header"));
    ShowAsPaper(*m_text);
    m_text->setMinimumSize(twips.toPixels(TextWidth, TextHeight));
    m_text->setContextMenuPolicy(Qt::NoContextMenu);
    // Drag, drop and mouse events arrive at the viewport, while key events arrive at the text
    // control itself, so both are filtered.
    m_text->installEventFilter(this);
    m_text->viewport()->installEventFilter(this);
    // Mouse tracking reports moves without a pressed button, so the ruler marker can follow the
    // pointer.
    m_text->viewport()->setMouseTracking(true);
    layout->addWidget(m_text, 1);
    setCentralWidget(central);
    connect(m_ruler, &RtfEditorRuler::positionChosen, this, &RTFEditor::applyRulerPosition);

    m_status = new RtfEditorStatusBar(this);
    setStatusBar(m_status);
    // The header-room label goes first among the status bar's permanent widgets.
    m_status->insertPermanentWidget(0, new HeaderRoomLabel(*m_text, m_status));

    // Esc closes the editor wherever the focus is, also in the text.
    auto* escape = new QAction(this);
    // The action is a child of the window. Because of that, isEditorShortcut finds Esc and the
    // text control does not keep the key for itself.
    escape->setObjectName(QStringLiteral("closeOnEscape"));
    escape->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(escape, &QAction::triggered, this, &RTFEditor::closeCommand);
    addAction(escape);
}

void RTFEditor::connectToolbar() {
    // Maps toolbar button keys to editor commands. Every command is followed by backToText.
    const std::pair<const char*, void (RTFEditor::*)()> commands[] = {
        {"Bold", &RTFEditor::toggleBold},           {"Italic", &RTFEditor::toggleItalic},
        {"Underline", &RTFEditor::toggleUnderline}, {"Strikeout", &RTFEditor::toggleStrikeout},
        {"FColor", &RTFEditor::chooseForeColor},    {"BColor", &RTFEditor::chooseBackColor},
        {"Bullet", &RTFEditor::toggleBullets},      {"Left", &RTFEditor::alignLeft},
        {"Center", &RTFEditor::alignCenter},        {"Right", &RTFEditor::alignRight}};
    for (const auto& [key, command] : commands) {
        connect(m_toolbar->button(QString::fromLatin1(key)), &QAction::triggered, this,
                [this, command = command] {
                    (this->*command)();
                    backToText();
                });
    }
    // QComboBox::activated fires only on a user's choice. Because of that, showFontAndSize
    // updating the boxes does not reapply a font.
    connect(m_toolbar->styleBox(), &QComboBox::activated, this, &RTFEditor::applyStyle);
    connect(m_toolbar->fontBox(), &QComboBox::activated, this, &RTFEditor::applyFontAndSize);
    connect(m_toolbar->sizeBox(), &QComboBox::activated, this, &RTFEditor::applyFontAndSize);
    // Filtered so that Enter in the size box can be handled in eventFilter.
    m_toolbar->sizeBox()->lineEdit()->installEventFilter(this);
}

void RTFEditor::load() {
    // The wait notice is shown while the font and size boxes are filled and is cleared afterward.
    m_status->setStatus(QStringLiteral("Please Wait... (Loading Fonts)"));
    m_toolbar->fillFontAndSizeBoxes();
    setWindowTitle(QStringLiteral("Editor - ") + m_editorFilePath);
    // A missing or unreadable file gives an empty document.
    if (!m_startingRtf.isEmpty())
        m_text->setRtf(m_startingRtf);
    else if (!m_text->loadFile(filePath()))
        m_text->clear();
    m_status->setStatus(QString());
    // The slider starts at 0, the 2 mm indent, which a paragraph without an
    // indent of its own takes; one the user indented keeps its indent.
    if (m_text->selectionIndent().value_or(-1) == 0) {
        // value_or(-1) keeps a selection with mixed indents (no value) from counting as 0.
        // Clearing the undo stack keeps Undo from taking back this setup step.
        m_text->setSelectionIndent(*rtfeditor::rulerIndentTwips(0));
        m_text->document()->clearUndoRedoStacks();
    }
    showSelectionStates();

    const Twips twips = Twips::of(this);
    // The width is fixed by the twips size. The height is the twips height less 25 pixels, but
    // never below the laid-out size hint.
    setFixedSize(twips.toPixelsX(WindowWidth),
                 qMax(twips.toPixelsY(WindowHeight) - 25, sizeHint().height()));
    // The window is centred on the primary screen's available area, when a primary screen exists.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void RTFEditor::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Widget positions are only final once the window is shown, so the origin is placed here.
    placeRulerOrigin();
}

// The ruler's zero stands where the text's lines start.
void RTFEditor::placeRulerOrigin() {
    // The origin is the viewport's left edge, minus the ruler's left edge, plus the document
    // margin, all in window coordinates. For example, a viewport at 40, a ruler at 30 and a margin
    // of 4 put zero at ruler x 14.
    const QPoint textLeft = m_text->viewport()->mapTo(this, QPoint(0, 0));
    m_ruler->setOrigin(textLeft.x() - m_ruler->mapTo(this, QPoint(0, 0)).x() +
                       qRound(m_text->document()->documentMargin()));
}

bool RTFEditor::event(QEvent* event) {
    // The window is modal, so it becomes active once as it opens; later
    // activations (after a message box or a picker) keep unsaved changes.
    if (event->type() == QEvent::WindowActivate && !m_activated) {
        m_activated = true;
        // Clears the changes that loading and the initial selection set.
        m_changed = false;
    }
    return QMainWindow::event(event);
}

bool RTFEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_text || watched == m_text->viewport()) {
        // Files dropped onto the text are opened, not inserted.
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
            // A drag that acceptDrag does not take goes on to the text control's own handling.
            if (acceptDrag(static_cast<QDropEvent*>(event)))
                return true;
            break;
        case QEvent::Drop:
            // A drop without files reaches the text as usual.
            if (carriesFiles(static_cast<QDropEvent*>(event)->mimeData())) {
                takeDrop(static_cast<QDropEvent*>(event));
                return true;
            }
            break;
        case QEvent::MouseMove:
            if (watched == m_text->viewport())
                followPointer(static_cast<QMouseEvent*>(event)->pos());
            break;
        default:
            break;
        }
    }
    // Keys are filtered on the text control only, since the viewport does not get key events.
    if (watched == m_text && textAreaKey(event))
        return true;
    // Enter in the size box applies its size alone.
    if (watched == m_toolbar->sizeBox()->lineEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Consuming Enter keeps the combo box from handling it on its own as well.
            applySize();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Keys in the text area. The editor's own shortcuts win over the text
// area's, and its clipboard and undo keys run the editor's entries, so that
// they use the program's clipboard and take only plain text. Insert switches
// between inserting and overwriting.
bool RTFEditor::textAreaKey(QEvent* event) {
    // Filtering out the ShortcutOverride means the text control never claims the key. The window's
    // shortcut then fires instead of the text control's own handling.
    if (event->type() == QEvent::ShortcutOverride)
        return isEditorShortcut(*static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::KeyRelease) {
        // The line number is refreshed on release, after the key has moved the cursor. Returning
        // false lets the release still reach the text.
        showLine();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    m_status->observeKey(*key);
    // Undo, cut, copy, paste and select-all keys run the editor's entries instead of the text
    // control's built-in handling.
    if (QAction* action = EditingKeyAction(*key, editingKeyActions())) {
        action->trigger();
        return true;
    }
    // Only a plain Insert toggles the mode; with modifiers the key goes to the text.
    if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier) {
        m_text->setOverwriteMode(!m_text->overwriteMode());
        m_status->setOverwrite(m_text->overwriteMode());
        return true;
    }
    return false;
}

bool RTFEditor::isEditorShortcut(const QKeyEvent& key) const {
    const QKeySequence pressed(key.keyCombination());
    // findChildren searches recursively, so actions owned by the toolbar or the menus count as
    // well as the Esc action. Each key combination is compared with every shortcut of each action.
    for (const QAction* action : findChildren<QAction*>()) {
        for (const QKeySequence& shortcut : action->shortcuts()) {
            if (shortcut == pressed)
                return true;
        }
    }
    return EditingKeyAction(key, editingKeyActions()) != nullptr;
}

EditingKeyActions RTFEditor::editingKeyActions() const {
    return {m_undo, m_cut, m_copy, m_paste, m_selectAll};
}

// The ruler's marker stands where the pointer is over the text.
void RTFEditor::followPointer(const QPoint& inViewport) {
    // The pointer position is mapped from the viewport to the window and then into the ruler's
    // coordinates.
    const QPoint inWindow = m_text->viewport()->mapTo(this, inViewport);
    m_ruler->setMarker(m_ruler->mapFrom(this, inWindow).x());
}

// ---- Following the selection ------------------------------------------------

void RTFEditor::selectionChanged() {
    // A selection change also counts as a change.
    m_changed = true;
    showSelectionStates();
}

void RTFEditor::showLine() {
    // The status bar counts lines from 1.
    m_status->showLine(m_text->lineOfPosition(m_text->textCursor().position()) + 1);
}

void RTFEditor::showSelectionStates() {
    showLine();
    // With mixed alignments there is no value, so none of the three buttons or entries is pressed.
    const std::optional<RichTextControl::Alignment> alignment = m_text->selectionAlignment();
    const bool left = alignment == RichTextControl::Alignment::Left;
    const bool center = alignment == RichTextControl::Alignment::Center;
    const bool right = alignment == RichTextControl::Alignment::Right;
    m_toolbar->setPressed(QStringLiteral("Left"), left);
    m_toolbar->setPressed(QStringLiteral("Center"), center);
    m_toolbar->setPressed(QStringLiteral("Right"), right);
    m_leftEntry->setChecked(left);
    m_centerEntry->setChecked(center);
    m_rightEntry->setChecked(right);

    // Comparing with true leaves a button up both for false and for a mixed selection.
    m_toolbar->setPressed(QStringLiteral("Bold"), m_text->selectionBold() == true);
    m_toolbar->setPressed(QStringLiteral("Italic"), m_text->selectionItalic() == true);
    m_toolbar->setPressed(QStringLiteral("Underline"), m_text->selectionUnderline() == true);
    m_toolbar->setPressed(QStringLiteral("Strikeout"), m_text->selectionStrikeout() == true);
    const bool bullets = m_text->selectionBullets() == true;
    m_toolbar->setPressed(QStringLiteral("Bullet"), bullets);
    m_bulletsEntry->setChecked(bullets);

    m_toolbar->showFontAndSize(m_text->selectionFontName(), m_text->selectionFontSize());
    // With mixed indents the ruler keeps the position it showed.
    if (const std::optional<int> indent = m_text->selectionIndent())
        m_ruler->showPosition(rtfeditor::nearestRulerPosition(*indent));
}
