// The room of the invoice header, measured where it prints: what the
// preview and the header editor say about a header agrees with the page
// that printing makes of it, read back from the PDF word by word.
#include "doubles/pdf_reader.h"
#include "doubles/scripted_prompter.h"
#include "invoice/text_helpers.h"
#include "platform/painter_text_printer.h"
#include "platform/rtf/rich_text_control.h"
#include "store/business_settings.h"
#include "store/letterhead.h"
#include "ui/common/printed_page.h"
#include "ui/main/print_invoice.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

QByteArray FactoryHeader() {
    QFile file(QStringLiteral(VELLORAN_SOURCE_DATA "header.sav"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The factory header with three more lines of its address text.
QByteArray FactoryHeaderAndThreeLines() {
    QByteArray rtf = FactoryHeader();
    const QByteArray end = "\\pard\\cf0\\fs20\\par";
    const qsizetype at = rtf.lastIndexOf(end);
    if (at < 0)
        return {};
    return rtf.insert(at, "Extra one\\par\r\nExtra two\\par\r\nExtra three\\par\r\n");
}

// The first word of the header's last line that shows text: the lowest
// word of the header on the printed page.
QString LastLineWord(const RichTextControl& header) {
    const QStringList lines = header.plainText().split(u'\n');
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        const QStringList words = line->split(u' ', Qt::SkipEmptyParts);
        if (!words.isEmpty())
            return words.first();
    }
    return {};
}

QByteArray Lines(int count) {
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs24 ";
    for (int i = 1; i <= count; ++i)
        rtf += "Header line " + QByteArray::number(i) + "\\par ";
    return rtf + "}";
}

// An invoice body whose words tell its lines apart from the header's.
QString BodyText() {
    QStringList lines = {QStringLiteral("Date:        3/14/2024"),
                         QStringLiteral("Invoice #:   1007")};
    for (int i = 3; i <= 20; ++i)
        lines.append(QStringLiteral("BODY %1").arg(i));
    return lines.join(LineSeparator) + LineSeparator;
}

} // namespace

class TestOutputHeaderRoom : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void measurementAgreesWithThePrintedPage_data() {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<int>("overprinted");
        QTest::newRow("one line") << Lines(1) << 0;
        QTest::newRow("five lines") << Lines(5) << 0;
        QTest::newRow("twelve lines") << Lines(12) << 5;
        QTest::newRow("factory header") << FactoryHeader() << 0;
        QTest::newRow("factory header and three lines") << FactoryHeaderAndThreeLines() << 3;
        // What a new user's invoices carry while header.rtf is the factory
        // copy.
        QTest::newRow("letterhead of the business lines")
            << LetterheadRtf(ExampleBusinessSettings()) << 0;
    }
    void measurementAgreesWithThePrintedPage() {
        QFETCH(QByteArray, header);
        QFETCH(int, overprinted);
        QVERIFY(!header.isEmpty());
        RichTextControl document;
        document.setRtf(header);
        const QString lastWord = LastLineWord(document);
        QVERIFY(!lastWord.isEmpty());
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("page.pdf"));
        std::unique_ptr<QPrinter> device = NewInvoicePagePrinter();
        device->setOutputFileName(file);
        const HeaderRoom room = MeasureHeaderRoom(document, *device);
        {
            ScriptedPrompter prompter;
            PainterTextPrinter printer(*device);
            PrintInvoice(printer, prompter, document, [](bool) { return BodyText(); });
            QVERIFY(!printer.endJob());
            document.releaseRenderState();
        }

        // Where the header's last line and the body's first two lines are.
        double headerBottom = -1;
        double dateTop = -1;
        double invoiceTop = -1;
        for (const PdfReader::Word& word : PdfReader::words(file)) {
            if (word.page != 0)
                continue;
            if (word.text == lastWord)
                headerBottom = qMax(headerBottom, word.bottom);
            else if (word.text == QLatin1String("Date:"))
                dateTop = word.top;
            else if (word.text == QLatin1String("Invoice"))
                invoiceTop = word.top;
        }
        QVERIFY2(headerBottom > 0, qPrintable(lastWord));
        QVERIFY(dateTop > 0 && invoiceTop > dateTop);
        const double lineHeight = invoiceTop - dateTop; // points
        const double over = headerBottom - dateTop;
        const int printed = over <= 0.5 ? 0 : int(std::ceil(over / lineHeight));
        QCOMPARE(printed, overprinted);
        QCOMPARE(room.linesOverprinted(), overprinted);
        QCOMPARE(room.fits(), overprinted == 0);
        // The measured line of the body is the printed one (points to twips).
        QVERIFY(qAbs(room.bodyLineHeight - lineHeight * 20) < 2);
        QCOMPARE(HeaderTooTallText(room).isEmpty(), overprinted == 0);
    }

    // Without a header the business block takes its place: nothing to fit.
    void blankHeaderAlwaysFits() {
        RichTextControl document;
        document.setRtf("{\\rtf1\\ansi \\par \\par \\par}");
        std::unique_ptr<QPrinter> device = NewInvoicePagePrinter();
        const HeaderRoom room = MeasureHeaderRoom(document, *device);
        QVERIFY(room.fits());
        QCOMPARE(room.headerHeight, 0.0);
        QVERIFY(room.room > 0);
    }
};

QTEST_MAIN(TestOutputHeaderRoom)
#include "test_output_header_room.moc"
