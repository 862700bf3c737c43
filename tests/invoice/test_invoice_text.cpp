/*
 * Checks the plain-text invoice built from an invoice record, business settings and US regional
 * settings, and the text helpers it uses (WrapText, SplitWords, ReplaceAll, Pad, Right,
 * ReplaceLineSeparators). Most tests call build(), which runs BuildInvoiceText and cuts the result
 * into lines with linesOf(), so every expected line is compared without its separator. Expected
 * rows are written with placed(), which puts texts at fixed 0-based columns, and a block inside
 * the text is found with linesFrom() by its first line. The worked example is compared in full
 * against a fixture file; the other tests vary one field and check only the lines it affects.
 */
#include "base/regional_settings.h"
#include "invoice/invoice_text.h"
#include "invoice/text_helpers.h"
#include "store/business_settings.h"

#include <QFile>
#include <QTest>

namespace {

// Every build in this file passes these settings, so each expected row assumes US formatting.
const RegionalSettings UnitedStates{QLocale(QStringLiteral("en_US"))};

// With the default width of 84 the rule spans columns 0 to 83, the column where right-aligned
// amounts end; the business block expects a shorter rule of 83.
QString rule(int width = 84) {
    return QString(width, u'_');
}

// The invoice shown: its record and the number the window shows.
struct ShownInvoice : InvoiceRecord {
    // build() passes this field to BuildInvoiceText as its own invoice-number argument, apart from
    // the record.
    QString Inv_No;
};

InvoiceLine itemLine(const QString& partNo, const QString& desc, const QString& qty,
                     const QString& price, const QString& extended, bool exempt) {
    // The braces follow InvoiceLine's member order (quantity, part number, description, price,
    // extended, exemption flag), which differs from this function's argument order. The flag is
    // "Y" for an exempt line and "N" otherwise.
    return {qty, partNo, desc, price, extended, exempt ? QStringLiteral("Y") : QStringLiteral("N")};
}

// The invoice of the worked example: two lines, the second exempt, a
// discount, shipping and a signature term.
ShownInvoice exampleInvoice() {
    // Its figures agree with each other: 3 × 19.99 = 59.97, plus 100.00 gives 159.97, less the
    // discount of 10 gives 149.97.
    ShownInvoice input;
    input.Inv_Date = QStringLiteral("03/14/2024");
    input.Inv_No = QStringLiteral("1007");
    input.Purchase_Order_No = QStringLiteral("PO-2211");
    input.Address = {
        QStringLiteral("Example Customer Ltd"), QStringLiteral("12 Sample Road"), {}, {}};
    input.Lines[0] =
        itemLine(QStringLiteral("A-100"), QStringLiteral("Widget, large"), QStringLiteral("3"),
                 QStringLiteral("19.99"), QStringLiteral("59.97"), false);
    input.Lines[1] =
        itemLine(QStringLiteral("SVC"), QStringLiteral("Installation"), QStringLiteral("1"),
                 QStringLiteral("100"), QStringLiteral("100.00"), true);
    input.Subtotal1 = QStringLiteral("159.97");
    input.Discount = QStringLiteral("10");
    input.Subtotal2 = QStringLiteral("149.97");
    input.Shipping = QStringLiteral("12.50");
    input.Salestax = QStringLiteral("4.69");
    // 149.97 + 12.50 shipping + 4.69 tax = 167.16.
    input.Total = QStringLiteral("167.16");
    // The terms test shows the "(SIGNATURE)" marker dropped from the printed term and an
    // "Authorized Signature" line added in its place.
    input.TermsOfPurchase = QStringLiteral("NET 30 (SIGNATURE)");
    // These four notes are the last four lines of every built text, as the terms test checks.
    input.Notes = {QStringLiteral("Thank you for your business."), {}, {}, {}};
    return input;
}

// A new invoice as the window starts it.
ShownInvoice emptyInvoice() {
    ShownInvoice input;
    // The date is printed exactly as typed after "Date:", with no leading zeros added.
    input.Inv_Date = QStringLiteral("6/1/2024");
    input.Inv_No = QStringLiteral("1001");
    // With every amount at "0.00" the expected text has no Discount or Shipping row; only
    // Subtotal, Sales Tax and the total are printed.
    input.Subtotal1 = input.Subtotal2 = input.Salestax = input.Total = QStringLiteral("0.00");
    input.Discount = input.Shipping = QStringLiteral("0.00");
    return input;
}

// Only the two derived words are set and every other setting keeps its default. A tax word of
// "TAX" is printed as "Sales Tax"; any other word is printed as it stands.
BusinessSettings settingsWith(const QString& taxWord, const QString& shippingWord) {
    BusinessSettings settings;
    settings.derived.TaxWord = taxWord;
    settings.derived.ShippingWord = shippingWord;
    return settings;
}

// Splitting "a⏎b⏎" gives "a", "b" and a trailing empty string, which removeLast() drops. Text
// without the final separator gives one line naming the problem, so any comparison against it
// fails visibly instead of silently losing the last line.
QStringList linesOf(const QString& text) {
    if (!text.endsWith(LineSeparator))
        return {QStringLiteral("<text does not end with a line separator>")};
    QStringList lines = text.split(LineSeparator);
    lines.removeLast();
    return lines;
}

QStringList build(const ShownInvoice& input, const BusinessSettings& settings = {},
                  bool business = false) {
    // business defaults to false, so the company block is left out unless a test asks for it.
    return linesOf(BuildInvoiceText(input, input.Inv_No, business, settings, UnitedStates));
}

// A row built from texts placed at columns (0-based): at() gives the first
// column of a text, endingAt() its last; gaps are blanks.
struct Place {
    // 0-based column of the first character of text.
    int column;
    QString text;
};
Place at(int column, const QString& text) {
    return {column, text};
}
Place endingAt(int column, const QString& text) {
    // Example: endingAt(83, "0.00") starts at 83 − 4 + 1 = 80, so the text fills columns 80 to 83.
    return {column - int(text.size()) + 1, text};
}
// Places are applied in order. Each one pads the row with blanks up to its column, then cuts the
// row at that column before appending, so a later place overwrites whatever an earlier one wrote
// there. Example: at(62, "Subtotal") then endingAt(83, "0.00") gives 62 blanks, "Subtotal" ending
// at 69, 10 blanks and "0.00", 84 characters in all. A positive length pads the end with blanks.
QString placed(std::initializer_list<Place> places, int length = 0) {
    QString row;
    for (const Place& place : places) {
        if (row.size() < place.column)
            row += QString(place.column - row.size(), u' ');
        row = row.left(place.column) + place.text;
    }
    if (row.size() < length)
        row += QString(length - row.size(), u' ');
    return row;
}

// The lines from the one that starts with `first`, `count` of them.
QStringList linesFrom(const QStringList& lines, const QString& first, int count) {
    // Only the first match is used. mid() returns fewer than count lines near the end, and no
    // match returns an empty list, so the caller's comparison fails rather than crashing.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].startsWith(first))
            return lines.mid(i, count);
    }
    return {};
}

} // namespace

