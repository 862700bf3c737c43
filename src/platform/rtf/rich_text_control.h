#pragma once

#include "platform/rtf/rich_text_renderer.h"
#include "store/data_folder.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <QTextEdit>

#include <optional>

class QPainter;
class QTextCharFormat;

// The rich-text control: holds, edits, shows and prints a formatted document
// (the invoice header, the header editor's text area, the list editor's
// plain text). A QTextEdit with the operations its callers rely on:
//  - the document as Rich Text Format (file, bytes) or plain text;
//  - the selection and its character and paragraph attributes, where an
//    attribute that differs within the selection has no single value
//    (std::nullopt);
//  - pasting of plain text and pictures only (formatting on the clipboard
//    is not taken), undo, a display-only background colour;
//  - rendering a range of the document onto a printer page.
// Positions count characters of the plain text, a paragraph break and a
// picture counting one each. textChanged() is emitted after every change of
// the document; selectionChanged() after every change of the selection or
// of the caret position.
class RichTextControl : public QTextEdit {
    Q_OBJECT

public:
    enum class Alignment { Left, Center, Right, Justify };
    // A tab stop of a paragraph: its position in twips from the left margin
    // and how text aligns on it (a decimal stop aligns on the decimal point).
    struct TabStop {
        enum class Kind { Left, Center, Right, Decimal };
        int twips = 0;
        Kind kind = Kind::Left;
        bool operator==(const TabStop&) const = default;
    };

    explicit RichTextControl(QWidget* parent = nullptr);
    ~RichTextControl() override;

    // --- the document ---
    // Replaces the document with the file's content: Rich Text Format when
    // the file starts with "{\rtf", otherwise plain Windows-1252 text.
    // Returns false, leaving the document as it was, when the file cannot be
    // read (or is larger than any header could be).
    bool loadFile(const QString& path);
    // Writes the document as Rich Text Format, replacing the file in one step.
    bool saveFile(const QString& path) const;
    // The same, telling which file and, on failure, the system's reason.
    FileResult saveFileResult(const QString& path) const;
    QByteArray rtf() const;
    // Rich Text Format bytes replace the document; other bytes are taken as
    // plain Windows-1252 text. Clears the undo history.
    void setRtf(const QByteArray& bytes);
    // The visible characters, paragraphs separated by "\n".
    QString plainText() const;

    // --- the selection ---
    int selectionStart() const;
    int selectionLength() const;
    void setSelection(int start, int length);
    // The selected characters, paragraphs separated by "\n".
    QString selectionText() const;
    void replaceSelection(const QString& text);
    // Replaces the selected letters by their upper- or lower-case form,
    // keeping each character's formatting and the selection.
    void changeSelectionCase(bool upper);

    std::optional<QString> selectionFontName() const;
    std::optional<double> selectionFontSize() const; // points
    std::optional<bool> selectionBold() const;
    std::optional<bool> selectionItalic() const;
    std::optional<bool> selectionUnderline() const;
    std::optional<bool> selectionStrikeout() const;
    std::optional<QColor> selectionColor() const;
    void setSelectionFontName(const QString& family);
    void setSelectionFontSize(double points); // 0 or less keeps the sizes
    void setSelectionBold(bool on);
    void setSelectionItalic(bool on);
    void setSelectionUnderline(bool on);
    void setSelectionStrikeout(bool on);
    void setSelectionColor(const QColor& color);

    // Paragraph attributes of the paragraphs the selection touches.
    std::optional<Alignment> selectionAlignment() const;
    std::optional<bool> selectionBullets() const;
    // Indents in twips: where the first line starts, how far the following
    // lines start right of it (the hanging indent), and the right indent.
    std::optional<int> selectionIndent() const;
    std::optional<int> selectionHangingIndent() const;
    std::optional<int> selectionRightIndent() const;
    void setSelectionAlignment(Alignment alignment);
    // Bullets off give each paragraph back the indents it had before bullets
    // came on in this control; one that came with bullets keeps its text
    // where it was.
    void setSelectionBullets(bool on);
    void setSelectionIndent(int twips);
    void setSelectionHangingIndent(int twips);
    void setSelectionRightIndent(int twips);
    // The tab stops of the selected paragraphs, in order of position.
    std::optional<QList<TabStop>> selectionTabStops() const;
    void setSelectionTabStops(const QList<TabStop>& stops);

    // The 0-based line, counting wrapped lines, that holds the position.
    int lineOfPosition(int position) const;

    // Insert at the caret, replacing the selection.
    void pasteText(const QString& text);
    void pastePicture(const QImage& picture);

    // Background of the display only; not part of the document.
    void setDisplayBackground(const QColor& color);
    QColor displayBackground() const;

    // Draws the document from `from` on into drawTwips on the painter's
    // device (see RichTextRenderer); returns the first position not drawn.
    int renderRange(QPainter* painter, const QRect& pageTwips, const QRect& drawTwips, int from);
    // Drops the layout kept between renderRange calls.
    void releaseRenderState();

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void setPlainContent(const QString& text);
    void caretMoved();
    QList<QTextCharFormat> selectionFormats() const;
    template <typename T, typename Read> std::optional<T> commonCharValue(Read read) const;
    template <typename T, typename Read> std::optional<T> commonBlockValue(Read read) const;
    void mergeSelectionFormat(const QTextCharFormat& format);
    template <typename Change> void changeIndents(Change change);

    RichTextRenderer m_renderer;
    bool m_hadSelection = false;
};
