// Playing sound files: silence is never an error and never a hang.
#include "platform/canberra_sound.h"

#include <QDataStream>
#include <QElapsedTimer>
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
    void missingFileReturnsAtOnce();
    void folderOrEmptyPathIsSilence();
    void realFileReturnsWhenDoneOrUnplayable();
};

void TestSound::missingFileReturnsAtOnce() {
    CanberraSound sound;
    QElapsedTimer timer;
    timer.start();
    sound.playFile(QStringLiteral("/nonexistent/message2.wav"));
    QVERIFY(timer.elapsed() < 1000);
}

void TestSound::folderOrEmptyPathIsSilence() {
    QTemporaryDir dir;
    CanberraSound sound;
    sound.playFile(dir.path());
    sound.playFile(QString());
}

void TestSound::realFileReturnsWhenDoneOrUnplayable() {
    // Without an audio device the call returns at once; with one, after the
    // short sound. Either way it returns, and events keep being processed.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("message2.wav"));
    writeSilentWav(path, 200);
    CanberraSound sound;
    sound.playFile(path);
    sound.playFile(path); // the context is reused
}

QTEST_MAIN(TestSound)
#include "test_sound.moc"
