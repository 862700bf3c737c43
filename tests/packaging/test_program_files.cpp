// The program's own read-only files as a new user receives them: the
// factory header and the terms list reach an empty data folder through the
// first-start copy, the header is a letterhead the rich-text control shows,
// the product list's sound is a short, soft wave; and the command line's
// --help and --version.
#include "app/command_line.h"
#include "app/process_values.h"
#include "platform/rtf/rich_text_control.h"
#include "store/settings_file.h"
#include "ui/main/print_invoice.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QtEndian>

#include <optional>

namespace {

// The program folder given at build time. Paths are formed by plain concatenation, so the value
// must end with a separator.
const QString ProgramFolder = QStringLiteral(VELLORAN_PROGRAM_FOLDER);

// Returns an empty array both when the file cannot be opened and when it is empty. That is why the
// build-tree test checks for non-empty bytes before comparing two files.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each inline picture is one fragment whose character format is an image format, so a header
// holding one logo counts 1.
int PictureCount(const QTextDocument& document) {
    int count = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                ++count;
    return count;
}

// The fields of a canonical PCM wave file.
struct Wave {
    // Format tag from the fmt chunk.
    quint16 format = 0;
    quint16 channels = 0;
    quint32 sampleRate = 0;
    quint16 bitsPerSample = 0;
    // Raw bytes of the data chunk: interleaved little-endian samples, frame after frame.
    QByteArray samples;
};

// Returns nullopt when the RIFF/WAVE header is absent, when any chunk claims more bytes than
// remain, or when no fmt chunk of at least 16 bytes or no non-empty data chunk is found. A later
// chunk with the same id overwrites an earlier one.
std::optional<Wave> ReadWave(const QByteArray& bytes) {
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return std::nullopt;
    Wave wave;
    bool haveFormat = false;
    // Each chunk is a 4-byte id and a 4-byte little-endian size, followed by the body. The loop
    // stops once fewer than 8 bytes remain, so a short tail is ignored.
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
        const char* body = bytes.constData() + at + 8;
        // The size is checked against the buffer before any byte of the body is read.
        if (at + 8 + qsizetype(size) > bytes.size())
            return std::nullopt;
        // Format sits at offset 0, channels at 2 and sample rate at 4. Bits per sample sits at 14;
        // the byte rate and block align at 8 and 12 are not needed.
        if (id == "fmt " && size >= 16) {
            wave.format = qFromLittleEndian<quint16>(body);
            wave.channels = qFromLittleEndian<quint16>(body + 2);
            wave.sampleRate = qFromLittleEndian<quint32>(body + 4);
            wave.bitsPerSample = qFromLittleEndian<quint16>(body + 14);
            haveFormat = true;
        } else if (id == "data") {
            wave.samples = QByteArray(body, size);
        }
        // An odd-sized body is followed by one pad byte, so a 5-byte chunk advances 8 + 5 + 1 = 14
        // bytes.
        at += 8 + size + (size & 1);
    }
    if (!haveFormat || wave.samples.isEmpty())
        return std::nullopt;
    return wave;
}

} // namespace

