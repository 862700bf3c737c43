// The printed header while the user has made none: which header.rtf counts
// as the factory letterhead, and the letterhead made of the business lines.
#include "store/business_settings.h"
#include "store/letterhead.h"
#include "store_test_support.h"

#include <QTest>

// Registering BusinessSettings as a metatype is what lets it serve as a QTest data column and be
// read back with QFETCH in letterheadOfTheBusinessLines.
Q_DECLARE_METATYPE(BusinessSettings)

namespace {

// A file that cannot be opened gives an empty array, so callers see an unreadable source the same
// way as an empty one; factoryHeaderIsRecognised guards against that case.
QByteArray SourceFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The factory letterhead this source tree installs.
QByteArray ShippedHeader() {
    // The macro is joined to the literal at compile time, so it must expand to a string literal.
    return SourceFile(QStringLiteral(VELLORAN_SOURCE_DATA "header.sav"));
}

// The letterhead text between the document's tables and its closing
// empty paragraph.
QByteArray Body(const QByteArray& rtf) {
    const qsizetype start = rtf.indexOf("\\viewkind4\\uc1\r\n");
    const qsizetype end = rtf.lastIndexOf("\\pard\\cf0\\fs20\\par");
    // A missing marker, or a closing paragraph that comes before the start, gives a sentinel text
    // that no expected body equals, so a malformed document fails the comparison instead of
    // yielding a stray slice.
    if (start < 0 || end < start)
        return "<not a letterhead>";
    return rtf.mid(start + 16, end - start - 16);
}

// Only the seven letterhead lines are set; every other setting keeps its default, so rows differ
// only in what the letterhead prints.
BusinessSettings Business(const QString& company, const QString& address, const QString& city,
                          const QString& state, const QString& zip, const QString& phone,
                          const QString& fax) {
    BusinessSettings business;
    business.Company = company;
    business.Address = address;
    business.City = city;
    business.State = state;
    business.ZipCode = zip;
    business.Phone = phone;
    business.Fax = fax;
    return business;
}

} // namespace

