/*
 * Checks LayoutSalesJournal, which turns a JournalPrintInput of entry texts, sum captions and
 * column words into pages of print operations. Each operation is either a blank line or a line of
 * texts at given columns in a given font. outline reduces a page to short labels, so whole pages
 * compare in one line. This shows the page capacities: 74 entries on the first page, 73 on later
 * ones, with one fewer on whichever page must also hold the closing block. It also shows the
 * footer that appears only when there is more than one page.
 */
#include "reports/journal_layout.h"

#include <QTest>

namespace {

using Kind = JournalPrintOp::Kind;

// The fonts that titleHeadingAndEntriesInDetail expects for the title, the time stamp, the heading
// with rules and sums, and the entry lines.
const JournalFont TitleFont{"Times New Roman", 12, false, true};
const JournalFont StampFont{"Times New Roman", 8, false, false};
const JournalFont HeadingFont{"Courier New", 8, true, false};
const JournalFont EntryFont{"Courier New", 8, false, false};

// The entries are "E1" to "En", so outline can list them by name. Only the total-entries caption
// depends on the count; the other captions are fixed.
JournalPrintInput journalOf(int entries, const QString& taxWord = QStringLiteral("TAX"),
                            const QString& shippingWord = QStringLiteral("Shipping")) {
    JournalPrintInput input;
    for (int i = 0; i < entries; ++i)
        input.entries.append(QStringLiteral("E%1").arg(i + 1));
    input.totalEntriesCaption = QStringLiteral("Total Entries: %1").arg(entries);
    input.subTotalCaption = QStringLiteral("$1.00");
    input.taxCaption = QStringLiteral("$2.00");
    input.shippingCaption = QStringLiteral("$3.00");
    input.totalCaption = QStringLiteral("$6.00");
    input.company = QStringLiteral("Acme");
    input.taxWord = taxWord;
    input.shippingWord = shippingWord;
    input.printedAt = QStringLiteral("6/15/2024 10:00:00 AM");
    return input;
}

// Blank lines carry no texts, so they give an empty string here.
QString firstText(const JournalPrintOp& op) {
    return op.texts.isEmpty() ? QString() : op.texts.first().text;
}

// A compact picture of a page: "title", "stamp", "heading", "rule", "E12",
// "sums", "Page 1 of 2", and "blank xN" for runs of blank lines.
QStringList outline(const JournalPage& page) {
    QStringList out;
    int blanks = 0;
    // Collapses the current run of blank lines into one "blank xN" label and resets the count. It
    // must run before each non-blank label, and once more at the end.
    const auto flushBlanks = [&] {
        if (blanks > 0)
            out.append(QStringLiteral("blank x%1").arg(blanks));
        blanks = 0;
    };
    for (const JournalPrintOp& op : page) {
        if (op.kind == Kind::BlankLine) {
            ++blanks;
            continue;
        }
        flushBlanks();
        const QString text = firstText(op);
        // Labels are recognised by the first text of an operation. Entries and page footers fall
        // through and keep their own text.
        if (text.endsWith(u" Sales Journal"))
            out.append(QStringLiteral("title"));
        else if (text.startsWith(u"Printed: "))
            out.append(QStringLiteral("stamp"));
        else if (text == u"INV #")
            out.append(QStringLiteral("heading"));
        else if (text.startsWith(u"____"))
            out.append(QStringLiteral("rule"));
        else if (text.startsWith(u"Total Entries"))
            out.append(QStringLiteral("sums"));
        else
            out.append(text);
    }
    flushBlanks();
    return out;
}

// Both ends are inclusive, so entries(75, 146) gives 72 labels.
QStringList entries(int from, int to) {
    QStringList out;
    for (int i = from; i <= to; ++i)
        out.append(QStringLiteral("E%1").arg(i));
    return out;
}

const QStringList Title{"blank x1", "title", "stamp"};
const QStringList Heading{"blank x2", "heading", "rule", "blank x1"};
// Two blank lines start every further page, then the heading with its own two.
const QStringList NextPageHeading{"blank x4", "heading", "rule", "blank x1"};
const QStringList Closing{"rule", "blank x1", "sums"};

} // namespace