class TestProgramFiles : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // One row per file the build tree must hold beside the program.
    void buildTreeIsTheProgramFolderAndHoldsTheFiles_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("factory header") << QStringLiteral("header.sav");
        QTest::newRow("product list sound") << QStringLiteral("message2.wav");
        QTest::newRow("terms list") << QStringLiteral("TERMS.DAT");
    }
    // With an empty second argument, the folder resolves to itself. Each built file must be
    // non-empty and byte-identical to its copy in the source data folder.
    void buildTreeIsTheProgramFolderAndHoldsTheFiles() {
        QFETCH(QString, name);
        QCOMPARE(ResolveProgramFolder(ProgramFolder, QString()), ProgramFolder);
        const QByteArray built = ReadAll(ProgramFolder + name);
        QVERIFY2(!built.isEmpty(), qPrintable(name));
        QCOMPARE(built, ReadAll(QStringLiteral(VELLORAN_SOURCE_DATA) + name));
    }

    // A fresh temporary folder stands for a new user's empty data folder.
    void newUserGetsTheFactoryHeaderAndTheDefaultTerms() {
        QTemporaryDir data;
        // data.path() has no trailing separator, so one is appended to match the form of
        // ProgramFolder.
        const FirstStartCopy copy = CopyDataFilesOnFirstStart(ProgramFolder, data.path() + u'/');
        QVERIFY(copy.copied);
        QVERIFY(copy.failures.isEmpty());
        const QByteArray factory = ReadAll(ProgramFolder + QStringLiteral("header.sav"));
        // The factory header arrives twice, as header.rtf and as header.sav, each byte-identical
        // to the program's copy.
        QCOMPARE(ReadAll(data.filePath(QStringLiteral("header.rtf"))), factory);
        QCOMPARE(ReadAll(data.filePath(QStringLiteral("header.sav"))), factory);
        // The terms are exactly the list a first run writes, so the copy
        // changes nothing but the header; no settings file arrives, so the
        // settings window still opens first.
        QCOMPARE(ReadAll(data.filePath(TermsFileName)),
                 DefaultTerms().join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
        QVERIFY(!QFile::exists(data.filePath(SettingsFileName)));
        // The sound file is not among the files the first start copies.
        QVERIFY(!QFile::exists(data.filePath(QStringLiteral("message2.wav"))));
    }

    void factoryHeaderIsALetterheadWithALogoPlaceholder() {
        const QString path = ProgramFolder + QStringLiteral("header.sav");
        const QByteArray bytes = ReadAll(path);
        // Only the RTF version-1 ANSI prologue with code page 1252 is accepted.
        QVERIFY(bytes.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
        // Windows-1252 text with CR LF line ends, as the data files are.
        QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));
        // Every byte is 7-bit. Any non-ASCII character, such as the middle dot checked below, must
        // therefore appear in the file as an RTF escape.
        for (const char byte : bytes)
            QVERIFY(uchar(byte) < 0x80);

        // The header is loaded through the program's own rich-text control, so the checks see the
        // text and pictures that control produces.
        RichTextControl header;
        QVERIFY(header.loadFile(path));
        const QString text = header.plainText();
        // The example business of the settings window, and no other.
        const BusinessSettings example = ExampleBusinessSettings();
        QVERIFY2(text.contains(example.Company), qPrintable(text));
        QVERIFY(text.contains(example.Address));
        // Phone and fax share one line, joined by a middle dot.
        QVERIFY(text.contains(QStringLiteral("Phone ") + example.Phone +
                              QStringLiteral(" \u00b7 Fax ") + example.Fax));
        // Exactly one picture: the logo placeholder.
        QCOMPARE(PictureCount(*header.document()), 1);
        QVERIFY(!IsBlankHeader(header));
    }

    void productListSoundIsShortAndSoft() {
        const std::optional<Wave> wave =
            ReadWave(ReadAll(ProgramFolder + QStringLiteral("message2.wav")));
        QVERIFY(wave);
        QCOMPARE(wave->format, quint16(1)); // PCM, which every player reads
        QCOMPARE(wave->bitsPerSample, quint16(16));
        QVERIFY(wave->sampleRate >= 22050);
        // Frames are bytes divided by two bytes per sample times the channel count. For example,
        // 22050 data bytes of mono at 22050 Hz make 11025 frames, or 0.5 seconds.
        const qsizetype frames = wave->samples.size() / (2 * wave->channels);
        const double seconds = double(frames) / wave->sampleRate;
        QVERIFY2(seconds >= 0.2 && seconds <= 1.0, qPrintable(QString::number(seconds)));
        int peak = 0;
        // Every 16-bit sample is scanned regardless of channel. 16384 is half of full scale, so
        // the loudest sample must stay below that.
        for (qsizetype at = 0; at + 1 < wave->samples.size(); at += 2)
            peak = qMax(peak, qAbs(int(qFromLittleEndian<qint16>(wave->samples.constData() + at))));
        QVERIFY2(peak > 1000 && peak < 16384, qPrintable(QString::number(peak)));
        // Starts and ends in silence: no click.
        QVERIFY(qAbs(qFromLittleEndian<qint16>(wave->samples.constData())) < 200);
        // The last sample is the final two bytes of the data chunk.
        QVERIFY(qAbs(qFromLittleEndian<qint16>(wave->samples.constData() + wave->samples.size() -
                                               2)) < 200);
    }

    // Each row gives the argument list, whether AnswerCommandLine answers at all, the exit code,
    // whether the text goes to standard error, and the expected first line. Rows without an answer
    // leave the arguments to the toolkit or to the e-invoice command.
    void commandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("toStandardError");
        QTest::addColumn<QString>("firstLine");
        const QString version = QStringLiteral("Velloran ") + VersionText();
        const QString usage = QStringLiteral(
            "Usage: velloran [--help | --version | --e-invoice NUMBER --output FILE]");
        QTest::newRow("no arguments")
            << QStringList{"velloran"} << false << 0 << false << QString();
        QTest::newRow("toolkit argument")
            << QStringList{"velloran", "-platform", "xcb"} << false << 0 << false << QString();
        QTest::newRow("toolkit arguments with two dashes and =")
            << QStringList{"velloran", "--style=fusion", "-reverse", "-qwindowtitle", "-x"} << false
            << 0 << false << QString();
        QTest::newRow("--version")
            << QStringList{"velloran", "--version"} << true << 0 << false << version;
        QTest::newRow("-v") << QStringList{"velloran", "-v"} << true << 0 << false << version;
        QTest::newRow("--help") << QStringList{"velloran", "--help"} << true << 0 << false << usage;
        QTest::newRow("-h after an unknown option")
            << QStringList{"velloran", "-x", "-h"} << true << 0 << false << usage;
        QTest::newRow("unknown option") << QStringList{"velloran", "--bogus"} << true << 2 << true
                                        << QStringLiteral("velloran: unknown option '--bogus'");
        QTest::newRow("unknown option after a toolkit one")
            << QStringList{"velloran", "-style", "fusion", "-x"} << true << 2 << true
            << QStringLiteral("velloran: unknown option '-x'");
        QTest::newRow("e-invoice arguments are left to the e-invoice command")
            << QStringList{"velloran", "--e-invoice", "-5", "--output", "-x.xml", "--fast"} << false
            << 0 << false << QString();
        // The first element is the program name and is not parsed, even when it looks like an
        // option.
        QTest::newRow("program name only looks like an option")
            << QStringList{"--version"} << false << 0 << false << QString();
    }
    void commandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, answered);
        QFETCH(int, exitCode);
        QFETCH(bool, toStandardError);
        QFETCH(QString, firstLine);
        const std::optional<CommandLineAnswer> answer = AnswerCommandLine(arguments);
        QCOMPARE(answer.has_value(), answered);
        if (!answer)
            return;
        QCOMPARE(answer->exitCode, exitCode);
        QCOMPARE(answer->toStandardError, toStandardError);
        // Every answer ends with a newline. Errors must also carry the usage line, so the user
        // sees the accepted forms.
        QVERIFY(answer->text.endsWith(u'\n'));
        // Section 0 is the text before the first newline.
        QCOMPARE(answer->text.section(u'\n', 0, 0), firstLine);
        if (exitCode != 0)
            QVERIFY(answer->text.contains(QStringLiteral("Usage: velloran")));
    }
};

QTEST_MAIN(TestProgramFiles)
#include "test_program_files.moc"
