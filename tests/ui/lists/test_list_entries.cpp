// The entries of the list windows: which records are listed, under which
// text, in which order, and which position each keeps.
#include "store/customer_store.h"
#include "store/product_store.h"
#include "store/windows1252.h"
#include "ui/lists/case_fold_order.h"
#include "ui/lists/list_entries.h"
#include "ui/lists/list_entry_model.h"

#include <QTest>

#include <algorithm>
#include <random>
#include <vector>

namespace {

QByteArray CrLf(const QList<QByteArray>& lines) {
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

RecordList Customers(const QList<QByteArray>& lines) {
    return RecordList(CrLf(lines), CustomerRecord::ValueCount);
}

ListEntries CustomerEntries(const RecordList& records, const ListFind& find = {}) {
    return BuildListEntries(records, CustomerStore::ListLayout, find);
}

QStringList Texts(const ListEntries& entries) {
    QStringList texts;
    for (qsizetype row = 0; row < entries.size(); ++row)
        texts.append(entries.text(row));
    return texts;
}

QList<qint64> Positions(const ListEntries& entries) {
    QList<qint64> positions;
    for (qsizetype row = 0; row < entries.size(); ++row)
        positions.append(entries.position(row));
    return positions;
}

// The bytes whose case folding is not plain ASCII case: folds leaving
// Latin-1 (micro sign, Y with diaeresis), the letters of the 0x80-0x9F
// block, the euro sign, the undefined bytes, accented letters, sharp s,
// and blanks and controls that sort before or after the padding.
const QByteArray Awkward = QByteArray::fromHex("b59fff8a9a8c9c8e9e80818d8f909dc9e9df");
const QByteArray Plain = QByteArrayLiteral("aAbB  \t\x01,z");

// A value of up to `longest` characters drawn mostly from few characters,
// so that many lines share long beginnings or differ only in case.
QByteArray RandomValue(std::mt19937& random, int longest) {
    const int length = int(random() % uint(longest + 1));
    QByteArray value;
    for (int i = 0; i < length; ++i) {
        const bool awkward = random() % 4 == 0;
        const QByteArray& from = awkward ? Awkward : Plain;
        value += from[qsizetype(random() % uint(from.size()))];
    }
    return value;
}

// A file of `count` records of `valueCount` values with ties, case-only
// differences, blank values and records, and a short record at the end.
QByteArray AwkwardFile(int valueCount, int count, unsigned seed) {
    std::mt19937 random(seed);
    QList<QByteArray> lines;
    for (int i = 0; i < count; ++i) {
        QByteArrayList values;
        for (int v = 0; v < valueCount; ++v)
            values.append(RandomValue(random, v == 0 ? 24 : 40));
        lines.append('"' + values.join("\",\"") + '"');
        if (random() % 8 == 0)
            lines.append(lines.last()); // the very same line again
        if (random() % 8 == 0)
            lines.append(lines.last().toUpper());
    }
    lines.append("\"   \"" + QByteArray(",\"\"").repeated(valueCount - 1));
    lines.append(QByteArrayLiteral("\"Short\",\"record\""));
    return CrLf(lines);
}

// The order the lists had when every entry held its whole text: a stable
// sort on the case-folded decoded lines.
template <typename List, typename LineOf, typename ValueOf>
std::pair<QStringList, QList<qint64>> ReferenceEntries(const List& records, const ListFind& find,
                                                       LineOf lineOf, ValueOf valueOf) {
    struct Entry {
        QString key;
        QString text;
        qint64 position;
    };
    std::vector<Entry> entries;
    for (qsizetype i = 0; i < records.size(); ++i) {
        const auto record = records.at(i);
        if (find.isActive() &&
            !valueOf(record, find.field).contains(find.text, Qt::CaseInsensitive))
            continue;
        const QString line = lineOf(record);
        if (!find.isActive() && line.isEmpty())
            continue;
        entries.push_back({line.toCaseFolded(), line, i + 1});
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.key < b.key; });
    std::pair<QStringList, QList<qint64>> result;
    for (const Entry& entry : entries) {
        result.first.append(entry.text);
        result.second.append(entry.position);
    }
    return result;
}

} // namespace