class TestInvoiceText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void workedExampleByteForByte() {
        // INVOICE_FIXTURES is a directory path that the build supplies.
        QFile file(QStringLiteral(INVOICE_FIXTURES "/invoice_text_example.txt"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString expected = QString::fromUtf8(file.readAll());
        // The fixture is stored with plain newlines, so they are turned into LineSeparator before
        // the whole text, trailing separator included, is compared.
        expected.replace(u'\n', LineSeparator);
        const ShownInvoice invoice = exampleInvoice();
        const QString text = BuildInvoiceText(invoice, invoice.Inv_No, false,
                                              settingsWith("TAX", "Shipping"), UnitedStates);
        QCOMPARE(text, expected);
    }

    void consumersLineBreaks() {
        const QString text =
            QStringLiteral("a") + LineSeparator + QStringLiteral("b") + LineSeparator;
        // PlainLineBreak gives CR LF. PrintLineBreak gives CR LF followed by five blanks, and that
        // includes the break after the last line.
        QCOMPARE(ReplaceLineSeparators(text, PlainLineBreak), QStringLiteral("a\r\nb\r\n"));
        QCOMPARE(ReplaceLineSeparators(text, PrintLineBreak),
                 QStringLiteral("a\r\n     b\r\n     "));
    }

    void emptyInvoice() {
        // The third line is the customer-name line, padded to 45 blanks, where the purchase-order
        // text would follow. The last five empty lines are one blank line and then the four empty
        // Notes. The total alone carries a "$", and the short underline of 24 underscores starts
        // at column 60 and ends at 83.
        const QStringList expected{
            placed({at(45, "Date:        6/1/2024")}),
            placed({at(45, "Invoice #:   1001")}),
            QString(45, u' '),
            "",
            "",
            rule(),
            "",
            "PROD #        DESCRIPTION                               QTY       PRICE     EXTENDED",
            rule(),
            "",
            rule(),
            "",
            placed({at(62, "Subtotal"), endingAt(83, "0.00")}),
            placed({at(61, "Sales Tax"), endingAt(83, "0.00")}),
            placed({at(60, QString(24, u'_'))}),
            "",
            placed({at(62, "=> TOTAL"), endingAt(83, "$0.00")}),
            rule(),
            "",
            "Terms of Purchase: ",
            "",
            "",
            "",
            rule(),
            "",
            "",
            "",
            "",
            "",
        };
        // The member function of the same name hides the namespace helper, so the call needs the
        // global qualifier.
        QCOMPARE(build(::emptyInvoice(), settingsWith("TAX", "Shipping")), expected);
    }

    void businessBlock_data() {
        QTest::addColumn<QStringList>("fields"); // company, address, city, state, zip, phone, fax
        QTest::addColumn<QStringList>("expected");
        // Company, address, city and phone are trimmed. The city line reads "City, State  Zip"
        // with two blanks before the zip code, and "PH: " and "FAX: " are put in front of the
        // numbers. The block ends with an 83-character rule and an empty line.
        QTest::newRow("full") << QStringList{" Acme Tools ", "1 Main St",  " Springfield ", "IL",
                                             "62701",        " 555-0100 ", "555-0101"}
                              << QStringList{"Acme Tools",
                                             "1 Main St",
                                             "Springfield, IL  62701",
                                             "PH: 555-0100",
                                             "FAX: 555-0101",
                                             rule(83),
                                             ""};
        // An empty company, a blank-only address and an empty phone and fax leave no lines, yet
        // the city line stays as an empty line.
        QTest::newRow("nothing but the city line")
            << QStringList{"", "  ", "", "", "", "", ""} << QStringList{"", rule(83), ""};
        // State and zip keep their blanks: ", " + " IL" + "  " + "1234 " follows the city. The
        // empty address, phone and fax lines are left out.
        QTest::newRow("state and zip untrimmed")
            << QStringList{"Acme", "", "Town", " IL", "1234 ", "", ""}
            << QStringList{"Acme", "Town,  IL  1234 ", rule(83), ""};
    }
    void businessBlock() {
        QFETCH(QStringList, fields);
        QFETCH(QStringList, expected);
        BusinessSettings settings = settingsWith("TAX", "Shipping");
        settings.Company = fields[0];
        settings.Address = fields[1];
        settings.City = fields[2];
        settings.State = fields[3];
        settings.ZipCode = fields[4];
        settings.Phone = fields[5];
        settings.Fax = fields[6];
        const QStringList lines = build(::emptyInvoice(), settings, true);
        QCOMPARE(lines.mid(0, expected.size()), expected);
        // The date line must come right after the block.
        QVERIFY(lines[expected.size()].contains(u"Date:        "));
        // Without the block the text starts at the date line.
        QVERIFY(build(::emptyInvoice(), settings, false).first().contains(u"Date:"));
    }

    void salespersonLine() {
        ShownInvoice input = exampleInvoice();
        input.SalesPerson = QStringLiteral(" Ardo");
        // A salesperson line is put in at index 2, which moves the name line down, and the name is
        // trimmed before "Salesperson:  " is added. A name of blanks only adds no line.
        QCOMPARE(build(input).at(2), QString(45, u' ') + "Salesperson:  Ardo");
        input.SalesPerson = QStringLiteral("   ");
        QVERIFY(!build(input).at(2).contains(u"Salesperson"));
    }

    void customerNameAndPurchaseOrder_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        // The name is padded to 45 columns but never cut, so a 46-character name simply pushes the
        // purchase-order text one column right.
        QTest::newRow("45 characters") << QString(45, u'N') << QString(45, u'N') + "PO #:        7";
        QTest::newRow("46 characters") << QString(46, u'N') << QString(46, u'N') + "PO #:        7";
    }
    void customerNameAndPurchaseOrder() {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        ShownInvoice input = exampleInvoice();
        input.Address[0] = name;
        input.Purchase_Order_No = QStringLiteral("7");
        QCOMPARE(build(input).at(2), expected);
    }

