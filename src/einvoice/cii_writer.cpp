/*
 * Serializes an EInvoiceDocument into Cross Industry Invoice XML held in memory. WriteCiiXml
 * points a QXmlStreamWriter at a QBuffer over a byte array and lets the file-local CiiWriter emit
 * the whole tree in one write() call. CiiWriter's helpers pair each start() with an end(), put
 * most elements in the ram namespace and pass element text through xmlText. The section writers
 * follow a fixed element order: context, document header, lines, agreement, delivery, settlement.
 * Amounts and rates become text through EInvoiceDecimalText, which writes the stored fixed-point
 * units without any locale.
 */
#include "einvoice/cii_writer.h"

#include <QBuffer>
#include <QXmlStreamWriter>

namespace {

// These are the four namespace URIs. write() declares each one with its prefix before the root
// element, so every element written under one of these URIs carries that prefix.
const QString RsmNs =
    QStringLiteral("urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100");
const QString RamNs = QStringLiteral(
    "urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100");
const QString UdtNs = QStringLiteral("urn:un:unece:uncefact:data:standard:UnqualifiedDataType:100");
const QString QdtNs = QStringLiteral("urn:un:unece:uncefact:data:standard:QualifiedDataType:100");

// Characters XML 1.0 cannot hold (control characters other than tab, line
// feed and carriage return) become blanks.
QString xmlText(const QString& text) {
    // Works on UTF-16 code units, so surrogate pairs pass through unchanged. Only C0 controls
    // other than tab, LF and CR, plus the code units FFFE and FFFF, are blanked, one blank for
    // each.
    QString out = text;
    for (QChar& c : out) {
        const char16_t code = c.unicode();
        if ((code < 0x20 && code != u'\t' && code != u'\n' && code != u'\r') || code == 0xFFFE ||
            code == 0xFFFF)
            c = u' ';
    }
    return out;
}

class CiiWriter {
public:
    // Auto-formatting indents the output and changes only the whitespace between elements.
    explicit CiiWriter(QIODevice& device) : m_xml(&device) { m_xml.setAutoFormatting(true); }

    // Each element opened here is closed by a matching end() in the same method, which keeps the
    // nesting balanced. Inside SupplyChainTradeTransaction the lines come before the agreement,
    // ApplicableHeaderTradeDelivery is written empty, and the settlement comes last.
    void write(const EInvoiceDocument& document) {
        m_xml.writeStartDocument();
        m_xml.writeNamespace(RsmNs, QStringLiteral("rsm"));
        m_xml.writeNamespace(QdtNs, QStringLiteral("qdt"));
        m_xml.writeNamespace(RamNs, QStringLiteral("ram"));
        m_xml.writeNamespace(UdtNs, QStringLiteral("udt"));
        m_xml.writeStartElement(RsmNs, QStringLiteral("CrossIndustryInvoice"));

        m_xml.writeStartElement(RsmNs, QStringLiteral("ExchangedDocumentContext"));
        start(QStringLiteral("GuidelineSpecifiedDocumentContextParameter"));
        text(QStringLiteral("ID"), EInvoiceGuideline);
        end();
        end();

        writeExchangedDocument(document);

        m_xml.writeStartElement(RsmNs, QStringLiteral("SupplyChainTradeTransaction"));
        for (const EInvoiceLine& line : document.lines)
            writeLine(line);
        writeAgreement(document);
        start(QStringLiteral("ApplicableHeaderTradeDelivery"));
        end();
        writeSettlement(document);
        end();

        end();
        m_xml.writeEndDocument();
    }

private:
    // Elements from start(), text() and textWith() are all in the ram namespace, while the rsm and
    // udt elements are written directly on m_xml.
    void start(const QString& name) { m_xml.writeStartElement(RamNs, name); }
    void end() { m_xml.writeEndElement(); }
    void text(const QString& name, const QString& value) {
        m_xml.writeTextElement(RamNs, name, xmlText(value));
    }
    // An element only when there is something to put in it.
    void optionalText(const QString& name, const QString& value) {
        if (!value.isEmpty())
            text(name, value);
    }
    // Writes one ram element with one attribute and cleaned text; the attribute value itself does
    // not pass through xmlText.
    void textWith(const QString& name, const QString& attribute, const QString& attributeValue,
                  const QString& value) {
        start(name);
        m_xml.writeAttribute(attribute, attributeValue);
        m_xml.writeCharacters(xmlText(value));
        end();
    }
    void amount(const QString& name, Amount value) { text(name, EInvoiceAmountText(value)); }
    void indicator(const QString& name, bool value) {
        start(name);
        // The boolean goes into a udt:Indicator child as "true" or "false".
        m_xml.writeTextElement(UdtNs, QStringLiteral("Indicator"),
                               value ? QStringLiteral("true") : QStringLiteral("false"));
        end();
    }
    void date(const QString& name, QDate value) {
        start(name);
        m_xml.writeStartElement(UdtNs, QStringLiteral("DateTimeString"));
        m_xml.writeAttribute(QStringLiteral("format"), QStringLiteral("102"));
        // The date is written as eight digits for year, month and day, so March 14, 2024 becomes
        // "20240314".
        m_xml.writeCharacters(value.toString(QStringLiteral("yyyyMMdd")));
        m_xml.writeEndElement();
        end();
    }

