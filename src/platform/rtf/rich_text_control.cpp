#include "platform/rtf/rich_text_control.h"

#include "platform/rtf/rich_text_images.h"
#include "platform/rtf/rich_text_indents.h"
#include "platform/rtf/rich_text_units.h"
#include "platform/rtf/rtf_code_page.h"
#include "platform/rtf/rtf_limits.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/rtf_writer.h"
#include "store/file_replace.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QMimeData>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {

// Windows and old Macintosh line ends become "\n", which the document reads
// as a paragraph break; a lone CR would otherwise make one as well.
QString normalizeLineEnds(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// The document's own separators and non-breaking spaces as plain text.
QString plainCharacters(QString text) {
    for (QChar& c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
        else if (c == QChar::Nbsp)
            c = u' ';
    }
    return text;
}

} // namespace

RichTextControl::RichTextControl(QWidget* parent) : QTextEdit(parent) {
    setFont(QFont(QStringLiteral("Arial"), 10));
    setAcceptRichText(false);
    // Lists indent as in documents read from files, by the usual hanging indent.
    document()->setIndentWidth(richtext::twipsToPixels(richtext::listHangingTwips));
    connect(this, &QTextEdit::cursorPositionChanged, this, &RichTextControl::caretMoved);
    connect(this, &QTextEdit::selectionChanged, this,
            [this] { m_hadSelection = textCursor().hasSelection(); });
}

RichTextControl::~RichTextControl() = default;

// QTextEdit reports changes of a selection but not moves of a bare caret;
// those are reported here, so that every change is told once.
void RichTextControl::caretMoved() {
    const bool hasSelection = textCursor().hasSelection();
    const bool report = !hasSelection && !m_hadSelection;
    m_hadSelection = hasSelection;
    if (report)
        Q_EMIT selectionChanged();
}

bool RichTextControl::loadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > rtf::limits::maxFileBytes)
        return false;
    const QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    setRtf(content);
    return true;
}

// Saved like every data file: through a temporary file of its own, under
// the folder's lock, with the folder synced after the rename.
bool RichTextControl::saveFile(const QString& path) const {
    return saveFileResult(path).ok;
}

FileResult RichTextControl::saveFileResult(const QString& path) const {
    return WriteFileAtomically(path, rtf());
}

QByteArray RichTextControl::rtf() const {
    return RtfWriter::write(*document());
}

void RichTextControl::setRtf(const QByteArray& bytes) {
    releaseRenderState();
    if (RtfReader::isRtf(bytes)) {
        RtfReader::read(bytes, *document());
        setTextCursor(QTextCursor(document()));
    } else {
        setPlainContent(rtf::decodeCp1252(bytes));
    }
}

void RichTextControl::setPlainContent(const QString& text) {
    setPlainText(normalizeLineEnds(text));
}

QString RichTextControl::plainText() const {
    return plainCharacters(document()->toRawText());
}

int RichTextControl::selectionStart() const {
    return textCursor().selectionStart();
}

int RichTextControl::selectionLength() const {
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void RichTextControl::setSelection(int start, int length) {
    const int end = qMax(0, document()->characterCount() - 1);
    start = qBound(0, start, end);
    QTextCursor cursor(document());
    cursor.setPosition(start);
    cursor.setPosition(qBound(start, start + qMax(0, length), end), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

QString RichTextControl::selectionText() const {
    return plainCharacters(textCursor().selectedText());
}

void RichTextControl::replaceSelection(const QString& text) {
    QTextCursor cursor = textCursor();
    cursor.insertText(normalizeLineEnds(text));
    setTextCursor(cursor);
}

int RichTextControl::lineOfPosition(int position) const {
    const QTextDocument* doc = document();
    position = qBound(0, position, qMax(0, doc->characterCount() - 1));
    const QTextBlock target = doc->findBlock(position);
    doc->documentLayout()->blockBoundingRect(target); // lays out everything up to it
    int line = 0;
    for (QTextBlock block = doc->begin(); block.isValid() && block != target; block = block.next())
        line += block.isVisible() ? qMax(1, block.layout()->lineCount()) : 0;
    const QTextLayout* layout = target.layout();
    if (layout && layout->lineCount() > 0) {
        const QTextLine inBlock = layout->lineForTextPosition(position - target.position());
        if (inBlock.isValid())
            line += inBlock.lineNumber();
    }
    return line;
}

void RichTextControl::pasteText(const QString& text) {
    replaceSelection(text);
}

void RichTextControl::pastePicture(const QImage& picture) {
    if (picture.isNull())
        return;
    // A picture too large to be saved again is shrunk to what can be.
    const QImage stored = qMax(picture.width(), picture.height()) > rtf::limits::maxPictureSide
                              ? picture.scaled(rtf::limits::maxPictureSide,
                                               rtf::limits::maxPictureSide, Qt::KeepAspectRatio)
                              : picture;
    QTextImageFormat format;
    format.setName(richtext::addImageResource(*document(), stored));
    // Shown at its own resolution where it states one, else pixel for pixel.
    const double scaleX =
        picture.dotsPerMeterX() > 0 ? 96.0 / (picture.dotsPerMeterX() * 0.0254) : 1;
    const double scaleY =
        picture.dotsPerMeterY() > 0 ? 96.0 / (picture.dotsPerMeterY() * 0.0254) : 1;
    format.setWidth(picture.width() * scaleX);
    format.setHeight(picture.height() * scaleY);
    QTextCursor cursor = textCursor();
    cursor.insertImage(format);
    setTextCursor(cursor);
}

void RichTextControl::setDisplayBackground(const QColor& color) {
    QPalette colors = palette();
    colors.setColor(QPalette::Base, color);
    setPalette(colors);
}

QColor RichTextControl::displayBackground() const {
    return palette().color(QPalette::Base);
}

int RichTextControl::renderRange(QPainter* painter, const QRect& pageTwips, const QRect& drawTwips,
                                 int from) {
    if (!painter)
        return qMax(0, document()->characterCount() - 1);
    return m_renderer.render(*document(), *painter, pageTwips, drawTwips, from);
}

void RichTextControl::releaseRenderState() {
    m_renderer.release();
}

bool RichTextControl::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasImage() || source->hasText();
}

// Pasting and dropping take a picture or plain text, never formatted text.
void RichTextControl::insertFromMimeData(const QMimeData* source) {
    if (source->hasImage())
        pastePicture(qvariant_cast<QImage>(source->imageData()));
    else if (source->hasText())
        pasteText(source->text());
}
