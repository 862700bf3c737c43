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

    QByteArrayView m_line;
    bool m_trim = false;
    mutable QVarLengthArray<QByteArrayView, 128> m_fields;
    mutable qsizetype m_pos = 0;
    mutable bool m_more = true;
};
