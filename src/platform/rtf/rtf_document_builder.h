#pragma once

#include "platform/rtf/rtf_state.h"
#include "platform/rtf/rtf_tables.h"

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QTextCursor>

#include <map>
#include <utility>

class QTextDocument;
class QTextList;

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
    // Ends the last paragraph unless a paragraph mark already ended it.
    void finish(const ParaProps& paragraph, const CharProps& chars);

    bool full() const { return m_full; }

private:
    bool openPendingBlock();
    void flushRun();
    void applyParagraph(const ParaProps& paragraph, const CharProps& chars);
    void applyList(const ParaProps& paragraph, NumberStyle style);
    QTextCharFormat charFormat(const CharProps& chars) const;

    QTextDocument& m_document;
    const Tables& m_tables;
    QTextCursor m_cursor;

    QString m_run;
    CharProps m_runChars;
    bool m_blockPending = false;     // a paragraph mark asked for a new block
    bool m_blockHasContent = false;  // the open block received text or a picture
    bool m_breakBeforeBlock = false; // the open block starts a page
    bool m_breakBeforePending = false;
    bool m_full = false;
    qsizetype m_characters = 0;
    int m_paragraphs = 1;
    int m_listItems = 0;

    // Lists of \ls paragraphs by (\ls, \ilvl): they continue across other
    // paragraphs. Lists of \pn paragraphs continue only from the paragraph
    // just before.
    std::map<std::pair<int, int>, QTextList*> m_overrideLists;
    QTextList* m_previousList = nullptr;
    std::pair<int, int> m_previousPnKey{-1, -1};
    bool m_previousWasPnItem = false;
};

} // namespace rtf
