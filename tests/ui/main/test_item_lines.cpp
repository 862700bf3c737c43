// The Delete-key question of the item lines and the list's display text.
#include "ui/main/invoice_list_model.h"
#include "ui/main/item_lines.h"

#include <QTest>

class TestItemLines : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // DeleteLineQuestion takes a zero-based line index and shows it one-based, so 2 gives "Line
    // #3" and 14 gives "Line #15". The paragraphs are separated by two bare CRs.
    void deleteQuestionNamesTheLineAsShown() {
        const QString text = DeleteLineQuestion(2);
        QCOMPARE(text, QStringLiteral("You have pressed the Delete key and the field is already "
                                      "blank.  As a feature of the program, that activity may be "
                                      "used to indicate you wish to delete the entire line.\r\r"
                                      "Delete Line #3 now?"));
        QVERIFY(DeleteLineQuestion(14).endsWith(QStringLiteral("Delete Line #15 now?")));
    }

    // The first tab is filled with spaces up to the next multiple of eight. "1001" gets four
    // spaces and seven digits get one; eight digits already sit on a stop, so they get a full
    // eight.
    void listEntryTabGoesToTheTabStop_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("shown");
        QTest::newRow("four digits") << "1001\t03/14/2024   Mara Quill"
                                     << "1001    03/14/2024   Mara Quill";
        QTest::newRow("seven digits") << "1234567\t03/14/2024   A"
                                      << "1234567 03/14/2024   A";
        QTest::newRow("eight digits") << "12345678\tX"
                                      << "12345678        X";
        // Without a tab the entry is shown unchanged, and any tab after the first stays literal.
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