    void contactLines() {
        ShownInvoice input = exampleInvoice();
        input.Address = {QStringLiteral("Name"), QString(), QStringLiteral("Line 3"),
                         QStringLiteral("  ")};
        // Here the empty second entry and the blank-only fourth entry both keep a line, printed as
        // an empty string, so the rule comes at index 6.
        QCOMPARE(build(input).mid(2, 4),
                 (QStringList{Pad(u"Name", 45) + "PO #:        PO-2211", "", "Line 3", ""}));
        QCOMPARE(build(input).at(6), rule());
    }

    void itemRows_data() {
        QTest::addColumn<QStringList>("line"); // part, desc, qty, price, extended, exempt
        QTest::addColumn<QString>("row");
        // Normal columns: part number at 0, description at 14, quantity at 56, price ending at 70
        // and extended amount ending at 83. The price is shown as typed when it can't be read
        // ("abc") and otherwise with two decimals and separators ("5" becomes "5.00").
        QTest::newRow("columns") << QStringList{"A-100", "Widget, large", "3", "19.99", "59.97", ""}
                                 << placed({at(0, "A-100"), at(14, "Widget, large"), at(56, "3"),
                                            endingAt(70, "19.99"), endingAt(83, "59.97")});
        // A 15-character part number pushes every later column one place right, so the amounts end
        // at 71 and 84.
        QTest::newRow("part number of 15 moves the row")
            << QStringList{"ABCDEFGHIJKLMNO", "Desc", "1", "2", "2.00", ""}
            << placed({at(0, "ABCDEFGHIJKLMNO"), at(15, "Desc"), at(57, "1"), endingAt(71, "2.00"),
                       endingAt(84, "2.00")});
        // The 10-character price ends at 71 rather than 70, while the extended amount still ends
        // at 83.
        QTest::newRow("ten-character price moves only its own edge")
            << QStringList{"P", "D", "1", "100000", "100,000.00", ""}
            << placed({at(0, "P"), at(14, "D"), at(56, "1"), endingAt(71, "100,000.00"),
                       endingAt(83, "100,000.00")});
        // The 12-character price and extended amount run past their usual edges, and the exempt
        // mark follows the extended amount directly rather than standing at column 85.
        QTest::newRow("long extended amount on an exempt line")
            << QStringList{"P", "D", "1", "1000000", "1,000,000.00", "exempt"}
            << placed({at(0, "P"), at(14, "D"), at(56, "1"), at(62, "1,000,000.00"),
                       at(74, "1,000,000.00*")});
        QTest::newRow("exempt mark in column 85")
            << QStringList{"P", "D", "1", "5", "5.00", "exempt"}
            << placed({at(0, "P"), at(14, "D"), at(56, "1"), endingAt(70, "5.00"),
                       endingAt(83, "5.00"), at(85, "*")});
        QTest::newRow("only the exempt tick")
            << QStringList{"", "", "", "", "", "exempt"} << placed({at(85, "*")});
        QTest::newRow("price without quantity")
            << QStringList{"", "Service", "", "5", "99.99", ""}
            << placed({at(14, "Service"), endingAt(70, "5.00"), endingAt(83, "99.99")});
        // Part number and quantity are trimmed and the description is not. The empty extended
        // amount leaves the row padded to 74 characters.
        QTest::newRow("part and quantity trimmed, description not")
            << QStringList{"  X ", " d", " 2 ", "abc", "", ""}
            << placed({at(0, "X"), at(14, " d"), at(56, "2"), endingAt(70, "abc")}, 74);
    }
    void itemRows() {
        QFETCH(QStringList, line);
        QFETCH(QString, row);
        ShownInvoice input = ::emptyInvoice();
        // Putting the line in slot 4 shows that the row's place does not depend on its slot.
        input.Lines[4] = itemLine(line[0], line[1], line[2], line[3], line[4], line[5] == "exempt");
        const QStringList lines = build(input, settingsWith("TAX", "Shipping"));
        QCOMPARE(lines.at(10), row); // the rows follow the heading without gaps
        QCOMPARE(lines.at(11), rule());
        // The exempt footnote appears exactly when some line is exempt.
        QCOMPARE(lines.contains(QStringLiteral("* Exempt from Sales Tax")), line[5] == "exempt");
    }

