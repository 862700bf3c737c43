#pragma once

#include "store/data_folder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

// A fresh data folder for one test, with helpers to put files in and read
// them back as raw bytes.
class ScratchFolder {
public:
    ScratchFolder() { QVERIFY2(m_dir.isValid(), "cannot create a temporary folder"); }

    QString path() const { return m_dir.path() + u'/'; }
    DataFolder folder() const { return DataFolder(m_dir.path()); }
    QString file(const QString& name) const { return path() + name; }

    void write(const QString& name, const QByteArray& bytes) const {
        QFile f(file(name));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(f.write(bytes), bytes.size());
    }
    QByteArray read(const QString& name) const {
        QFile f(file(name));
        if (!f.open(QIODevice::ReadOnly))
            return QByteArray("<absent>");
        return f.readAll();
    }
    bool exists(const QString& name) const { return QFileInfo::exists(file(name)); }
    void makeFolder(const QString& name) const { QVERIFY(QDir(path()).mkpath(name)); }
    // Names of the entries in the folder, sorted.
    QStringList entries() const {
        return QDir(path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    }
    // Copies a fixture folder's files into this folder.
    void copyFixture(const QString& fixture) const {
        const QDir source(QStringLiteral(VELLORAN_FIXTURES "/store/") + fixture);
        QVERIFY2(source.exists(), qPrintable(source.path()));
        for (const QString& name : source.entryList(QDir::Files))
            QVERIFY(QFile::copy(source.filePath(name), file(name)));
    }

private:
    QTemporaryDir m_dir;
};

inline QByteArray fixtureBytes(const QString& relative) {
    QFile f(QStringLiteral(VELLORAN_FIXTURES "/store/") + relative);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing fixture ") + relative.toUtf8() + '>';
    return f.readAll();
}