    void writeExchangedDocument(const EInvoiceDocument& document) {
        m_xml.writeStartElement(RsmNs, QStringLiteral("ExchangedDocument"));
        // ID, TypeCode and IssueDateTime are always written, even when they are empty, and each
        // note gets its own IncludedNote.
        text(QStringLiteral("ID"), document.number);
        text(QStringLiteral("TypeCode"), document.typeCode);
        date(QStringLiteral("IssueDateTime"), document.issueDate);
        for (const QString& note : document.notes) {
            start(QStringLiteral("IncludedNote"));
            text(QStringLiteral("Content"), note);
            end();
        }
        end();
    }

    void writeTax(VatCategory category, Amount rate) {
        start(QStringLiteral("ApplicableTradeTax"));
        text(QStringLiteral("TypeCode"), QStringLiteral("VAT"));
        text(QStringLiteral("CategoryCode"), VatCategoryCode(category));
        // A rate is written with no forced decimals, so 19 gives "19" and 7.5 gives "7.5".
        text(QStringLiteral("RateApplicablePercent"), EInvoiceDecimalText(rate, 0));
        end();
    }

    void writeLine(const EInvoiceLine& line) {
        start(QStringLiteral("IncludedSupplyChainTradeLineItem"));
        start(QStringLiteral("AssociatedDocumentLineDocument"));
        text(QStringLiteral("LineID"), QString::number(line.id));
        end();
        start(QStringLiteral("SpecifiedTradeProduct"));
        optionalText(QStringLiteral("SellerAssignedID"), line.sellerItemId);
        text(QStringLiteral("Name"), line.name);
        end();
        start(QStringLiteral("SpecifiedLineTradeAgreement"));
        start(QStringLiteral("NetPriceProductTradePrice"));
        // The net price keeps at least two decimals, so 12.5 gives "12.50".
        text(QStringLiteral("ChargeAmount"), EInvoiceDecimalText(line.netPrice, 2));
        end();
        end();
        start(QStringLiteral("SpecifiedLineTradeDelivery"));
        // The unit goes into the unitCode attribute, and the quantity text, unchanged apart from
        // xmlText, becomes the content.
        textWith(QStringLiteral("BilledQuantity"), QStringLiteral("unitCode"), line.unit,
                 line.quantity);
        end();
        start(QStringLiteral("SpecifiedLineTradeSettlement"));
        writeTax(line.category, line.rate);
        start(QStringLiteral("SpecifiedTradeSettlementLineMonetarySummation"));
        amount(QStringLiteral("LineTotalAmount"), line.amount);
        end();
        end();
        end();
    }