    void emptyLinesLeaveNoGaps() {
        ShownInvoice input = exampleInvoice();
        // Lines[9] is empty, so the swap puts an empty line between the two filled ones. The same
        // text shows that empty lines are skipped and the filled lines keep their order.
        std::swap(input.Lines[1], input.Lines[9]);
        QCOMPARE(build(input), build(exampleInvoice()));
    }

    void totalsRows_data() {
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("shipping");
        QTest::addColumn<QString>("taxWord");
        QTest::addColumn<QString>("shippingWord");
        QTest::addColumn<QStringList>("rows");
        const auto row = [](int column, const QString& label, const QString& value) {
            return placed({at(column, label), endingAt(83, value)});
        };
        // Labels end at column 69: "Subtotal" starts at 62 and the nine-character "Sales Tax"
        // starts at 61, while other tax words start at 62.
        const QString sub = row(62, "Subtotal", "159.97");
        const QString salesTax = row(61, "Sales Tax", "4.69");
        // A discount of "0.00" or "0" and an empty shipping print no row of their own, so only
        // Subtotal and the tax follow.
        QTest::newRow("no discount, no shipping") << "0.00"
                                                  << ""
                                                  << "TAX"
                                                  << "Shipping" << QStringList{sub, salesTax};
        QTest::newRow("discount and shipping typed as 0")
            << "0"
            << "0"
            << "TAX"
            << "Shipping" << QStringList{sub, salesTax};
        // A nonzero discount adds a Discount row and a second Subtotal row taken from Subtotal2.
        // Amounts are shown with two decimals ("10" becomes "10.00", "12.5" becomes "12.50"), and
        // the shipping and tax rows use the words from the settings.
        QTest::newRow("discount and carriage")
            << "10"
            << "12.5"
            << "VAT"
            << "Carriage"
            << QStringList{sub, row(62, "Discount", "10.00"), row(62, "Subtotal", "149.97"),
                           row(62, "Carriage", "12.50"), row(62, "VAT", "4.69")};
        QTest::newRow("gst") << ""
                             << ""
                             << "GST"
                             << "Shipping" << QStringList{sub, row(62, "GST", "4.69")};
        // An unreadable discount still gets its rows, printed exactly as typed.
        QTest::newRow("unreadable discount printed as typed")
            << "1.2.3"
            << ""
            << "TAX"
            << "Shipping"
            << QStringList{sub, row(62, "Discount", "1.2.3"), row(62, "Subtotal", "149.97"),
                           salesTax};
    }
    void totalsRows() {
        QFETCH(QString, discount);
        QFETCH(QString, shipping);
        QFETCH(QString, taxWord);
        QFETCH(QString, shippingWord);
        QFETCH(QStringList, rows);
        ShownInvoice input = exampleInvoice();
        input.Discount = discount;
        input.Shipping = shipping;
        const QStringList lines = build(input, settingsWith(taxWord, shippingWord));
        // The search starts at the first Subtotal row, found by its 62 leading blanks.
        QCOMPARE(linesFrom(lines, QString(62, u' ') + "Subtotal", int(rows.size())), rows);
        // The underline must come right after the last totals row.
        QCOMPARE(lines.at(lines.indexOf(rows.last()) + 1), QString(60, u' ') + QString(24, u'_'));
        // The footnote names the tax with the same rule as the tax row: "Sales Tax" for "TAX",
        // otherwise the word itself.
        QVERIFY(lines.contains("* Exempt from " + (taxWord == "TAX" ? "Sales Tax" : taxWord)));
    }

