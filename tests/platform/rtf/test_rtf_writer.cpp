/*
 * Tests the RTF writer by building or reading a QTextDocument, writing it with RtfWriter::write,
 * reading the bytes back and comparing. Round-trip tests need the same rtftest::describe summary
 * and also a byte-identical second write. Together these show that one write and read reaches a
 * stable form. The other tests search the written bytes for exact control-word sequences, so any
 * change in the spelling or order of what the writer emits breaks them. richDocument builds the
 * shared input, and the file-scope read and chars helpers shorten setup.
 */
#include "rtf_test_support.h"

#include "platform/rtf/rich_text_images.h"
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/rtf_writer.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <memory>

namespace {

// Wraps the pointer rtftest::read returns in a unique_ptr, so the document is deleted when the
// test's variable goes out of scope.
std::unique_ptr<QTextDocument> read(const QByteArray& rtf) {
    return std::unique_ptr<QTextDocument>(rtftest::read(rtf));
}

// Applies each function in list order to one default format, so a later change overrides an
// earlier one; the captureless lambdas at the call sites convert to these plain function pointers.
QTextCharFormat chars(std::initializer_list<void (*)(QTextCharFormat&)> changes) {
    QTextCharFormat format;
    for (auto change : changes)
        change(format);
    return format;
}

// A document that uses every attribute the writer carries.
std::unique_ptr<QTextDocument> richDocument() {
    auto document = std::make_unique<QTextDocument>();
    // Arial is expected as font 0 in the font table (\f0 ... Arial).
    document->setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    QTextCursor cursor(document.get());

    QTextBlockFormat centered;
    centered.setAlignment(Qt::AlignHCenter);
    centered.setBottomMargin(8);
    cursor.setBlockFormat(centered);
    QTextCharFormat title;
    title.setFontFamilies({QStringLiteral("Times New Roman")});
    title.setFontPointSize(18);
    title.setFontWeight(QFont::Bold);
    title.setForeground(QColor(201, 33, 30));
    // The braces and backslash must come out escaped as \{, \} and \\.
    cursor.insertText(QStringLiteral("Acme {Widgets} \\ Ltd."), title);
    QTextImageFormat picture;
    picture.setName(richtext::addImageResource(*document, rtftest::sampleImage(6, 4)));
    // The shown size differs from the 6x4 pixel size, so the writer must emit both: \picw6\pich4
    // for the pixels and \picwgoal900\pichgoal600 for the shown size, at 15 twips per pixel (60 x
    // 15 = 900).
    picture.setWidth(60);
    picture.setHeight(40);
    cursor.insertImage(picture);

    QTextBlockFormat indented;
    indented.setAlignment(Qt::AlignRight);
    indented.setLeftMargin(48);
    indented.setRightMargin(24);
    // A negative first-line indent gives a hanging indent; -24 x 15 becomes \fi-360.
    indented.setTextIndent(-24);
    indented.setTopMargin(4);
    // At 15 twips per pixel, 96, 192 and 288 become \tx1440, \tx2880 and \tx4320; the left tab
    // carries no alignment word, the others \tqr and \tqc.
    indented.setTabPositions({QTextOption::Tab(96, QTextOption::LeftTab),
                              QTextOption::Tab(192, QTextOption::RightTab),
                              QTextOption::Tab(288, QTextOption::CenterTab)});
    cursor.insertBlock(indented);
    cursor.insertText(QStringLiteral("italic"),
                      chars({[](QTextCharFormat& f) { f.setFontItalic(true); }}));
    cursor.insertText(QStringLiteral("\tunder"),
                      chars({[](QTextCharFormat& f) { f.setFontUnderline(true); }}));
    cursor.insertText(QStringLiteral("\tdotted"), chars({[](QTextCharFormat& f) {
                          f.setUnderlineStyle(QTextCharFormat::DotLine);
                      }}));
    cursor.insertText(QStringLiteral(" struck"),
                      chars({[](QTextCharFormat& f) { f.setFontStrikeOut(true); }}));
    cursor.insertText(QStringLiteral(" marked"), chars({[](QTextCharFormat& f) {
                          f.setBackground(QColor(255, 255, 0));
                          f.setForeground(QColor(0, 0, 128));
                      }}));
    cursor.insertText(QStringLiteral("2"), chars({[](QTextCharFormat& f) {
                          f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
                      }}));
    cursor.insertText(QStringLiteral(" half size"),
                      chars({[](QTextCharFormat& f) { f.setFontPointSize(8.5); }}));
    // The line separator stays inside the paragraph and must be written as \line, not as a new
    // paragraph.
    cursor.insertText(QString(QChar::LineSeparator) + QStringLiteral("second line"));

    QTextBlockFormat justified;
    justified.setAlignment(Qt::AlignJustify);
    justified.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor.insertBlock(justified, QTextCharFormat());
    // Mixes characters in Latin-1, characters only in Windows-1252, Cyrillic and CJK outside that
    // code page, an emoji outside the BMP and a no-break space, so every escaping path is taken.
    cursor.insertText(QStringLiteral("Caf\u00e9 \u20ac \u041f\u0440\u0438\u0432\u0435\u0442 "
                                     "\u65e5\u672c \U0001F600 a\u00a0b \u2014 \u201cquoted\u201d"));

    const auto addList = [&](QTextListFormat::Style style, const QStringList& items) {
        for (qsizetype i = 0; i < items.size(); ++i) {
            // Empty block and character formats keep the new paragraph from inheriting the
            // previous paragraph's alignment, margins, page break or character format.
            cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
            if (i == 0) {
                QTextListFormat list;
                list.setStyle(style);
                list.setIndent(1);
                cursor.createList(list);
            } else {
                // Each pass inserts one block, so previous() is the prior item; adding to its list
                // continues the numbering, while createList would start a new list at 1.
                cursor.block().previous().textList()->add(cursor.block());
            }
            cursor.insertText(items.at(i));
        }
    };
    addList(QTextListFormat::ListDisc, {"First bullet", "Second bullet"});
    // The plain paragraph between lists makes the next addList start a separate list.
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertText(QStringLiteral("between"));
    addList(QTextListFormat::ListDecimal, {"one", "two", "three"});
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    addList(QTextListFormat::ListLowerAlpha, {"alpha"});
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    addList(QTextListFormat::ListUpperRoman, {"roman"});
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertText(QStringLiteral("after two empty paragraphs"));
    return document;
}

} // namespace

