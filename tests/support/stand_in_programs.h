#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

// Stand-ins for outside programs (xdg-open, xdg-email): shell scripts in a
// folder of their own that is put first on PATH while the object lives, so
// that the program finds them as it finds the real ones. PATH is restored
// afterwards.
class StandInPrograms {
public:
    StandInPrograms() : m_path(qgetenv("PATH")) {
        QVERIFY(m_bin.isValid());
        qputenv("PATH", QFile::encodeName(m_bin.path()) + ':' + m_path);
    }
    ~StandInPrograms() { qputenv("PATH", m_path); }
    StandInPrograms(const StandInPrograms&) = delete;
    StandInPrograms& operator=(const StandInPrograms&) = delete;

    // Writes the stand-in `name`: a POSIX shell script with the given body.
    void write(const QString& name, const QByteArray& body) const {
        QFile script(m_bin.filePath(name));
        QVERIFY(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write("#!/bin/sh\n" + body + '\n');
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    // Removes the stand-in, so that the name is found elsewhere on PATH.
    void remove(const QString& name) const { QFile::remove(m_bin.filePath(name)); }

    // Leaves only the stand-ins' folder on PATH: a program without a
    // stand-in is then missing.
    void hideEverythingElse() const { qputenv("PATH", QFile::encodeName(m_bin.path())); }

    // A file in the stand-ins' folder (for logs).
    QString file(const QString& name) const { return m_bin.filePath(name); }

private:
    QByteArray m_path;
    QTemporaryDir m_bin;
};