    void terms_data() {
        QTest::addColumn<QString>("term");
        QTest::addColumn<QStringList>("expected");
        const QString signature = "Authorized Signature " + QString(35, u'_');
        // "(CREDIT CARD)" is dropped from the printed term and adds the card-number line and the
        // signature line. A card block and a signature block take the same number of lines before
        // the rule.
        QTest::newRow("card term") << "VISA (CREDIT CARD)"
                                   << QStringList{"Terms of Purchase: VISA",
                                                  "",
                                                  "Credit Card # " + QString(34, u'_') +
                                                      "  Expiration: " + QString(9, u'_'),
                                                  "",
                                                  signature,
                                                  "",
                                                  rule(),
                                                  ""};
        QTest::newRow("signature term")
            << "NET 30 (SIGNATURE)"
            << QStringList{"Terms of Purchase: NET 30", "", "", "", signature, "", "", rule(), ""};
        // With both markers only the card marker is dropped; "(SIGNATURE)" stays in the printed
        // term.
        QTest::newRow("both markers: a card term keeping its signature marker")
            << "VISA (SIGNATURE) (CREDIT CARD)"
            << QStringList{"Terms of Purchase: VISA (SIGNATURE)",
                           "",
                           "Credit Card # " + QString(34, u'_') +
                               "  Expiration: " + QString(9, u'_'),
                           "",
                           signature,
                           "",
                           rule(),
                           ""};
        // Markers are matched case-sensitively, so a lower-case marker is printed as part of the
        // term and adds no lines.
        QTest::newRow("lower-case marker not recognised")
            << "Visa (credit card)"
            << QStringList{"Terms of Purchase: Visa (credit card)", "", "", "", rule(), ""};
        QTest::newRow("plain term")
            << "C.O.D." << QStringList{"Terms of Purchase: C.O.D.", "", "", "", rule(), ""};
    }
    void terms() {
        QFETCH(QString, term);
        QFETCH(QStringList, expected);
        ShownInvoice input = exampleInvoice();
        input.TermsOfPurchase = term;
        const QStringList lines = build(input, settingsWith("TAX", "Shipping"));
        QCOMPARE(linesFrom(lines, expected.first(), int(expected.size())), expected);
        // Whatever the term, the text ends with the four notes.
        QCOMPARE(lines.mid(lines.size() - 4),
                 (QStringList{"Thank you for your business.", "", "", ""}));
    }

