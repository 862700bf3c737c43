// The entries of the list windows: which records are listed, under which
// text, in which order, and which position each keeps.
#include "store/customer_store.h"
#include "ui/lists/list_entries.h"
#include "ui/lists/list_entry_model.h"

#include <QTest>

namespace {

CustomerList Customers(const QList<QByteArray>& lines) {
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + "\r\n";
    return CustomerList(RecordList(bytes, CustomerRecord::ValueCount));
}

QList<ListEntry> Entries(const CustomerList& records, const ListFind& find = {}) {
    return BuildListEntries<CustomerRecord>(
        records, find, [](const CustomerRecord& r) { return CustomerListLine(r); },
        [](const CustomerRecord& r, int) { return r.Address[0]; });
}

QStringList Texts(const QList<ListEntry>& entries) {
    QStringList texts;
    for (const ListEntry& entry : entries)
        texts.append(entry.text);
    return texts;
}

QList<qint64> Positions(const QList<ListEntry>& entries) {
    QList<qint64> positions;
    for (const ListEntry& entry : entries)
        positions.append(entry.position);
    return positions;
}

} // namespace

class TestListEntries : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sortedWithoutRegardToCase_data() {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("sorted");
        QTest::newRow("mixed case") << QStringList{"Zeta Corp", "acme ltd", "Beta Inc"}
                                    << QStringList{"acme ltd", "Beta Inc", "Zeta Corp"};
        QTest::newRow("same letters keep file order")
            << QStringList{"ACME", "acme", "Acme"} << QStringList{"ACME", "acme", "Acme"};
        QTest::newRow("accented letters fold too")
            << QStringList{"\u00c9clair", "eclipse", "\u00e9cole"}
            << QStringList{"eclipse", "\u00c9clair", "\u00e9cole"};
        QTest::newRow("empty list") << QStringList{} << QStringList{};
    }
    void sortedWithoutRegardToCase() {
        QFETCH(QStringList, texts);
        QFETCH(QStringList, sorted);
        QList<ListEntry> entries;
        for (const QString& text : texts)
            entries.append({text, entries.size() + 1});
        SortListEntries(entries);
        QCOMPARE(Texts(entries), sorted);
    }

    // Every entry keeps the position of its record in the file, so that
    // delete and insert act on the record shown.
    void entriesKeepTheirRecordPositions() {
        const CustomerList records =
            Customers({R"("Zeta Corp","","","","")", R"("acme ltd","","","","")",
                       R"("Beta Inc","","","","")"});
        const QList<ListEntry> entries = Entries(records);
        QCOMPARE(Texts(entries), (QStringList{"acme ltd", "Beta Inc", "Zeta Corp"}));
        QCOMPARE(Positions(entries), (QList<qint64>{2, 3, 1}));
    }

    void findLooksAtTheNameOnly_data() {
        QTest::addColumn<QString>("find");
        QTest::addColumn<QList<qint64>>("positions");
        QTest::newRow("no find lists every non-blank record") << QString() << QList<qint64>{2, 1};
        QTest::newRow("part of a name, any case") << QStringLiteral("CORP") << QList<qint64>{1};
        QTest::newRow("contact lines are not searched")
            << QStringLiteral("Quay") << QList<qint64>{};
        QTest::newRow("nothing matches") << QStringLiteral("zzz") << QList<qint64>{};
    }
    void findLooksAtTheNameOnly() {
        QFETCH(QString, find);
        QFETCH(QList<qint64>, positions);
        const CustomerList records =
            Customers({R"("Zeta Corp","1 Quay","","","")", R"("acme ltd","","","","")",
                       R"("   ","","","","   ")"});
        QCOMPARE(Positions(Entries(records, {find.isEmpty() ? -1 : 0, find})), positions);
    }

    void modelShowsEntriesAndGivesThemBack() {
        ListEntryModel model;
        model.setEntries({{QStringLiteral("a"), 4}, {QStringLiteral("b"), 2}});
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.data(model.index(1)).toString(), QStringLiteral("b"));
        QCOMPARE(model.entryAt(1)->position, qint64(2));
        QVERIFY(!model.entryAt(2));
        QVERIFY(!model.entryAt(-1));
        model.clear();
        QCOMPARE(model.rowCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestListEntries)
#include "test_list_entries.moc"