class TestRtfWriter : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Reading what we wrote gives the same formatting; writing it again
    // gives the same bytes.
    void fixturesRoundTrip_data() {
        QTest::addColumn<QString>("file");
        QTest::newRow("WordPad") << "wordpad.rtf";
        QTest::newRow("Word") << "word.rtf";
        QTest::newRow("LibreOffice") << "libreoffice-header.rtf";
        QTest::newRow("LibreOffice letterhead") << "libreoffice-letterhead.rtf";
        QTest::newRow("Word letterhead") << "word-letterhead.rtf";
        QTest::newRow("WordPad rules") << "wordpad-rules.rtf";
        QTest::newRow("converter") << "converter-shift-jis.rtf";
    }

    void fixturesRoundTrip() {
        QFETCH(QString, file);
        const auto original = read(rtftest::fixture(file));
        const QByteArray written = RtfWriter::write(*original);
        const auto copy = read(written);
        QCOMPARE(rtftest::describe(*copy), rtftest::describe(*original));
        QCOMPARE(RtfWriter::write(*copy), written);
    }

    void everyAttributeRoundTrips() {
        const auto original = richDocument();
        const QByteArray written = RtfWriter::write(*original);
        const auto copy = read(written);
        QCOMPARE(rtftest::describe(*copy), rtftest::describe(*original));
        QCOMPARE(copy->toPlainText(), original->toPlainText());
        QCOMPARE(RtfWriter::write(*copy), written);

        // The picture keeps its pixels and its shown size.
        const QTextFragment fragment = (++copy->begin().begin()).fragment();
        const QTextImageFormat picture = fragment.charFormat().toImageFormat();
        QCOMPARE(picture.width(), 60.0);
        const QImage image = richtext::imageResource(*copy, picture.name());
        // Converting to RGB32 keeps a pixel-format difference from decoding from failing the pixel
        // comparison.
        QCOMPARE(image.convertToFormat(QImage::Format_RGB32), rtftest::sampleImage(6, 4));

        // Numbered lists keep their numbering.
        const QTextBlock third =
            copy->findBlock(copy->toPlainText().indexOf(QStringLiteral("three")));
        // The third block of the decimal list must still be labelled 3., which needs all three
        // items read back into one QTextList.
        QCOMPARE(third.textList()->itemText(third), QStringLiteral("3."));
    }

    // The dialect: Windows-1252 with \'hh, \uN? for the rest, only 7-bit
    // bytes, standard header, lists as \pntext and {\*\pn}, PNG pictures.
    void writesConservativeRtf() {
        const auto document = richDocument();
        const QByteArray rtf = RtfWriter::write(*document);
        QVERIFY(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0"));
        QVERIFY(rtf.trimmed().endsWith('}'));
        // Every byte must be below 0x80; anything else has to be escaped.
        for (const char byte : rtf)
            QVERIFY2(uchar(byte) < 0x80, "only 7-bit bytes are written");
        QVERIFY(rtf.contains("{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}"));
        QVERIFY(rtf.contains("Times New Roman;}"));
        QVERIFY(rtf.contains("\\fcharset2 Symbol;}"));
        // The colour table opens with an empty entry, so the title's red is the first real colour.
        QVERIFY(rtf.contains("{\\colortbl ;\\red201\\green33\\blue30;"));
        QVERIFY(rtf.contains("Acme \\{Widgets\\} \\\\ Ltd."));
        QVERIFY(rtf.contains("Caf\\'e9 \\'80 \\u1055?\\u1088?"));
        // U+1F600 splits into the surrogates 55357 and 56832, written signed: 55357 - 65536 =
        // -10179 and 56832 - 65536 = -8704.
        QVERIFY(rtf.contains("\\u-10179?\\u-8704?")); // the emoji's surrogate pair
        QVERIFY(rtf.contains("\\u26085?\\u26412?"));  // two CJK characters
        // The no-break space becomes \~, and the em dash and curly quotes take their Windows-1252
        // bytes.
        QVERIFY(rtf.contains("a\\~b \\'97 \\'93quoted\\'94"));
        QVERIFY(rtf.contains("\\line second line"));
        QVERIFY(rtf.contains("{\\pntext\\f"));
        QVERIFY(rtf.contains("{\\*\\pn\\pnlvlblt\\pnf"));
        QVERIFY(rtf.contains("\\pndec{\\pntxta .}}"));
        // Each item's number is spelled out in a \pntext group ending in \tab, for example the
        // third decimal item as " 3.".
        QVERIFY(rtf.contains(" 2.\\tab}"));
        QVERIFY(rtf.contains(" 3.\\tab}"));
        QVERIFY(rtf.contains(" a.\\tab}"));
        QVERIFY(rtf.contains(" I.\\tab}"));
        QVERIFY(
            rtf.contains("{\\pict\\pngblip\\picw6\\pich4\\picwgoal900\\pichgoal600\r\n89504e47"));
        // PageBreak_AlwaysBefore becomes \pagebb, and justify becomes \qj, directly after \pard.
        QVERIFY(rtf.contains("\\pard\\pagebb\\qj"));
        // Worked values at 15 twips per pixel: left margin 48 gives \li720, right margin 24 gives
        // \ri360 and top margin 4 gives \sb60.
        QVERIFY(rtf.contains("\\qr\\fi-360\\li720\\ri360\\sb60\\tx1440\\tqr\\tx2880\\tqc\\tx4320"));
    }

    // Lists keep their levels and go on counting after a sub-list.
    void listLevelsSurviveASave() {
        const auto original = read(rtftest::fixture(QStringLiteral("word-letterhead.rtf")));
        const QByteArray written = RtfWriter::write(*original);
        QVERIFY(written.contains("{\\*\\listtable"));
        // The fixture's lists are written with a list table, each paragraph naming its list and
        // level (\ls, \ilvl), instead of only \pn groups.
        QVERIFY(written.contains("\\ls1\\ilvl0"));
        QVERIFY(written.contains("\\ls2\\ilvl1"));
        const auto copy = read(written);
        const auto item = [&](const char* text) {
            const QTextBlock block =
                copy->findBlock(copy->toPlainText().indexOf(QString::fromLatin1(text)));
            return block.textList() ? block.textList()->itemText(block) : QString();
        };
        QCOMPARE(item("Measure"), QStringLiteral("1."));
        QCOMPARE(item("Twice"), QStringLiteral("a."));
        // "Third step" must be 3. even though the nested "Twice" item (a.) sits between it and the
        // earlier items, so the outer count goes on past the sub-list.
        QCOMPARE(item("Third step"), QStringLiteral("3."));
    }

    // Tables as Word and LibreOffice write them: a row definition with the
    // cells' right edges, borders, shading and merging, then the cells'
    // paragraphs; nested tables with their definition after their cells and
    // a fallback paragraph for readers without nested tables.
    void writesTablesAsWordProcessorsDo() {
        const auto document = read(rtftest::fixture(QStringLiteral("word-letterhead.rtf")));
        const QByteArray rtf = RtfWriter::write(*document);
        // Each string must appear somewhere in the output; the failure message names the one that
        // is missing.
        for (const char* expected :
             {"\\trowd\\trgaph108\\trleft0\\clbrdrt\\brdrs\\brdrw10\\brdrcf1\\clbrdrl", "\\clcbpat",
              "\\cellx3005", "\\cellx6010", "\\cellx9016", "\\clvmgf", "\\clvmrg", "\\clmgf",
              "\\clmrg", "\\clvertalc", "\\pard\\intbl\\qr", "Price}\\cell", "\\row",
              "\\pard\\intbl\\itap2", "Inner left}\\nestcell", "{\\*\\nesttableprops\\trowd",
              "\\nestrow}{\\nonesttables\\par}", "\\brdrb\\brdrdb\\brdrw15\\brsp40", "\\caps"})
            QVERIFY2(rtf.contains(expected), expected);
    }

    void paragraphDecorationIsWritten() {
        const auto document = read(rtftest::fixture(QStringLiteral("libreoffice-letterhead.rtf")));
        const QByteArray rtf = RtfWriter::write(*document);
        for (const char* expected : {"\\brdrb\\brdrs\\brdrw10\\brsp20\\brdrcf",
                                     "\\tldot\\tqr\\tx9638", "\\cbpat", "\\up6"})
            QVERIFY2(rtf.contains(expected), expected);
    }

    void emptyDocumentRoundTrips() {
        QTextDocument empty;
        const QByteArray rtf = RtfWriter::write(empty);
        const auto copy = read(rtf);
        // QTextDocument always has at least one block, so an empty document must read back as
        // exactly one empty block.
        QCOMPARE(copy->blockCount(), 1);
        QVERIFY(copy->isEmpty());
    }

    // A paragraph mark's own size is kept, so empty lines keep their height.
    void emptyParagraphsKeepTheirSize() {
        const auto original =
            read("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs40 big\\par\\fs8\\par small}");
        const auto copy = read(RtfWriter::write(*original));
        // Block 1 is the empty paragraph; its mark must come back at 4 pt and not take the 20 pt
        // of "big".
        QCOMPARE(copy->findBlockByNumber(1).charFormat().fontPointSize(), 4.0);
        QCOMPARE(copy->blockCount(), 3);
    }
};

// QTEST_MAIN creates the application and runs each private slot; the .moc include is needed
// because the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(TestRtfWriter)
#include "test_rtf_writer.moc"