    void longTermsAreWrapped() {
        ShownInvoice input = exampleInvoice();
        QString words;
        for (int i = 0; i < 20; ++i)
            words += QStringLiteral("word%1 ").arg(i, 2, 10, QChar(u'0'));
        // The words run word00 to word19: 20 × 6 letters plus 19 blanks = 139.
        words = words.trimmed(); // 20 words of 6 characters: 139 characters
        // A term this long goes into a separate block under its own heading, as the checks below
        // show.
        input.TermsOfPurchase = words + QStringLiteral(" (SIGNATURE)");
        const QStringList lines = build(input, settingsWith("TAX", "Shipping"));
        const QStringList block = linesFrom(lines, "=======", 6);
        QCOMPARE(block.at(0), QStringLiteral("======= TERMS OF PURCHASE ======="));
        QCOMPARE(block.at(1), words.left(83)); // 12 words fill 83 characters exactly
        // Character 83 is the blank where the wrap happened; it is dropped, and the second line
        // holds the other 8 words, 55 characters.
        QCOMPARE(block.at(2), words.mid(84));
        QCOMPARE(block.mid(3), (QStringList{"", "", ""})); // then the signature lines
        QCOMPARE(lines.at(lines.indexOf(block.at(0)) + 7),
                 "Authorized Signature " + QString(35, u'_'));
    }

    void termOfExactly85CharactersStaysOnOneLine() {
        ShownInvoice input = exampleInvoice();
        // Up to 85 characters the term stays on the "Terms of Purchase:" line. At 86 it moves
        // under the heading, and as one word without a blank it is never broken.
        input.TermsOfPurchase = QString(85, u'T');
        QVERIFY(build(input).contains("Terms of Purchase: " + QString(85, u'T')));
        input.TermsOfPurchase = QString(86, u'T');
        const QStringList lines = build(input);
        QCOMPARE(linesFrom(lines, "=======", 2).at(1), QString(86, u'T'));
    }

