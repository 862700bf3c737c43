#include "store/list_file.h"

#include "store/file_replace.h"
#include "store/invoice_store.h"
#include "store/line_reader.h"
#include "store/value_stream.h"

#include <QFileInfo>

namespace {

bool isBlankLine(QByteArrayView line) {
    return TrimBlanks(line).isEmpty();
}

// Whether every line already holds content and ends with CR LF.
bool isCompact(const QString& path) {
    bool ok = false;
    const QByteArray bytes = ReadWholeFile(path, &ok);
    if (!ok)
        return false;
    qsizetype start = 0;
    while (start < bytes.size()) {
        const qsizetype cr = bytes.indexOf('\r', start);
        if (cr < 0 || cr + 1 >= bytes.size() || bytes[cr + 1] != '\n')
            return false;
        if (isBlankLine(QByteArrayView(bytes).sliced(start, cr - start)))
            return false;
        start = cr + 2;
    }
    return true;
}

} // namespace

FileResult CompactListFile(const DataFolder& folder, const QString& fileName) {
    const QString path = folder.filePath(fileName);
    if (!QFileInfo(path).isFile() || isCompact(path))
        return FileResult::success(path);
    return FileReplace(folder, fileName, ListTempName,
                       [](qint64, QByteArrayView line, LineWriter& out) {
                           if (!isBlankLine(line))
                               out.writeLine(line);
                       });
}

FileResult DeleteLineAt(const DataFolder& folder, const QString& fileName, qint64 position) {
    const QString path = folder.filePath(fileName);
    if (!QFileInfo(path).isFile())
        return FileResult::success(path);
    return FileReplace(folder, fileName, DataTempName,
                       [position](qint64 number, QByteArrayView line, LineWriter& out) {
                           if (number != position)
                               out.writeLine(line);
                       });
}

QByteArray EncodeRecordLine(const QStringList& values) {
    return EncodeFields(values);
}

FileResult AppendRecordLine(const DataFolder& folder, const QString& fileName,
                            const QStringList& values) {
    QByteArray line = EncodeRecordLine(values);
    line.append("\r\n", 2);
    return AppendToFile(folder.filePath(fileName), line);
}

QList<QStringList> ReadRecordGroups(const DataFolder& folder, const QString& fileName,
                                    int groupSize) {
    const QString path = folder.filePath(fileName);
    if (!QFileInfo(path).isFile())
        return {};
    return ReadValueGroups(ReadWholeFile(path), groupSize);
}

void OverlayAt(QString& line, int column, QStringView text) {
    const qsizetype start = column - 1;
    if (start < 0 || start >= line.size())
        return;
    const qsizetype count = qMin(text.size(), line.size() - start);
    for (qsizetype i = 0; i < count; ++i)
        line[start + i] = text[i];
}