class TestListEntries : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sortedWithoutRegardToCase_data() {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("sorted");
        QTest::newRow("mixed case") << QStringList{"Zeta Corp", "acme ltd", "Beta Inc"}
                                    << QStringList{"acme ltd", "Beta Inc", "Zeta Corp"};
        QTest::newRow("same letters keep file order")
            << QStringList{"ACME", "acme", "Acme"} << QStringList{"ACME", "acme", "Acme"};
        QTest::newRow("accented letters fold too")
            << QStringList{"\u00c9clair", "eclipse", "\u00e9cole"}
            << QStringList{"eclipse", "\u00c9clair", "\u00e9cole"};
        QTest::newRow("a shorter line first")
            << QStringList{"Anderson Anderson Anderson B", "ANDERSON ANDERSON ANDERSON",
                           "anderson anderson anderson a"}
            << QStringList{"ANDERSON ANDERSON ANDERSON", "anderson anderson anderson a",
                           "Anderson Anderson Anderson B"};
        QTest::newRow("empty list") << QStringList{} << QStringList{};
    }
    void sortedWithoutRegardToCase() {
        QFETCH(QStringList, names);
        QFETCH(QStringList, sorted);
        QList<QByteArray> lines;
        for (const QString& name : names)
            lines.append(EncodeCustomerLine({{name, {}, {}, {}}, {}}));
        QCOMPARE(Texts(CustomerEntries(Customers(lines))), sorted);
    }

    // Every byte's rank orders as its decoded, case-folded character does.
    void foldRanksOrderAsFoldedCharacters() {
        const auto& ranks = CaseFoldOrder::Ranks();
        std::array<char16_t, 256> folded{};
        for (int byte = 0; byte < 256; ++byte) {
            const QString text = QString(QChar(Windows1252::toUnicode(uchar(byte)))).toCaseFolded();
            QCOMPARE(text.size(), 1);
            folded[size_t(byte)] = text.front().unicode();
        }
        for (int a = 0; a < 256; ++a) {
            QVERIFY(ranks[size_t(a)] > 0);
            for (int b = 0; b < 256; ++b) {
                const bool same = ranks[size_t(a)] == ranks[size_t(b)];
                const bool less = ranks[size_t(a)] < ranks[size_t(b)];
                if (same != (folded[size_t(a)] == folded[size_t(b)]) ||
                    less != (folded[size_t(a)] < folded[size_t(b)]))
                    QFAIL(qPrintable(QStringLiteral("bytes %1 and %2").arg(a).arg(b)));
            }
        }
    }

    // The entries, their texts and their order are those of a stable sort of
    // the whole case-folded lines, also for bytes that fold outside Latin-1,
    // ties beyond the first characters, blank values, and with a find.
    void sameEntriesAsSortingWholeLines_data() {
        QTest::addColumn<bool>("customers");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("find");
        QTest::newRow("customers") << true << -1 << QString();
        QTest::newRow("customers, find a name") << true << 0 << QStringLiteral("Ab");
        QTest::newRow("customers, find micro by mu") << true << 0 << QStringLiteral("\u03bc");
        QTest::newRow("customers, find S caron") << true << 0 << QStringLiteral("\u0161");
        QTest::newRow("products") << false << -1 << QString();
        QTest::newRow("products, find a number") << false << 0 << QStringLiteral("\u00ff");
        QTest::newRow("products, find a name") << false << 1 << QStringLiteral("ba");
    }
    void sameEntriesAsSortingWholeLines() {
        QFETCH(bool, customers);
        QFETCH(int, field);
        QFETCH(QString, find);
        const ListFind listFind{field, find};
        for (unsigned seed : {1u, 2u, 3u}) {
            std::pair<QStringList, QList<qint64>> expected;
            ListEntries entries;
            if (customers) {
                const RecordList records(AwkwardFile(CustomerRecord::ValueCount, 300, seed),
                                         CustomerRecord::ValueCount);
                expected = ReferenceEntries(
                    CustomerList(records), listFind,
                    [](const CustomerRecord& r) { return CustomerListLine(r); },
                    [](const CustomerRecord& r, int) { return r.Address[0]; });
                entries = CustomerEntries(records, listFind);
            } else {
                const RecordList records(AwkwardFile(ProductRecord::ValueCount, 300, seed),
                                         ProductRecord::ValueCount);
                expected = ReferenceEntries(
                    ProductList(records), listFind,
                    [](const ProductRecord& r) { return ProductListLine(r, true); },
                    [](const ProductRecord& r, int f) { return f == 0 ? r.ProductNo : r.Name; });
                entries = BuildListEntries(records, ProductStore::ListLayout, listFind);
            }
            QVERIFY(!expected.second.isEmpty());
            QCOMPARE(Positions(entries), expected.second);
            QCOMPARE(Texts(entries), expected.first);
            qsizetype longest = 0;
            for (const QString& text : expected.first)
                longest = qMax(longest, text.size());
            QCOMPARE(entries.longestText(), longest);
        }
    }

    // Every entry keeps the position of its record in the file, and the
    // record's line as read, so that delete and insert act on the record
    // shown.
    void entriesKeepTheirRecordPositions() {
        const QByteArray zeta = R"("Zeta Corp","","","","")";
        const QByteArray acme = R"("acme ltd","","","","")";
        const QByteArray beta = R"("Beta Inc","","","","")";
        const ListEntries entries = CustomerEntries(Customers({zeta, acme, beta}));
        QCOMPARE(Texts(entries), (QStringList{"acme ltd", "Beta Inc", "Zeta Corp"}));
        QCOMPARE(Positions(entries), (QList<qint64>{2, 3, 1}));
        QCOMPARE(entries.storedLine(0), acme);
        QCOMPARE(entries.storedLine(2), zeta);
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
        const RecordList records =
            Customers({R"("Zeta Corp","1 Quay","","","")", R"("acme ltd","","","","")",
                       R"("   ","","","","   ")"});
        QCOMPARE(Positions(CustomerEntries(records, {find.isEmpty() ? -1 : 0, find})), positions);
    }

    void modelShowsEntriesAndGivesThemBack() {
        ListEntryModel model;
        model.setEntries(CustomerEntries(
            Customers({R"("b","","","","")", R"("","","","","")", R"("a","","","","")"})));
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.data(model.index(1)).toString(), QStringLiteral("b"));
        QCOMPARE(model.entryAt(1)->position, qint64(1));
        QCOMPARE(model.entryAt(0)->text, QStringLiteral("a"));
        QVERIFY(!model.entryAt(2));
        QVERIFY(!model.entryAt(-1));
        model.clear();
        QCOMPARE(model.rowCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestListEntries)
#include "test_list_entries.moc"