    void writeAddress(const EInvoiceAddress& address) {
        start(QStringLiteral("PostalTradeAddress"));
        optionalText(QStringLiteral("PostcodeCode"), address.postcode);
        optionalText(QStringLiteral("LineOne"), address.lineOne);
        optionalText(QStringLiteral("LineTwo"), address.lineTwo);
        optionalText(QStringLiteral("CityName"), address.city);
        // CountryID is always written, while each other address part appears only when it is
        // non-empty.
        text(QStringLiteral("CountryID"), address.country);
        optionalText(QStringLiteral("CountrySubDivisionName"), address.subdivision);
        end();
    }

    // Children come in a fixed order: ID, Name, phone contact, address, e-mail, then the VAT id
    // and the tax number, each in its own SpecifiedTaxRegistration. Name is written even when
    // empty.
    void writeParty(const QString& element, const EInvoiceParty& party) {
        start(element);
        optionalText(QStringLiteral("ID"), party.id);
        text(QStringLiteral("Name"), party.name);
        if (!party.phone.isEmpty()) {
            start(QStringLiteral("DefinedTradeContact"));
            start(QStringLiteral("TelephoneUniversalCommunication"));
            text(QStringLiteral("CompleteNumber"), party.phone);
            end();
            end();
        }
        writeAddress(party.address);
        if (!party.email.isEmpty()) {
            start(QStringLiteral("URIUniversalCommunication"));
            textWith(QStringLiteral("URIID"), QStringLiteral("schemeID"), QStringLiteral("EM"),
                     party.email);
            end();
        }
        if (!party.vatId.isEmpty()) {
            start(QStringLiteral("SpecifiedTaxRegistration"));
            textWith(QStringLiteral("ID"), QStringLiteral("schemeID"), QStringLiteral("VA"),
                     party.vatId);
            end();
        }
        if (!party.taxNumber.isEmpty()) {
            start(QStringLiteral("SpecifiedTaxRegistration"));
            textWith(QStringLiteral("ID"), QStringLiteral("schemeID"), QStringLiteral("FC"),
                     party.taxNumber);
            end();
        }
        end();
    }

    void writeAgreement(const EInvoiceDocument& document) {
        start(QStringLiteral("ApplicableHeaderTradeAgreement"));
        writeParty(QStringLiteral("SellerTradeParty"), document.seller);
        writeParty(QStringLiteral("BuyerTradeParty"), document.buyer);
        if (!document.buyerOrderReference.isEmpty()) {
            start(QStringLiteral("BuyerOrderReferencedDocument"));
            text(QStringLiteral("IssuerAssignedID"), document.buyerOrderReference);
            end();
        }
        end();
    }