class TestLetterhead : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row says which header.rtf and header.sav copies exist and whether header.rtf must count
    // as the factory letterhead: a byte-for-byte match with either saved copy counts, and so do
    // the shipped and first-release letterheads on their own; anything that differs in any byte
    // does not.
    void factoryHeaderIsRecognised_data() {
        QTest::addColumn<QByteArray>("header");      // header.rtf; "<absent>": none
        QTest::addColumn<QByteArray>("dataCopy");    // header.sav of the data folder
        QTest::addColumn<QByteArray>("programCopy"); // header.sav of the program folder
        QTest::addColumn<bool>("factory");
        const QByteArray shipped = ShippedHeader();
        const QByteArray first =
            fixtureBytes(QStringLiteral("letterhead/header_first_release.sav"));
        const QByteArray own = "{\\rtf1\\ansi Acme Tools\\par}";
        QByteArray edited = shipped;
        // Only the example company name is swapped, so this header keeps the shipped layout and
        // differs in its text alone.
        edited.replace("Harbor Lane Supply Co.", "Acme Tools");
        QTest::newRow("copy of the data folder's header.sav") << own << own << QByteArray() << true;
        QTest::newRow("copy of the program's header.sav") << own << QByteArray() << own << true;
        QTest::newRow("shipped letterhead, no header.sav")
            << shipped << QByteArray() << QByteArray() << true;
        QTest::newRow("first release's letterhead")
            << first << QByteArray() << QByteArray() << true;
        QTest::newRow("edited in the header editor") << edited << shipped << shipped << false;
        // One trailing space shows that the comparison is exact and not a prefix match.
        QTest::newRow("one byte more") << shipped + ' ' << shipped << shipped << false;
        QTest::newRow("the user's own header") << own << shipped << shipped << false;
        QTest::newRow("no header.rtf") << QByteArray("<absent>") << shipped << shipped << false;
        // An empty header.rtf does not count, even though the saved copies are empty too; empty
        // copies are simply not written.
        QTest::newRow("empty header.rtf and header.sav")
            << QByteArray() << QByteArray() << QByteArray() << false;
    }
    void factoryHeaderIsRecognised() {
        QFETCH(QByteArray, header);
        QFETCH(QByteArray, dataCopy);
        QFETCH(QByteArray, programCopy);
        QFETCH(bool, factory);
        // Without this check, a shipped file that could not be read would turn several rows into
        // comparisons of empty arrays that pass for the wrong reason.
        QVERIFY(!ShippedHeader().isEmpty());
        ScratchFolder data;
        ScratchFolder program;
        // The "<absent>" sentinel means that no header.rtf is written, and an empty copy means
        // that no header.sav is written, so an empty saved copy cannot be told apart from a
        // missing one.
        if (header != "<absent>")
            data.write(QStringLiteral("header.rtf"), header);
        if (!dataCopy.isEmpty())
            data.write(QStringLiteral("header.sav"), dataCopy);
        if (!programCopy.isEmpty())
            program.write(QStringLiteral("header.sav"), programCopy);
        QCOMPARE(IsFactoryHeader(data.folder(), program.path()), factory);
    }

    // The data folder's names are matched without regard to case.
    void factoryHeaderUnderOtherSpellings() {
        ScratchFolder data;
        // The mixed-case names must still be found as the same pair of files; identical contents
        // make it factory.
        data.write(QStringLiteral("HEADER.RTF"), "{\\rtf1 x}");
        data.write(QStringLiteral("Header.Sav"), "{\\rtf1 x}");
        QVERIFY(IsFactoryHeader(data.folder()));
    }

    void letterheadOfTheBusinessLines_data() {
        QTest::addColumn<BusinessSettings>("business");
        QTest::addColumn<QByteArray>("body");
        // The name line is centred, bold and in a larger RTF font size (fs40 against fs20 for the
        // other lines), and it closes bold with b0 before its paragraph ends.
        const QByteArray name = "\\pard\\qc\\sa40\\cf1\\b\\f1\\fs40 ";
        const QByteArray line = "\\pard\\qc\\cf2\\f0\\fs20 ";
        QTest::newRow("every line")
            << Business("Acme Tools", "4 Mill Road", "Dover", "DE", "19901", "302-555-0100",
                        "302-555-0101")
            << name + "Acme Tools\\b0\\par\r\n" + line + "4 Mill Road\\par\r\n" + line +
                   "Dover, DE 19901\\par\r\n" + line +
                   "Phone 302-555-0100 \\'b7 Fax 302-555-0101\\par\r\n";
        // Company blanks are trimmed and a blank-only address is dropped; with no city or state
        // the ZIP code stands alone, and with no phone the fax appears without the dot separator.
        QTest::newRow("blanks trimmed, empty lines left out")
            << Business("  Acme Tools ", " ", "", "", "19901", "", "302-555-0101")
            << name + "Acme Tools\\b0\\par\r\n" + line + "19901\\par\r\n" + line +
                   "Fax 302-555-0101\\par\r\n";
        // With no company there is no name line at all, and a city without a state gets no comma.
        QTest::newRow("city without state")
            << Business("", "", "Dover", "", "", "302", "")
            << line + "Dover\\par\r\n" + line + "Phone 302\\par\r\n";
        QTest::newRow("nothing typed") << BusinessSettings() << QByteArray();
        QTest::newRow("special and foreign characters")
            << Business(QStringLiteral("{\u00c6r\u00f8} \\ \u0141\u00f3d\u017a \u20ac"), "", "", "",
                        "", "", "")
            << name + "\\{\\'c6r\\'f8\\} \\\\ \\u321?\\'f3d\\u378? \\'80\\b0\\par\r\n";
    }
    void letterheadOfTheBusinessLines() {
        QFETCH(BusinessSettings, business);
        QFETCH(QByteArray, body);
        const QByteArray rtf = LetterheadRtf(business);
        // Every letterhead declares ANSI code page 1252, ends with a closing brace and CR LF, uses
        // only CR LF line ends (every LF follows a CR), and contains only non-zero 7-bit bytes.
        QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
        QVERIFY(rtf.endsWith("}\r\n"));
        QCOMPARE(rtf.count("\r\n"), rtf.count('\n'));
        for (const char byte : rtf)
            QVERIFY(uchar(byte) < 0x80 && uchar(byte) != 0);
        QCOMPARE(Body(rtf), body);
    }

    // One example business everywhere: the factory letterhead shows the
    // settings window's example, laid out as the letterhead of typed lines.
    void factoryLetterheadShowsTheExampleBusiness() {
        const QByteArray shipped = ShippedHeader();
        // The shipped header.sav must contain this laid-out body verbatim, so changing the example
        // business or the letterhead layout means regenerating the shipped file.
        const QByteArray example = Body(LetterheadRtf(ExampleBusinessSettings()));
        QVERIFY(example.contains("Harbor Lane Supply Co."));
        QVERIFY2(shipped.contains(example), shipped.constData());
    }
};

QTEST_GUILESS_MAIN(TestLetterhead)
#include "test_letterhead.moc"
