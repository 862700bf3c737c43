#pragma once

#include "platform/rtf/rtf_state.h"
#include "platform/rtf/rtf_tables.h"

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QTextCursor>

#include <map>
#include <utility>
#include <vector>

class QTextDocument;
class QTextList;
class QTextTable;

// Puts what the reader finds into a QTextDocument: runs of text with their
// character format, pictures, and paragraphs with their alignment, indents,
// tabs and list membership. Paragraph properties are applied when the
// paragraph ends, as Rich Text Format defines them. Stops taking content once
// the document has reached its size limits.
namespace rtf {

class DocumentBuilder {
public:
    DocumentBuilder(QTextDocument& document, const Tables& tables);

    void appendText(QStringView text, const CharProps& chars);
    void appendImage(const QImage& image, QSizeF sizePixels, const CharProps& chars);
    void endParagraph(const ParaProps& paragraph, const CharProps& chars);
    void pageBreak(const ParaProps& paragraph, const CharProps& chars);
    // \sect: ends the paragraph and starts the next one on a new page,
    // unless the new section says it continues on the same page.
    void sectionBreak(const ParaProps& paragraph, const CharProps& chars);
    void continueSection();
    // Ends the last paragraph unless a paragraph mark already ended it.
    void finish(const ParaProps& paragraph, const CharProps& chars);
    // Ends a header or footer read before the body: what follows starts a
    // new paragraph.
    void endRegion(const ParaProps& paragraph, const CharProps& chars);
    // Starts a footer read after the body: a paragraph of its own.
    void beginRegion();

    // Tables. Content goes into the table cell of the given nesting level
    // (0: outside tables), opening and closing tables and rows as needed.
    void setTableLevel(int level);
    // \cell and \row; false when no table takes them (past the caps).
    bool endCell(int level, const ParaProps& paragraph, const CharProps& chars);
    bool endRow(int level, const ParaProps& paragraph, const CharProps& chars);

    bool full() const { return m_full; }

private:
    struct OpenTable {
        QTextTable* table = nullptr;
        int row = 0;
        int cell = 0;             // index of the cell within its row
        bool rowClosed = false;   // \row came; more content starts a row
        bool cellPending = false; // \cell came; more content moves to the next cell
        QList<int> grid;          // right edges of the columns, in twips
        QList<int> firstColumn;   // of each cell of the current row
        QList<int> lastColumn;
        std::map<int, int> verticalStart; // column -> row where a vertical merge began
    };

    void openTable();
    void closeTable();
    void startRow(OpenTable& open);
    void mapCells(OpenTable& open, const RowDefinition& row);
    void moveToCell(OpenTable& open);
    void formatRow(OpenTable& open, const RowDefinition& row);
    void mergeRow(OpenTable& open, const RowDefinition& row);
    bool takeCells(int count);
    void forgetLists();

    bool openPendingBlock();
    void flushRun();
    void applyParagraph(const ParaProps& paragraph, const CharProps& chars);
    void applyList(const ParaProps& paragraph, NumberStyle style);
    QTextCharFormat charFormat(const CharProps& chars) const;
    richtext::ParagraphLine lineOf(const Border& border) const;

    QTextDocument& m_document;
    const Tables& m_tables;
    QTextCursor m_cursor;

    QString m_run;
    CharProps m_runChars;
    bool m_blockPending = false;     // a paragraph mark asked for a new block
    bool m_blockHasContent = false;  // the open block received text or a picture
    bool m_breakBeforeBlock = false; // the open block starts a page
    bool m_breakBeforePending = false;
    bool m_sectionBreak = false; // the pending page break comes from \sect
    bool m_full = false;
    qsizetype m_characters = 0;
    int m_paragraphs = 1;
    int m_listItems = 0;
    int m_tableCells = 0;
    std::vector<OpenTable> m_open;

    // Lists of \ls paragraphs by (\ls, \ilvl): they continue across other
    // paragraphs. Lists of \pn paragraphs continue only from the paragraph
    // just before.
    std::map<std::pair<int, int>, QTextList*> m_overrideLists;
    QTextList* m_previousList = nullptr;
    std::pair<int, int> m_previousPnKey{-1, -1};
    bool m_previousWasPnItem = false;
};

} // namespace rtf
