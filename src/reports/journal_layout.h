#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The printed sales journal as data: pages of print operations that a text
// printer carries out one after the other. Columns are character columns of
// the operation's font: column n starts n - 1 average character widths right
// of the left edge of the printable area.

struct JournalFont {
    QString family;
    int pointSize = 8;
    bool bold = false;
    bool italic = false;

    bool operator==(const JournalFont&) const = default;
};

struct ColumnText {
    int column = 1;
    QString text;

    bool operator==(const ColumnText&) const = default;
};

struct JournalPrintOp {
    enum class Kind {
        BlankLine, // an empty line in the font
        Line,      // one line holding the texts at their columns
    };
    Kind kind = Kind::BlankLine;
    JournalFont font;
    QList<ColumnText> texts;

    bool operator==(const JournalPrintOp&) const = default;
};

using JournalPage = QList<JournalPrintOp>;

// What the journal window shows, which the printout repeats.
struct JournalPrintInput {
    QStringList entries; // the JournalEntry texts, in list order
    QString totalEntriesCaption;
    QString subTotalCaption;
    QString taxCaption;
    QString shippingCaption;
    QString totalCaption;
    QString company;      // business name
    QString taxWord;      // "TAX", "VAT" or "GST"
    QString shippingWord; // "Shipping" or "Carriage"
    QString printedAt;    // the current date and time in the general date form
};

// Entries on every page after the first; the first page holds one more.
inline constexpr int JournalEntriesPerPage = 73;

// 1 + (n - 1) div 73: 1 page for up to 73 entries, 2 for 74 to 146, ...
int JournalPageCount(qsizetype entries);

// The pages of the printout. Page 1 starts with the title and holds entries
// 1 to 74; a page is broken after entry 74, 147, 220, ... with three blank
// lines and the footer "Page p of m", and the next page starts with two blank
// lines and the column heading. The closing rule and sums follow the last
// entry (alone on a last page when the count is 74, 147, ...), and a journal
// of more than one page ends with the footer of its last page. A TAB in an
// entry is printed as blanks up to the next multiple of 8 characters.
QList<JournalPage> LayoutSalesJournal(const JournalPrintInput& input);

// The caption of the journal window's column heading lblHeader.
QString SalesJournalHeaderCaption(const QString& taxWord, const QString& shippingWord);

// The stamp under the title: "Printed: " and the moment.
QString PrintedStamp(const QString& printedAt);
