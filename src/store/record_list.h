#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <functional>

// The records of a customer or product file held compactly: the file's
// bytes (Windows-1252) in one buffer plus where each record's first value
// begins. Records are groups of a fixed number of values of the file's value
// stream, wherever the lines end; a record's values are cut out and decoded
// only when asked for. The record at index i has position i + 1. Copies
// share the buffers.
class RecordList {
public:
    // Told of every record while the bytes are scanned: its index and its
    // values (valueCount of them; values missing at the end are empty).
    using Visitor = std::function<void(qsizetype index, const QByteArrayView* values)>;

    RecordList() = default;
    RecordList(QByteArray bytes, int valueCount, const Visitor& visit = {});

    qsizetype size() const { return m_starts.size(); }
    bool isEmpty() const { return m_starts.isEmpty(); }
    int valueCount() const { return m_valueCount; }

    // The values of record `index` as stored, into `out` (valueCount()
    // entries; values missing at the end of the file are empty).
    void rawValues(qsizetype index, QByteArrayView* out) const;
    QString value(qsizetype index, int valueIndex) const;

    // The bytes read.
    QByteArrayView bytes() const { return m_bytes; }
    // The line on which record `index` begins, without its line end, lines
    // ending at CR LF or a lone CR as rewrites of the file read them.
    QByteArrayView recordLine(qsizetype index) const;

    // Bytes held (buffer and offsets), and the bytes of the file read.
    qsizetype memoryBytes() const;
    qsizetype fileBytes() const { return m_bytes.size(); }

private:
    QByteArray m_bytes;
    QList<qint64> m_starts;
    int m_valueCount = 0;
};

// The records of one file as `Record`s (CustomerRecord, ProductRecord),
// decoded one at a time from a RecordList. `Record` provides ValueCount and
// FromStored(values).
template <typename Record> class StoredRecords {
public:
    StoredRecords() = default;
    explicit StoredRecords(RecordList records) : m_records(std::move(records)) {}

    qsizetype size() const { return m_records.size(); }
    bool isEmpty() const { return m_records.isEmpty(); }
    Record at(qsizetype index) const {
        QByteArrayView values[Record::ValueCount];
        m_records.rawValues(index, values);
        return Record::FromStored(values);
    }
    Record operator[](qsizetype index) const { return at(index); }

    class Iterator {
    public:
        Iterator(const StoredRecords* list, qsizetype index) : m_list(list), m_index(index) {}
        Record operator*() const { return m_list->at(m_index); }
        Iterator& operator++() {
            ++m_index;
            return *this;
        }
        bool operator==(const Iterator& other) const { return m_index == other.m_index; }

    private:
        const StoredRecords* m_list;
        qsizetype m_index;
    };
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, size()}; }

    QList<Record> toList() const {
        QList<Record> list;
        list.reserve(size());
        for (qsizetype i = 0; i < size(); ++i)
            list.append(at(i));
        return list;
    }

    const RecordList& records() const { return m_records; }

private:
    RecordList m_records;
};
