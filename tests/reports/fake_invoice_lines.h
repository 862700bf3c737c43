/*
 * Holds invoice lines in memory for the query tests and feeds them to a query through an
 * InvoiceScanSource, in the order they were added. Each FakeInvoiceLine trims and encodes its
 * fields once, when it is built, and a deleted line holds none. The source numbers lines from 1
 * and adds the beginning number to get each invoice number. invoiceRecord fills the fields that a
 * query reads.
 */
#pragma once

#include "reports/invoice_query.h"
#include "store/invoice_record.h"
#include "store/invoice_store.h"
#include "store/line_reader.h"
#include "store/windows1252.h"

#include <QList>

#include <memory>

// Invoice lines held in memory, fed to a query pass as the store's scan
// would feed them (fields trimmed, positions counted from 1, DELETED lines
// included).
class FakeInvoiceLine : public InvoiceLineView {
public:
    // Gives a DELETED line: rawField returns an empty view for every index.
    static FakeInvoiceLine deleted() {
        FakeInvoiceLine line;
        line.m_deleted = true;
        return line;
    }
    // Every field is trimmed and encoded to Windows-1252 here, so each rawField call returns these
    // stored bytes.
    explicit FakeInvoiceLine(const InvoiceRecord& record = {}) {
        for (int i = 0; i < InvoiceRecord::FieldCount; ++i)
            m_fields.append(Windows1252::encode(TrimBlanks(record.field(i))));
    }
    bool isDeleted() const override { return m_deleted; }
    // An index out of range, like any field of a deleted line, gives an empty view rather than
    // failing.
    QByteArrayView rawField(int index) const override {
        if (m_deleted || index < 0 || index >= m_fields.size())
            return {};
        return m_fields[index];
    }

private:
    bool m_deleted = false;
    QList<QByteArray> m_fields;
};

class FakeInvoiceFile {
public:
    explicit FakeInvoiceFile(qint64 beginningInvoiceNbr = 1000)
        : m_beginning(beginningInvoiceNbr) {}

    void add(const InvoiceRecord& record) { m_lines.append(FakeInvoiceLine(record)); }
    void addDeleted() { m_lines.append(FakeInvoiceLine::deleted()); }

    InvoiceScanSource source() const {
        // The callable captures this, so the file must outlive every scan made through it. With a
        // beginning of 1000 the third line has position 3 and invoice 1003. A visitor that returns
        // false stops the scan, which still reports Read.
        return [this](const InvoiceScanVisitor& visit) {
            for (qsizetype i = 0; i < m_lines.size(); ++i) {
                const qint64 position = i + 1;
                if (!visit(ScannedInvoice{position, m_beginning + position, m_lines[i]}))
                    break;
            }
            return ScanStatus::Read;
        };
    }

private:
    qint64 m_beginning;
    QList<FakeInvoiceLine> m_lines;
};

// A stored invoice with the fields the query reads.
inline InvoiceRecord invoiceRecord(const QString& date, const QString& customer,
                                   const QString& salesperson = {},
                                   const QString& paid = QStringLiteral("NOT PAID")) {
    InvoiceRecord record;
    record.Inv_Date = date;
    record.Address[0] = customer;
    record.SalesPerson = salesperson;
    record.Paid = paid;
    // The fixed amounts add up: 10.00 + 1.00 shipping + 0.50 tax = 11.50.
    record.Subtotal2 = QStringLiteral("10.00");
    record.Shipping = QStringLiteral("1.00");
    record.Salestax = QStringLiteral("0.50");
    record.Total = QStringLiteral("11.50");
    return record;
}
