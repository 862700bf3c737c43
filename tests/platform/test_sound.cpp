// Playing sound files: silence is never an error and never a hang.
#include "platform/canberra_sound.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A valid PCM WAV file of the given length of silence.
void writeSilentWav(const QString& path, int milliseconds) {
    const quint32 rate = 8000;
    const quint32 samples = rate * quint32(milliseconds) / 1000;
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + samples * 2);
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << rate << quint32(rate * 2) << quint16(2)
        << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(samples * 2);
    for (quint32 i = 0; i < samples; ++i)
        out << qint16(0);
}

} // namespace

class TestSound : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void noFileIsSilence_data();
    void noFileIsSilence();
    void realFileIsPlayedOrFindsNoDevice();
};

void TestSound::noFileIsSilence_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("missing file") << QStringLiteral("/nonexistent/message2.wav");
    QTest::newRow("empty path") << QString();
    QTest::newRow("folder") << QDir::tempPath();
}

// A path that names no file plays nothing and asks nothing of the sound
// system, even after an earlier call found no device.
void TestSound::noFileIsSilence() {
    QFETCH(QString, path);
    CanberraSound sound;
    sound.playFile(path);
    QCOMPARE(sound.lastOutcome(), CanberraSound::Outcome::NoFile);

    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("message2.wav"));
    writeSilentWav(real, 50);
    sound.playFile(real);
    sound.playFile(path);
    QCOMPARE(sound.lastOutcome(), CanberraSound::Outcome::NoFile);
}

// Without an audio device the call returns having played nothing; with one,
// after the short sound, having let events run meanwhile. It is never cut
// off by the longest wait, and the context serves a second call alike.
void TestSound::realFileIsPlayedOrFindsNoDevice() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("message2.wav"));
    writeSilentWav(path, 200);
    CanberraSound sound;
    for (int call = 1; call <= 2; ++call) {
        bool eventRan = false;
        QMetaObject::invokeMethod(
            this, [&eventRan] { eventRan = true; }, Qt::QueuedConnection);
        sound.playFile(path);
        const CanberraSound::Outcome outcome = sound.lastOutcome();
        QVERIFY2(outcome == CanberraSound::Outcome::Played ||
                     outcome == CanberraSound::Outcome::NoDevice,
                 qPrintable(QString::number(int(outcome))));
        if (outcome == CanberraSound::Outcome::Played)
            QVERIFY(eventRan);
        QCoreApplication::processEvents();
        QVERIFY(eventRan);
    }
}

QTEST_MAIN(TestSound)
#include "test_sound.moc"