    void wrapText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("no blank") << "abcdefghij" << 6 << QStringList{"abcdefghij"};
        // "aa bb" is 5 characters; adding " cc" would make 8, more than the width of 7, so a new
        // line starts.
        QTest::newRow("greedy") << "aa bb cc dd" << 7 << QStringList{"aa bb", "cc dd"};
        // A word longer than the width is still placed whole on its own line.
        QTest::newRow("first word always placed")
            << "toolongword a" << 5 << QStringList{"toolongword", "a"};
        QTest::newRow("inner double blank kept") << "aa  bb" << 10 << QStringList{"aa  bb"};
        // The run of four blanks gives a trailing blank on the first line and an empty line, so
        // "bbb" does not begin with a blank.
        QTest::newRow("no line starts with a blank")
            << "aaa    bbb" << 6 << QStringList{"aaa ", "", "bbb"};
        QTest::newRow("leading blank of the text kept")
            << " aa bb" << 6 << QStringList{" aa", "bb"};
        // Empty text still gives one empty line, that is, a lone separator.
        QTest::newRow("empty text") << "" << 10 << QStringList{""};
    }
    void wrapText() {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QStringList, lines);
        // WrapText ends each line with LineSeparator, which linesOf requires.
        QCOMPARE(linesOf(WrapText(text, width)), lines);
    }

    void splitWords() {
        // Each delimiter splits, so two delimiters next to each other leave an empty word between
        // them.
        QCOMPARE(SplitWords(QStringLiteral("a  b"), QStringLiteral(" ")),
                 (QStringList{"a", "", "b"}));
        // Matching is case-sensitive here: "x" is not the delimiter "X".
        QCOMPARE(SplitWords(QStringLiteral("aXbxc"), QStringLiteral("X")),
                 (QStringList{"a", "bxc"}));
        // Empty input gives no words, but a lone delimiter gives two empty ones.
        QCOMPARE(SplitWords(QString(), QStringLiteral(" ")), QStringList());
        QCOMPARE(SplitWords(QStringLiteral(" "), QStringLiteral(" ")), (QStringList{"", ""}));
    }

    void replaceAll() {
        // The search ignores case: "(SIGNATURE)" removes "(signature)" and both blanks around it
        // stay.
        QCOMPARE(ReplaceAll(QStringLiteral("Net (signature) 30"), QStringLiteral("(SIGNATURE)"),
                            QString()),
                 QStringLiteral("Net  30"));
        // Searching again from the start removes what a removal brings together.
        QCOMPARE(ReplaceAll(QStringLiteral("AaBb"), QStringLiteral("ab"), QString()), QString());
        // Each occurrence is replaced, not only the first.
        QCOMPARE(ReplaceAll(QStringLiteral("a-b-c"), QStringLiteral("-"), QStringLiteral("+")),
                 QStringLiteral("a+b+c"));
        // Calls that could never end do one pass.
        QCOMPARE(ReplaceAll(QStringLiteral("ab"), QStringLiteral("a"), QStringLiteral("aa")),
                 QStringLiteral("aab"));
        // An empty search text leaves the input unchanged.
        QCOMPARE(ReplaceAll(QStringLiteral("ab"), QString(), QStringLiteral("x")),
                 QStringLiteral("ab"));
    }

    void padAndRight() {
        // Pad adds blanks on the right up to the width and never cuts a longer text.
        QCOMPARE(Pad(u"ab", 4), QStringLiteral("ab  "));
        QCOMPARE(Pad(u"abcde", 4), QStringLiteral("abcde"));
        // Right adds blanks on the left up to the width and never cuts a longer text.
        QCOMPARE(Right(u"ab", 4), QStringLiteral("  ab"));
        QCOMPARE(Right(u"abcde", 4), QStringLiteral("abcde"));
    }
};

// Runs the tests without a GUI application. The moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestInvoiceText)
#include "test_invoice_text.moc"
