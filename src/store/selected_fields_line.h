#pragma once

#include "store/field_splitter.h"
#include "store/invoice_store.h"

#include <QByteArrayView>

#include <array>
#include <initializer_list>

// A scanned line (fields trimmed) that finds a chosen few fields in one
// forward pass over the line, many bytes at a time, up to the last chosen
// field. That pass applies to lines in the form every writer of record
// files produces: each field in double quotes, one comma between fields
// and nothing else. Any other line, and any field that was not chosen, is
// read by a FieldSplitter, so every field reads exactly as a FieldSplitter
// would give it.
class SelectedFieldsLine final : public InvoiceLineView {
public:
    static constexpr int MaxSelected = 16;

    // `fields`: up to MaxSelected field indexes below InvoiceRecord::FieldCount.
    explicit SelectedFieldsLine(std::initializer_list<int> fields);

    void reset(QByteArrayView line);

    bool isDeleted() const override;
    QByteArrayView rawField(int index) const override;

    // Lines are read 64 bytes at a time, with the widest vector
    // instructions the processor has (`wide`) or with those every x86-64
    // processor has. Not to be changed while lines are read. Returns
    // whether the wide ones are in use.
    static bool useWideBlocks(bool wide);

    // Whether the last line was read by the fast pass (for tests).
    bool wasIndexed() const { return m_indexed; }

private:
    bool indexQuotedLine(QByteArrayView line);

    // Quote numbers (0-based, ascending) that open and close each chosen
    // field, and the slot each field's text goes to.
    std::array<qint32, 2 * MaxSelected> m_quoteNumbers{};
    int m_quoteCount = 0;
    std::array<qint8, InvoiceRecord::FieldCount> m_slotOf{};
    std::array<QByteArrayView, MaxSelected> m_values{};
    bool m_indexed = false;
    FieldSplitter m_fallback;
};
