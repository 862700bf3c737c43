// The header editor's formatting, clipboard and picture commands.
#include "ui/settings/rtf_editor.h"

#include "invoice/amount.h"
#include "platform/help_viewer.h"
#include "platform/platform.h"
#include "platform/rtf/rich_text_control.h"
#include "ui/common/help_key.h"
#include "ui/settings/rtf_editor_ruler.h"
#include "ui/settings/rtf_editor_rules.h"
#include "ui/settings/rtf_editor_tabs_dialog.h"
#include "ui/settings/rtf_editor_toolbar.h"

#include <QComboBox>
#include <QImageReader>
#include <QTextCursor>

namespace {

const QString EditorTitle = QStringLiteral("Editor");
const QString PictureFilter =
    QStringLiteral("JPEG Files (*.jpg);;Bitmap Files (*.bmp);;GIF Files (*.gif);;All Files (*)");

// Makes the changes of one command one step of the text area's undo, so
// that Ctrl+Z takes back the whole command, however many changes of the
// document it makes.
template <typename Change> void asOneStep(RichTextControl& text, Change change) {
    QTextCursor step(text.document());
    step.beginEditBlock();
    change();
    step.endEditBlock();
}

// Bold, italic, underline and strikeout switch to the opposite of the
// selection's state; a partly formatted selection becomes all formatted.
template <typename Read, typename Write>
void toggle(RichTextControl& text, Read read, Write write) {
    const std::optional<bool> state = (text.*read)();
    asOneStep(text, [&] { (text.*write)(state != true); });
}

} // namespace

void RTFEditor::backToText() {
    m_text->setFocus(Qt::OtherFocusReason);
}

void RTFEditor::toggleBold() {
    toggle(*m_text, &RichTextControl::selectionBold, &RichTextControl::setSelectionBold);
    showSelectionStates();
    backToText();
}

void RTFEditor::toggleItalic() {
    toggle(*m_text, &RichTextControl::selectionItalic, &RichTextControl::setSelectionItalic);
    showSelectionStates();
}

void RTFEditor::toggleUnderline() {
    toggle(*m_text, &RichTextControl::selectionUnderline, &RichTextControl::setSelectionUnderline);
    showSelectionStates();
}

void RTFEditor::toggleStrikeout() {
    toggle(*m_text, &RichTextControl::selectionStrikeout, &RichTextControl::setSelectionStrikeout);
    showSelectionStates();
}

// Bullets hang in the control's usual list indent, the paragraph starting
// at the margin; without bullets the paragraph keeps no hanging indent.
// Bullets off give the paragraphs back as they were before bullets came on.
void RTFEditor::toggleBullets() {
    asOneStep(*m_text, [this] {
        if (m_text->selectionBullets() == true) {
            m_text->setSelectionBullets(false);
            m_text->setSelectionHangingIndent(0);
        } else {
            m_text->setSelectionBullets(true);
            m_text->setSelectionIndent(0);
        }
    });
    showSelectionStates();
}

void RTFEditor::alignLeft() {
    asOneStep(*m_text, [this] { m_text->setSelectionAlignment(RichTextControl::Alignment::Left); });
    showSelectionStates();
}

void RTFEditor::alignCenter() {
    asOneStep(*m_text,
              [this] { m_text->setSelectionAlignment(RichTextControl::Alignment::Center); });
    showSelectionStates();
}

void RTFEditor::alignRight() {
    asOneStep(*m_text,
              [this] { m_text->setSelectionAlignment(RichTextControl::Alignment::Right); });
    showSelectionStates();
}

// Cancelling the picker changes nothing.
void RTFEditor::chooseForeColor() {
    const std::optional<QColor> color =
        m_platform.pickers.chooseColor(m_toolbar->foreColor(), this);
    if (!color || !color->isValid())
        return;
    asOneStep(*m_text, [&] { m_text->setSelectionColor(*color); });
    m_toolbar->showForeColor(*color);
}

// The background is how the text area shows; the document keeps none.
void RTFEditor::chooseBackColor() {
    const std::optional<QColor> color =
        m_platform.pickers.chooseColor(m_toolbar->backColor(), this);
    if (!color || !color->isValid())
        return;
    m_text->setDisplayBackground(*color);
    m_toolbar->showBackColor(*color);
}