class TestJournalLayout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // With 74 entries on the first page and 73 on later pages, and room for the closing block only
    // on a page with one entry fewer: 73 fits on one page, 146 = 74 + 72 fits on two, and 219 = 74
    // + 73 + 72 fits on three. Zero entries still give one page.
    void pageCount_data() {
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("pages");
        QTest::newRow("none") << 0 << 1;
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("73") << 73 << 1;
        QTest::newRow("74") << 74 << 2;
        QTest::newRow("146") << 146 << 2;
        QTest::newRow("147") << 147 << 3;
        QTest::newRow("219") << 219 << 3;
        QTest::newRow("220") << 220 << 4;
    }
    void pageCount() {
        QFETCH(int, entries);
        QFETCH(int, pages);
        QCOMPARE(JournalPageCount(entries), pages);
        QCOMPARE(LayoutSalesJournal(journalOf(entries)).size(), pages);
    }

    // A single page has no "Page 1 of 1" footer; it ends right after the sums.
    void seventyThreeEntriesFitOnePage() {
        const auto pages = LayoutSalesJournal(journalOf(73));
        QCOMPARE(pages.size(), 1);
        QCOMPARE(outline(pages[0]), (Title + Heading + entries(1, 73) + Closing));
    }

    void seventyFourEntries() {
        const auto pages = LayoutSalesJournal(journalOf(74));
        QCOMPARE(pages.size(), 2);
        QCOMPARE(outline(pages[0]),
                 (Title + Heading + entries(1, 74) + QStringList{"blank x3", "Page 1 of 2"}));
        // The closing block stands alone under the heading; 72 + 2 blank lines
        // bring the footer down.
        QCOMPARE(outline(pages[1]),
                 (NextPageHeading + Closing + QStringList{"blank x74", "Page 2 of 2"}));
    }

    void hundredFortySixEntries() {
        const auto pages = LayoutSalesJournal(journalOf(146));
        QCOMPARE(pages.size(), 2);
        QCOMPARE(outline(pages[0]),
                 (Title + Heading + entries(1, 74) + QStringList{"blank x3", "Page 1 of 2"}));
        QCOMPARE(outline(pages[1]), (NextPageHeading + entries(75, 146) + Closing +
                                     QStringList{"blank x2", "Page 2 of 2"}));
    }

    // Page 2 is full with 73 entries, so the closing block moves to a page of its own.
    void hundredFortySevenEntries() {
        const auto pages = LayoutSalesJournal(journalOf(147));
        QCOMPARE(pages.size(), 3);
        QCOMPARE(outline(pages[0]),
                 (Title + Heading + entries(1, 74) + QStringList{"blank x3", "Page 1 of 3"}));
        QCOMPARE(outline(pages[1]),
                 (NextPageHeading + entries(75, 147) + QStringList{"blank x3", "Page 2 of 3"}));
        QCOMPARE(outline(pages[2]),
                 (NextPageHeading + Closing + QStringList{"blank x74", "Page 3 of 3"}));
    }

    // Only the tax word is used as given, while the shipping word is upper-cased to CARRIAGE. Each
    // blank line takes the font of the block it belongs to.
    void titleHeadingAndEntriesInDetail() {
        JournalPrintInput input = journalOf(0, QStringLiteral("VAT"), QStringLiteral("Carriage"));
        input.entries = QStringList{QStringLiteral("1001\t03/14/2024   Acme")};
        const JournalPage page = LayoutSalesJournal(input).first();
        const QString rule(104, u'_');
        const JournalPage expected{
            {Kind::BlankLine, TitleFont, {}},
            {Kind::Line, TitleFont, {{5, "Acme Sales Journal"}}},
            {Kind::Line, StampFont, {{7, "Printed: 6/15/2024 10:00:00 AM"}}},
            {Kind::BlankLine, EntryFont, {}},
            {Kind::BlankLine, EntryFont, {}},
            {Kind::Line,
             HeadingFont,
             {{5, "INV #"},
              {17, "DATE"},
              {30, "CUSTOMER NAME"},
              {68, "SUBTOTAL"},
              {81, "VAT"},
              {89, "CARRIAGE"},
              {104, "TOTAL"}}},
            {Kind::Line, HeadingFont, {{5, rule}}},
            {Kind::BlankLine, HeadingFont, {}},
            // The TAB after the number moves on to the next multiple of 8.
            {Kind::Line, EntryFont, {{5, "1001    03/14/2024   Acme"}}},
            {Kind::Line, HeadingFont, {{5, rule}}},
            {Kind::BlankLine, HeadingFont, {}},
            {Kind::Line,
             HeadingFont,
             {{5, "Total Entries: 0"}, {65, "$1.00"}, {79, "$2.00"}, {90, "$3.00"}, {99, "$6.00"}}},
        };
        // Comparing op by op lets a failure name the operation and the field that differ.
        QCOMPARE(page.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i) {
            QCOMPARE(page[i].kind, expected[i].kind);
            QCOMPARE(page[i].font, expected[i].font);
            QCOMPARE(page[i].texts, expected[i].texts);
        }
    }

    // Sums keep their columns while they fit; a longer one pushes the sums
    // after it to one blank past its end, so no two print over each other.
    void closingSumsNeverOverlap_data() {
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QList<int>>("columns");
        QTest::newRow("fitting") << QStringList{"$1,234.56", "$98.76", "$10.00", "$1,343.32"}
                                 << QList<int>{65, 79, 90, 99};
        // 13 characters from column 65 end at 77: the tax still starts at 79.
        QTest::newRow("subtotal just fits")
            << QStringList{"$3,410,231.48", "$255,767.36", "$4,120.00", "$3,670,118.84"}
            << QList<int>{65, 79, 91, 101};
        // The 22-character subtotal ends at 86, which pushes the tax to 88, shipping to 102 and
        // the total to 116.
        QTest::newRow("all large") << QStringList{"$92,233,720,368,547.75", "$1,000,000.00",
                                                  "$2,000,000.00", "$92,233,723,368,547.75"}
                                   << QList<int>{65, 88, 102, 116};
    }
    void closingSumsNeverOverlap() {
        QFETCH(QStringList, captions);
        QFETCH(QList<int>, columns);
        JournalPrintInput input = journalOf(3);
        input.subTotalCaption = captions[0];
        input.taxCaption = captions[1];
        input.shippingCaption = captions[2];
        input.totalCaption = captions[3];
        // Three entries fit on one page with no footer, so the last operation on the last page is
        // the sums line.
        const JournalPrintOp sums = LayoutSalesJournal(input).last().last();
        QCOMPARE(sums.texts.size(), 5);
        QCOMPARE(sums.texts[0], (ColumnText{5, "Total Entries: 3"}));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(sums.texts[i + 1], (ColumnText{columns[i], captions[i]}));
    }

    void footerFonts() {
        const auto pages = LayoutSalesJournal(journalOf(74));
        const JournalFont footerFont{"Times New Roman", 8, false, false};
        QCOMPARE(pages[0].last().font, footerFont);
        // The footer sits at column 80 in the same font as the time stamp.
        QCOMPARE(pages[0].last().texts, (QList<ColumnText>{{80, "Page 1 of 2"}}));
        QCOMPARE(pages[1].last().font, footerFont);
        // Entries after a page break are plain Courier again.
        const auto more = LayoutSalesJournal(journalOf(80));
        for (const JournalPrintOp& op : more[1]) {
            if (firstText(op).startsWith(u'E'))
                QCOMPARE(op.font, EntryFont);
        }
    }

    void headerCaption() {
        // The heading is one string. The tax word is used as given and the shipping word is
        // upper-cased, both inside a fixed run of blanks.
        QCOMPARE(SalesJournalHeaderCaption(QStringLiteral("TAX"), QStringLiteral("Shipping")),
                 QStringLiteral("INV #      DATE           CUSTOMER NAME") + QString(32, u' ') +
                     QStringLiteral("SUBTOTAL    TAX      SHIPPING        TOTAL"));
        QCOMPARE(SalesJournalHeaderCaption(QStringLiteral("VAT"), QStringLiteral("Carriage")),
                 QStringLiteral("INV #      DATE           CUSTOMER NAME") + QString(32, u' ') +
                     QStringLiteral("SUBTOTAL    VAT      CARRIAGE        TOTAL"));
    }
};

// Runs the checks without a GUI application. The class declares Q_OBJECT inside this .cpp, so the
// moc output has to be included here.
QTEST_GUILESS_MAIN(TestJournalLayout)
#include "test_journal_layout.moc"
