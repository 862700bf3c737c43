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
class QTextTableCellFormat;

// Puts what the reader finds into a QTextDocument: runs of text with their
// character format, pictures, and paragraphs with their alignment, indents,
// tabs and list membership. Paragraph properties are applied when the
// paragraph ends, as Rich Text Format defines them. Stops taking content once
// the document has reached its size limits.
//
// List items become items of a QTextList, which numbers them from 1. A
// number QTextList cannot show (a list starting elsewhere, the label a file
// gives an item whose list it does not define) is kept as the paragraph's
// text: the label, a tab and a tab stop at the hanging indent, as word
// processors show it to readers without lists.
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
    // The section starts on a new page (\sectd, \sbkpage) or goes on on the
    // page of the one before (\sbknone). A section without \sectd takes over
    // the kind of the section before.
    void sectionOnNewPage();
    void continueSection();
    // Text of {\listtext} or {\pntext}: the label of the paragraph it
    // starts, shown when the file defines no list for the paragraph.
    void appendListText(QStringView text, const CharProps& chars);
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
        // Columns of the last row whose bottom line is the row's own, and the
        // line it becomes when another row follows (the row's inner line).
        QList<int> bottomFromRow;
        Border lineBelow;
    };

    void openTable();
    void closeTable();
    void startRow(OpenTable& open);
    void mapCells(OpenTable& open, const RowDefinition& row);
    void moveToCell(OpenTable& open);
    void formatRow(OpenTable& open, const RowDefinition& row);
    void setCellLine(QTextTableCellFormat& format, Side side, const Border& line) const;
    void mergeRow(OpenTable& open, const RowDefinition& row);
    bool takeCells(int count);
    void forgetLists();

    // How a paragraph is numbered or bulleted: by a style and the number of
    // its list's first item, or by a label the file gives as text.
    struct ListItem {
        NumberStyle style = NumberStyle::None;
        int start = 1;
        QString label;
    };
    // A list as far as it has been read: its QTextList, if it has one, and
    // the number of its items so far.
    struct ListRun {
        QTextList* list = nullptr;
        int items = 0;
    };

    bool openPendingBlock();
    void flushRun();
    void applyParagraph(const ParaProps& paragraph, const CharProps& chars);
    ListItem listItemOf(const ParaProps& paragraph) const;
    ListRun& continueList(const ParaProps& paragraph, const ListItem& item);
    void insertLabel(const QString& label, const CharProps& chars);
    bool nextStartsPage() const;
    void setNextStartsPage(bool on);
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
    bool m_continuousSections = false; // sections go on on the page before
    // A \sect came and nothing after it yet: the next section's own words
    // still decide whether it starts a page.
    bool m_sectionOpen = false;
    bool m_full = false;
    qsizetype m_characters = 0;
    int m_paragraphs = 1;
    int m_listItems = 0;
    int m_tableCells = 0;
    std::vector<OpenTable> m_open;

    // Lists of \ls paragraphs by (\ls, \ilvl): they continue across other
    // paragraphs. Lists of \pn paragraphs continue only from the paragraph
    // just before.
    std::map<std::pair<int, int>, ListRun> m_overrideLists;
    ListRun m_pnList;
    std::pair<int, int> m_previousPnKey{-1, -1};
    bool m_previousWasPnItem = false;

    QString m_listText; // the label given for the paragraph being read
    CharProps m_listTextChars;
};

} // namespace rtf
