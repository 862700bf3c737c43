#pragma once

#include "store/invoice_store.h"
#include "store/offset_array.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

class RegionalSettings;

// The entries of the previous-invoices list, oldest first, held compactly:
// every entry's text in one Windows-1252 buffer plus the offsets where the
// entries begin. An entry is decoded only when asked for.
class InvoiceListing {
public:
    // Whether INVOICES.v5 existed when the listing was loaded. When it did
    // not, the list, its caption and the last position stay as they are.
    bool fileExists() const { return m_fileExists; }

    // Lines in the file, deleted ones included (the last invoice position).
    qint64 lineCount() const { return m_state.lineCount; }

    // The file's stamp and line count from the pass that loaded the listing
    // (the stamp is not valid when the file changed during that pass). A
    // caller that keeps the listing in step with its own writes updates it
    // with setFileState().
    const InvoiceFileState& fileState() const { return m_state; }
    void setFileState(const InvoiceFileState& state) { m_state = state; }

    qsizetype size() const { return qsizetype(m_offsets.size()) - 1; }
    bool isEmpty() const { return size() == 0; }

    QString entry(qsizetype index) const;
    QByteArrayView entryBytes(qsizetype index) const;

    // The invoice number of an entry (the text before its TAB).
    qint64 number(qsizetype index) const;

    // The entry of invoice `number`, or -1.
    qsizetype indexOfNumber(qint64 number) const;

    // Bytes held by the listing (texts and offsets).
    qsizetype memoryBytes() const;
    qsizetype textBytes() const { return m_text.size(); }

    void append(QByteArrayView text);

    // Room for `entries` more entries of `textBytes` bytes in all, and
    // giving back what is not used once the listing is complete.
    void reserve(qsizetype textBytes, qsizetype entries);
    void squeeze();

    // Removes one entry; the text after it moves up within the buffer.
    void removeAt(qsizetype index);

private:
    friend InvoiceListing LoadInvoiceListing(const InvoiceStore&, const RegionalSettings&, int,
                                             qint64);

    QByteArray m_text;
    OffsetArray m_offsets{0};
    InvoiceFileState m_state;
    bool m_fileExists = false;
};

// Fills a listing from INVOICES.v5: one entry for every invoice line, none
// for DELETED lines, each line counted for lineCount().
// A large file is read by the machine's cores at once, each a range of
// whole lines; the listing is the same as one pass would give.
InvoiceListing LoadInvoiceListing(const InvoiceStore& store, const RegionalSettings& regional);

// The same on up to `threads` threads, for files of at least
// `parallelFrom` bytes (-1: the usual threshold).
InvoiceListing LoadInvoiceListing(const InvoiceStore& store, const RegionalSettings& regional,
                                  int threads, qint64 parallelFrom = -1);

// The caption of the list's frame: "Previous Invoices  [" count "]".
QString PreviousInvoicesCaption(qsizetype entryCount);
