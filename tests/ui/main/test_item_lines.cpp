// The pure rules of the item lines and the list's display text.
#include "ui/main/invoice_list_model.h"
#include "ui/main/item_lines.h"

#include <QTest>

namespace {

ItemLineTexts Filled(const QString& part) {
    return {part,
            QStringLiteral("Item ") + part,
            QStringLiteral("1"),
            QStringLiteral("2.50"),
            QStringLiteral("2.50"),
            false};
}

// Lines given as a pattern: a letter fills the line with that product,
// "." leaves it blank.
ItemLines Pattern(const QString& pattern) {
    ItemLines lines;
    for (int i = 0; i < pattern.size() && i < ItemLineCount; ++i)
        if (pattern[i] != u'.')
            lines[size_t(i)] = Filled(pattern[i]);
    return lines;
}

QString Shape(const ItemLines& lines) {
    QString shape;
    for (const ItemLineTexts& line : lines)
        shape += IsBlankLine(line) ? QStringLiteral(".") : line.Part_No;
    return shape;
}

} // namespace

class TestItemLines : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void blankIgnoresExtendedAndTick() {
        ItemLineTexts line;
        line.Extended = QStringLiteral("12.00");
        line.TaxExempt = true;
        QVERIFY(IsBlankLine(line));
        line.Price = QStringLiteral("1");
        QVERIFY(!IsBlankLine(line));
    }

    void closeUp_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("one gap closes") << "A.CD..........."
                                        << "ACD............";
        QTest::newRow("two gaps become one") << "A..D..........."
                                             << "A.D............";
        QTest::newRow("gap at the top") << ".BC............"
                                        << "BC.............";
        QTest::newRow("nothing to close") << "ABC............"
                                          << "ABC............";
        QTest::newRow("last line moves up") << ".............O"
                                            << "............O..";
        QTest::newRow("all filled") << "ABCDEFGHIJKLMNO"
                                    << "ABCDEFGHIJKLMNO";
    }
    void closeUp() {
        QFETCH(QString, before);
        QFETCH(QString, after);
        ItemLines lines = Pattern(before);
        CloseUpBlankLines(lines);
        QCOMPARE(Shape(lines), after.leftJustified(ItemLineCount, u'.'));
    }

    void closeUpCarriesTickAndExtended() {
        ItemLines lines;
        lines[1] = Filled(QStringLiteral("B"));
        lines[1].TaxExempt = true;
        lines[0].Extended = QStringLiteral("9.99"); // stale amount of a blank line
        CloseUpBlankLines(lines);
        QCOMPARE(lines[0].Part_No, QStringLiteral("B"));
        QVERIFY(lines[0].TaxExempt);
        QCOMPARE(lines[0].Extended, QStringLiteral("2.50"));
        QCOMPARE(lines[1], ItemLineTexts{});
    }

    void deleteQuestionNamesTheLineAsShown() {
        const QString text = DeleteLineQuestion(2);
        QCOMPARE(text, QStringLiteral("You have pressed the Delete key and the field is already "
                                      "blank.  As a feature of the program, that activity may be "
                                      "used to indicate you wish to delete the entire line.\r\r"
                                      "Delete Line #3 now?"));
        QVERIFY(DeleteLineQuestion(14).endsWith(QStringLiteral("Delete Line #15 now?")));
    }

    void listEntryTabGoesToTheTabStop_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("shown");
        QTest::newRow("four digits") << "1001\t03/14/2024   Mara Quill"
                                     << "1001    03/14/2024   Mara Quill";
        QTest::newRow("seven digits") << "1234567\t03/14/2024   A"
                                      << "1234567 03/14/2024   A";
        QTest::newRow("eight digits") << "12345678\tX"
                                      << "12345678        X";
        QTest::newRow("no tab") << "odd"
                                << "odd";
        QTest::newRow("second tab kept") << "1\ta\tb"
                                         << "1       a\tb";
    }
    void listEntryTabGoesToTheTabStop() {
        QFETCH(QString, entry);
        QFETCH(QString, shown);
        QCOMPARE(InvoiceListModel::displayText(entry), shown);
    }
};

QTEST_GUILESS_MAIN(TestItemLines)
#include "test_item_lines.moc"