void RTFEditor::chooseFont() {
    FontChoice initial;
    initial.font = QFont(m_text->selectionFontName().value_or(m_toolbar->fontBox()->currentText()));
    const double size = m_text->selectionFontSize().value_or(0);
    if (size > 0)
        initial.font.setPointSizeF(size);
    initial.font.setBold(m_text->selectionBold() == true);
    initial.font.setItalic(m_text->selectionItalic() == true);
    initial.font.setUnderline(m_text->selectionUnderline() == true);
    initial.font.setStrikeOut(m_text->selectionStrikeout() == true);
    initial.color = m_text->selectionColor().value_or(QColor(Qt::black));
    const std::optional<FontChoice> choice = m_platform.pickers.chooseFont(initial, this);
    if (!choice)
        return;
    asOneStep(*m_text, [&] {
        m_text->setSelectionFontName(choice->font.family());
        m_text->setSelectionFontSize(choice->font.pointSizeF());
        m_text->setSelectionBold(choice->font.bold());
        m_text->setSelectionItalic(choice->font.italic());
        m_text->setSelectionUnderline(choice->font.underline());
        m_text->setSelectionStrikeout(choice->font.strikeOut());
        if (choice->color.isValid())
            m_text->setSelectionColor(choice->color);
    });
    showSelectionStates();
    m_toolbar->showFontAndSize(choice->font.family(), choice->font.pointSizeF());
    backToText();
}

void RTFEditor::applyStyle() {
    const std::optional<rtfeditor::TextStyle> style =
        rtfeditor::textStyleNamed(m_toolbar->styleBox()->currentText());
    m_toolbar->showStyleLook();
    if (style) {
        asOneStep(*m_text, [&] {
            m_text->setSelectionFontSize(style->size);
            m_text->setSelectionBold(style->bold);
        });
        showSelectionStates();
    }
    backToText();
}

// The selection takes the font box's name and the size box's size; an
// empty box (the selection had several) keeps what the selection has.
void RTFEditor::applyFontAndSize() {
    const QString family = m_toolbar->fontBox()->currentText().trimmed();
    const double size = LeadingNumber(m_toolbar->sizeBox()->currentText());
    asOneStep(*m_text, [&] {
        m_text->setSelectionFontName(family);
        m_text->setSelectionFontSize(size);
    });
    showSelectionStates();
    backToText();
}

void RTFEditor::applySize() {
    const double size = LeadingNumber(m_toolbar->sizeBox()->currentText());
    asOneStep(*m_text, [&] { m_text->setSelectionFontSize(size); });
    showSelectionStates();
    backToText();
}

void RTFEditor::upperCase() {
    asOneStep(*m_text, [this] { m_text->changeSelectionCase(true); });
}

void RTFEditor::lowerCase() {
    asOneStep(*m_text, [this] { m_text->changeSelectionCase(false); });
}

void RTFEditor::undo() {
    m_text->undo();
}

void RTFEditor::cut() {
    if (m_text->selectionLength() == 0)
        return;
    m_platform.clipboard.clear();
    m_platform.clipboard.setText(m_text->selectionText());
    asOneStep(*m_text, [this] { m_text->replaceSelection(QString()); });
}

void RTFEditor::copy() {
    if (m_text->selectionLength() == 0)
        return;
    m_platform.clipboard.clear();
    m_platform.clipboard.setText(m_text->selectionText());
}

// Plain text only: formatting on the clipboard is not taken. A clipboard
// that holds a picture and no text gives the picture.
void RTFEditor::paste() {
    const QString text = m_platform.clipboard.text();
    const QImage picture = text.isEmpty() ? m_platform.clipboard.image() : QImage();
    asOneStep(*m_text, [&] {
        if (!text.isEmpty())
            m_text->pasteText(text);
        else if (!picture.isNull())
            m_text->pastePicture(picture);
    });
}

void RTFEditor::selectAll() {
    m_text->setFocus(Qt::OtherFocusReason);
    m_text->selectAll();
}

void RTFEditor::insertImage() {
    const std::optional<QString> path =
        m_platform.pickers.chooseOpenFile(QStringLiteral("Open Objects"), PictureFilter, this);
    if (!path)
        return;
    QImageReader reader(*path);
    reader.setDecideFormatFromContent(true);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        m_platform.prompter.message(QStringLiteral("Invalid Picture File."), EditorTitle,
                                    MessageButtons::Ok, MessageIcon::Critical);
        return;
    }
    m_platform.clipboard.clear();
    m_platform.clipboard.setImage(picture);
    const QImage pasted = m_platform.clipboard.image();
    asOneStep(*m_text, [&] { m_text->pastePicture(pasted); });
    backToText();
}

void RTFEditor::applyRulerPosition(int position) {
    if (const std::optional<int> indent = rtfeditor::rulerIndentTwips(position))
        asOneStep(*m_text, [&] { m_text->setSelectionIndent(*indent); });
}

// Mixed stops over several paragraphs start the dialog empty; OK gives
// every selected paragraph the stops set there.
void RTFEditor::chooseTabs() {
    RtfEditorTabsDialog dialog(
        m_text->selectionTabStops().value_or(QList<RichTextControl::TabStop>()), this);
    InstallHelpKey(dialog, m_platform.help, HelpTopic::InvoiceHeader);
    if (m_platform.modal.runDialog(dialog) == QDialog::Accepted) {
        const QList<RichTextControl::TabStop> stops = dialog.stops();
        asOneStep(*m_text, [&] { m_text->setSelectionTabStops(stops); });
    }
    backToText();
}
