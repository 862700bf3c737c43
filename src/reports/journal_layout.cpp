/*
 * Lays out the printed sales journal as pages of print operations, without touching a printer. A
 * file-local printer object keeps the current font, stamps it onto each blank line or text line it
 * records, and opens pages on request. LayoutSalesJournal drives it through the title, the column
 * heading, the entries with their page breaks and footers, then the closing rule and sums. The
 * heading and footer calls set fonts themselves, so the order of calls decides the font of every
 * later line.
 */
#include "reports/journal_layout.h"

namespace {

const QString TimesNewRoman = QStringLiteral("Times New Roman");
const QString CourierNew = QStringLiteral("Courier New");
constexpr int RuleWidth = 104;
constexpr int TabWidth = 8;

// Columns count from the entry's own start. "1234\tX" gives four blanks before X, and
// "12345678\tX" gives eight, because the do-while always adds at least one blank.
QString expandTabs(const QString& text) {
    QString out;
    out.reserve(text.size() + TabWidth);
    for (QChar c : text) {
        if (c == u'\t') {
            do
                out += u' ';
            while (out.size() % TabWidth != 0);
        } else {
            out += c;
        }
    }
    return out;
}

// Moves a text that would start inside the text before it to one blank
// after that text, so that large sums never print over each other (the
// closing line's font is fixed-pitch, so columns are characters).
QList<ColumnText> ColumnsWithoutOverlap(QList<ColumnText> texts) {
    for (qsizetype i = 1; i < texts.size(); ++i) {
        const ColumnText& before = texts[i - 1];
        // Compares with the previous text's already moved column, so shifts cascade. A
        // 70-character caption at column 5 pushes a sum set at 65 to 76, and the next text then
        // starts no earlier than 76 plus that sum's length plus one.
        texts[i].column = qMax(texts[i].column, before.column + int(before.text.size()) + 1);
    }
    return texts;
}

// Keeps the current font as the printer would, and collects the operations.
class JournalPrinter {
public:
    // Opening the first page here means line() and blankLines() always have a page to append to.
    explicit JournalPrinter(int pageCount) : m_pageCount(pageCount) { newPage(); }

    JournalFont& font() { return m_font; }

    void blankLines(int count) {
        for (int i = 0; i < count; ++i)
            m_pages.last().append(JournalPrintOp{JournalPrintOp::Kind::BlankLine, m_font, {}});
    }
    void line(QList<ColumnText> texts) {
        m_pages.last().append(JournalPrintOp{JournalPrintOp::Kind::Line, m_font, std::move(texts)});
    }
    void newPage() { m_pages.append(JournalPage()); }

    // Leaves the font at Courier New 8 point, upright and not bold, for the entry lines that
    // follow.
    void heading(const QString& taxWord, const QString& shippingWord) {
        m_font.family = CourierNew;
        m_font.pointSize = 8;
        m_font.italic = false;
        blankLines(2);
        m_font.bold = true;
        line({{5, QStringLiteral("INV #")},
              {17, QStringLiteral("DATE")},
              {30, QStringLiteral("CUSTOMER NAME")},
              {68, QStringLiteral("SUBTOTAL")},
              {81, taxWord.toUpper()},
              {89, shippingWord.toUpper()},
              {104, QStringLiteral("TOTAL")}});
        line({{5, QString(RuleWidth, u'_')}});
        blankLines(1);
        m_font.bold = false;
    }

    void footer(int page) {
        m_font.family = TimesNewRoman;
        m_font.bold = false;
        line({{80, QStringLiteral("Page %1 of %2").arg(page).arg(m_pageCount)}});
    }

    QList<JournalPage> take() { return std::move(m_pages); }

private:
    int m_pageCount;
    JournalFont m_font{TimesNewRoman, 12, false, false};
    QList<JournalPage> m_pages;
};

} // namespace

int JournalPageCount(qsizetype entries) {
    // Zero or negative counts still give one page, for the title and sums. With 74 entries, 1 + 73
    // / 73 gives 2.
    if (entries <= 0)
        return 1;
    return int(1 + (entries - 1) / JournalEntriesPerPage);
}

QList<JournalPage> LayoutSalesJournal(const JournalPrintInput& input) {
    const int pageCount = JournalPageCount(input.entries.size());
    JournalPrinter printer(pageCount);

    // Title block.
    printer.font() = {TimesNewRoman, 12, false, true};
    // The title prints in 12 point Times New Roman italic, and the stamp under it drops to 8 point
    // upright.
    printer.blankLines(1);
    printer.line({{5, input.company + QStringLiteral(" Sales Journal")}});
    printer.font().pointSize = 8;
    printer.font().italic = false;
    printer.line({{7, PrintedStamp(input.printedAt)}});

    printer.heading(input.taxWord, input.shippingWord);

    int page = 0;
    int linesOnPage = 0;
    for (qsizetype i = 0; i < input.entries.size(); ++i) {
        printer.line({{5, expandTabs(input.entries[i])}});
        // The first break comes after index 73, so page 1 holds 74 entries.
        if (i % JournalEntriesPerPage == 0 && i > 1) {
            // The i > 1 test keeps index 0, which is also a multiple of 73, from breaking the page
            // after the first entry.
            printer.blankLines(3);
            printer.font().family = TimesNewRoman;
            printer.font().pointSize = 8;
            printer.font().bold = false;
            printer.footer(++page);
            printer.newPage();
            linesOnPage = 0;
            printer.blankLines(2);
            printer.heading(input.taxWord, input.shippingWord);
        }
        ++linesOnPage;
    }

    // Closing block.
    printer.font().bold = true;
    // The closing block keeps the heading's Courier New 8 point, now in bold.
    printer.line({{5, QString(RuleWidth, u'_')}});
    printer.blankLines(1);
    printer.line(ColumnsWithoutOverlap({{5, input.totalEntriesCaption},
                                        {65, input.subTotalCaption},
                                        {79, input.taxCaption},
                                        {90, input.shippingCaption},
                                        {99, input.totalCaption}}));

    // A one-page journal ends with the sums and no footer. A longer one is padded with blank lines
    // toward the page length before its last footer.
    if (pageCount > 1) {
        printer.blankLines(JournalEntriesPerPage - linesOnPage);
        printer.blankLines(2);
        printer.footer(pageCount);
    }
    return printer.take();
}

QString SalesJournalHeaderCaption(const QString& taxWord, const QString& shippingWord) {
    // The gaps between headings are fixed, so a longer tax or shipping word shifts every heading
    // after it.
    return QStringLiteral("INV #      DATE           CUSTOMER NAME                                "
                          "SUBTOTAL    ") +
           taxWord.toUpper() + QStringLiteral("      ") + shippingWord.toUpper() +
           QStringLiteral("        TOTAL");
}

QString PrintedStamp(const QString& printedAt) {
    return QStringLiteral("Printed: ") + printedAt;
}