    void writeSettlement(const EInvoiceDocument& document) {
        start(QStringLiteral("ApplicableHeaderTradeSettlement"));
        optionalText(QStringLiteral("PaymentReference"), document.paymentReference);
        text(QStringLiteral("InvoiceCurrencyCode"), document.currency);
        // Payment means appear only when present. Inside them the IBAN is always written, and the
        // account name and the BIC only when set.
        if (document.paymentMeans) {
            const EInvoicePaymentMeans& means = *document.paymentMeans;
            start(QStringLiteral("SpecifiedTradeSettlementPaymentMeans"));
            text(QStringLiteral("TypeCode"), means.typeCode);
            start(QStringLiteral("PayeePartyCreditorFinancialAccount"));
            text(QStringLiteral("IBANID"), means.iban);
            optionalText(QStringLiteral("AccountName"), means.accountName);
            end();
            if (!means.bic.isEmpty()) {
                start(QStringLiteral("PayeeSpecifiedCreditorFinancialInstitution"));
                text(QStringLiteral("BICID"), means.bic);
                end();
            }
            end();
        }
        // Writes one ApplicableTradeTax per breakdown entry, in the document's order; here the
        // calculated tax comes before the basis and the category.
        for (const EInvoiceVatBreakdown& breakdown : document.vatBreakdown) {
            start(QStringLiteral("ApplicableTradeTax"));
            amount(QStringLiteral("CalculatedAmount"), breakdown.tax);
            text(QStringLiteral("TypeCode"), QStringLiteral("VAT"));
            optionalText(QStringLiteral("ExemptionReason"), breakdown.exemptionReason);
            amount(QStringLiteral("BasisAmount"), breakdown.basis);
            text(QStringLiteral("CategoryCode"), VatCategoryCode(breakdown.category));
            text(QStringLiteral("RateApplicablePercent"), EInvoiceDecimalText(breakdown.rate, 0));
            end();
        }
        for (const EInvoiceAllowanceCharge& entry : document.allowancesCharges) {
            start(QStringLiteral("SpecifiedTradeAllowanceCharge"));
            // ChargeIndicator tells a charge from an allowance, and each entry carries its own tax
            // category and rate.
            indicator(QStringLiteral("ChargeIndicator"), entry.isCharge);
            amount(QStringLiteral("ActualAmount"), entry.amount);
            text(QStringLiteral("Reason"), entry.reason);
            start(QStringLiteral("CategoryTradeTax"));
            text(QStringLiteral("TypeCode"), QStringLiteral("VAT"));
            text(QStringLiteral("CategoryCode"), VatCategoryCode(entry.category));
            text(QStringLiteral("RateApplicablePercent"), EInvoiceDecimalText(entry.rate, 0));
            end();
            end();
        }
        if (!document.paymentTerms.isEmpty()) {
            start(QStringLiteral("SpecifiedTradePaymentTerms"));
            text(QStringLiteral("Description"), document.paymentTerms);
            end();
        }
        const EInvoiceTotals& totals = document.totals;
        start(QStringLiteral("SpecifiedTradeSettlementHeaderMonetarySummation"));
        amount(QStringLiteral("LineTotalAmount"), totals.lineTotal);
        // The charge, allowance and prepaid totals are optional and left out when unset; the other
        // totals are always written.
        if (totals.chargeTotal)
            amount(QStringLiteral("ChargeTotalAmount"), *totals.chargeTotal);
        if (totals.allowanceTotal)
            amount(QStringLiteral("AllowanceTotalAmount"), *totals.allowanceTotal);
        amount(QStringLiteral("TaxBasisTotalAmount"), totals.taxBasisTotal);
        // Only the tax total carries the currency, as a currencyID attribute.
        textWith(QStringLiteral("TaxTotalAmount"), QStringLiteral("currencyID"), document.currency,
                 EInvoiceAmountText(totals.taxTotal));
        amount(QStringLiteral("GrandTotalAmount"), totals.grandTotal);
        if (totals.prepaid)
            amount(QStringLiteral("TotalPrepaidAmount"), *totals.prepaid);
        amount(QStringLiteral("DuePayableAmount"), totals.duePayable);
        end();
        end();
    }

    QXmlStreamWriter m_xml;
};

} // namespace

QString EInvoiceDecimalText(Amount value, int minimumDecimals) {
    const qint64 units = value.units();
    // The magnitude is split from the sign so that the remainder of a negative value is not
    // negative; the sign is written once, in front.
    const quint64 magnitude = units < 0 ? quint64(-units) : quint64(units);
    // The fraction is padded to four digits, then trimmed of trailing zeros down to
    // minimumDecimals. For 12.5 the fraction is "5000", giving "50" with a minimum of two and "5"
    // with zero. For 12 with zero it loses all four digits, and no point is written.
    QString digits =
        QString::number(magnitude % Amount::UnitsPerWhole).rightJustified(4, u'0'); // four decimals
    while (digits.size() > minimumDecimals && digits.endsWith(u'0'))
        digits.chop(1);
    QString out = units < 0 ? QStringLiteral("-") : QString();
    out += QString::number(magnitude / Amount::UnitsPerWhole);
    if (!digits.isEmpty())
        out += u'.' + digits;
    return out;
}

QString EInvoiceAmountText(Amount value) {
    return EInvoiceDecimalText(value, 2);
}

QByteArray WriteCiiXml(const EInvoiceDocument& document) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The XML is encoded as UTF-8, QXmlStreamWriter's default, and lands in bytes through the
    // buffer.
    CiiWriter(buffer).write(document);
    return bytes;
}
