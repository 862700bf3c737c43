#pragma once

#include "store/invoice_store.h"

#include <QByteArrayView>
#include <QVarLengthArray>

// Splits one line of a record file into fields, lazily and without
// allocating: a field that begins (after blanks) with a double quote runs to
// the next double quote, and whatever follows up to the next comma is
// skipped; any other field runs to the next comma and loses its blanks.
// Fields beyond the end of the line read as empty. With `trim`, blanks
// around every field's text are removed as well.
class FieldSplitter final : public InvoiceLineView {
public:
    FieldSplitter() = default;
    explicit FieldSplitter(bool trim) : m_trim(trim) {}
    FieldSplitter(QByteArrayView line, bool trim) { reset(line, trim); }

    void reset(QByteArrayView line, bool trim);
    // The next line, trimmed as before.
    void reset(QByteArrayView line) { reset(line, m_trim); }

    // The first field reads DELETED.
    bool isDeleted() const override;
    QByteArrayView rawField(int index) const override;

private:
    void splitUpTo(int index) const;
    // The first double quote at or after `from`, or the line's size when
    // there is none. Quotes are found a 64-byte block at a time, so that a
    // line of many short quoted fields costs one search per block, not one
    // per field.
    qsizetype nextQuote(qsizetype from) const;
    qsizetype nextQuoteInLaterBlocks(qsizetype from) const;

    QByteArrayView m_line;
    bool m_trim = false;
    mutable QVarLengthArray<QByteArrayView, 128> m_fields;
    mutable qsizetype m_pos = 0;
    mutable bool m_more = true;
    // Where the block whose quotes m_blockQuotes holds starts in the line;
    // before the first search, far enough before the line to hold none.
    static constexpr qsizetype NoBlock = -(qsizetype(1) << 20);
    mutable qsizetype m_blockStart = NoBlock;
    mutable quint64 m_blockQuotes = 0;
};
