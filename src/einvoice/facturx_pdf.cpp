/*
 * Turns a printed invoice PDF into a Factur-X PDF. MakeFacturXPdf loads the PDF with qpdf, edits
 * its information dictionary, embeds the XML as an associated file, and replaces the catalog's
 * metadata with a packet built by FacturXMetadata. XmpDateOf converts the dictionary's PDF dates
 * into the XMP form used in that packet, so both places carry the same dates. The attachment's
 * date and the metadata are read from the dictionary only after it has been edited, so the order
 * of steps matters. Any exception from qpdf is returned as an error text instead of bytes.
 */
#include "einvoice/facturx_pdf.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFEFStreamObjectHelper.hh>
#include <qpdf/QPDFEmbeddedFileDocumentHelper.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFFileSpecObjectHelper.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <QRegularExpression>

#include <exception>

namespace {

// Used both as the file specification's name and as the key in the embedded-files name tree; the
// metadata's fx:DocumentFileName repeats the same text literally, so the two must be changed
// together.
const char* const AttachmentName = "factur-x.xml";

std::string utf8(const QString& text) {
    return text.toStdString();
}

// Returns an empty string when the object is not a dictionary, lacks the key or holds a non-string
// value, so callers treat a missing title or date the same as an empty one.
QString textOf(QPDFObjectHandle dictionary, const char* key) {
    if (!dictionary.isDictionary() || !dictionary.hasKey(key))
        return {};
    QPDFObjectHandle value = dictionary.getKey(key);
    return value.isString() ? QString::fromStdString(value.getUTF8Value()) : QString();
}

// Escapes markup characters so that a title, author or producer cannot break the packet's XML; the
// dates that MakeFacturXPdf passes come from XmpDateOf and are inserted as they are.
QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

// One property of the Factur-X extension schema's description.
QString schemaProperty(const char* name, const char* description) {
    // Name and description are inserted without escaping, so they must be plain Latin-1 text with
    // no markup.
    return QStringLiteral("            <rdf:li rdf:parseType=\"Resource\">\n"
                          "             <pdfaProperty:name>%1</pdfaProperty:name>\n"
                          "             <pdfaProperty:valueType>Text</pdfaProperty:valueType>\n"
                          "             <pdfaProperty:category>external</pdfaProperty:category>\n"
                          "             <pdfaProperty:description>%2</pdfaProperty:description>\n"
                          "            </rdf:li>\n")
        .arg(QLatin1String(name), QLatin1String(description));
}

} // namespace

QString XmpDateOf(const QString& pdfDate) {
    // Group 1 is the four-digit year, the only required part; groups 2 to 6 are month, day, hour,
    // minute and second, each two digits; group 7 is Z or a sign; groups 8 and 9 are the zone's
    // hours and minutes, with optional apostrophes.
    static const QRegularExpression date(
        QStringLiteral("^D:(\\d{4})(\\d{2})?(\\d{2})?(\\d{2})?(\\d{2})?(\\d{2})?(?:([Zz+-])(?:(\\d{"
                       "2})'?(\\d{2})?'?)?)?$"));
    const QRegularExpressionMatch match = date.match(pdfDate.trimmed());
    if (!match.hasMatch())
        return {};
    // A group the date left out takes its fallback, so a partial date still yields a full XMP
    // timestamp.
    const auto part = [&match](int index, const char* fallback) {
        const QString text = match.captured(index);
        return text.isEmpty() ? QString::fromLatin1(fallback) : text;
    };
    // For example, "D:2024031409" becomes "2024-03-14T09:00:00" with no zone, and
    // "D:20240314093000+01'00'" becomes "2024-03-14T09:30:00+01:00".
    QString out = part(1, "") + u'-' + part(2, "01") + u'-' + part(3, "01") + u'T' + part(4, "00") +
                  u':' + part(5, "00") + u':' + part(6, "00");
    const QString zone = match.captured(7);
    if (zone.isEmpty())
        return out;
    // Z ends the date with no offset, even when the PDF date has digits after it.
    if (zone.compare(QLatin1String("Z"), Qt::CaseInsensitive) == 0)
        return out + u'Z';
    // A sign without hours, as in "D:2024+", gets "+00:00".
    return out + zone + part(8, "00") + u':' + part(9, "00");
}

QByteArray FacturXMetadata(const QString& title, const QString& author, const QString& producer,
                           const QString& createDate, const QString& modifyDate) {
    // The packet begins with a byte order mark, as XMP asks.
    QString xmp =
        QStringLiteral("<?xpacket begin=\"") + QChar(0xFEFF) +
        QStringLiteral("\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                       "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                       " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                       "  <rdf:Description rdf:about=\"\" "
                       "xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\">\n"
                       "   <pdfaid:part>3</pdfaid:part>\n"
                       "   <pdfaid:conformance>B</pdfaid:conformance>\n"
                       "  </rdf:Description>\n");
    xmp += QStringLiteral("  <rdf:Description rdf:about=\"\" "
                          "xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
                          "   <dc:format>application/pdf</dc:format>\n");
    // Optional fields are left out when empty rather than written as empty elements.
    if (!title.isEmpty())
        xmp += QStringLiteral("   <dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">") +
               escaped(title) + QStringLiteral("</rdf:li></rdf:Alt></dc:title>\n");
    if (!author.isEmpty())
        xmp += QStringLiteral("   <dc:creator><rdf:Seq><rdf:li>") + escaped(author) +
               QStringLiteral("</rdf:li></rdf:Seq></dc:creator>\n");
    xmp += QStringLiteral("  </rdf:Description>\n");
    xmp += QStringLiteral("  <rdf:Description rdf:about=\"\" "
                          "xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\" "
                          "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n");
    if (!producer.isEmpty())
        xmp += QStringLiteral("   <pdf:Producer>") + escaped(producer) +
               QStringLiteral("</pdf:Producer>\n");
    if (!createDate.isEmpty())
        xmp += QStringLiteral("   <xmp:CreateDate>") + createDate +
               QStringLiteral("</xmp:CreateDate>\n");
    if (!modifyDate.isEmpty())
        xmp += QStringLiteral("   <xmp:ModifyDate>") + modifyDate +
               QStringLiteral("</xmp:ModifyDate>\n");
    xmp += QStringLiteral("  </rdf:Description>\n");
    // The extension schema that a PDF/A reader needs to accept the fx
    // properties, then the properties themselves.
    xmp += QStringLiteral(
        "  <rdf:Description rdf:about=\"\" "
        "xmlns:pdfaExtension=\"http://www.aiim.org/pdfa/ns/extension/\" "
        "xmlns:pdfaSchema=\"http://www.aiim.org/pdfa/ns/schema#\" "
        "xmlns:pdfaProperty=\"http://www.aiim.org/pdfa/ns/property#\">\n"
        "   <pdfaExtension:schemas>\n"
        "    <rdf:Bag>\n"
        "     <rdf:li rdf:parseType=\"Resource\">\n"
        "      <pdfaSchema:schema>Factur-X PDFA Extension Schema</pdfaSchema:schema>\n"
        "      <pdfaSchema:namespaceURI>urn:factur-x:pdfa:CrossIndustryDocument:invoice:1p0#"
        "</pdfaSchema:namespaceURI>\n"
        "      <pdfaSchema:prefix>fx</pdfaSchema:prefix>\n"
        "      <pdfaSchema:property>\n"
        "       <rdf:Seq>\n");
    // The four properties declared here match the four fx elements written after the schema, one
    // for one.
    xmp += schemaProperty("DocumentFileName", "The name of the embedded XML document");
    xmp += schemaProperty("DocumentType", "The type of the hybrid document in capital letters, "
                                          "e.g. INVOICE or ORDER");
    xmp += schemaProperty("Version", "The actual version of the standard applying to the "
                                     "embedded XML document");
    xmp += schemaProperty("ConformanceLevel", "The conformance level of the embedded XML "
                                              "document");
    xmp += QStringLiteral("       </rdf:Seq>\n"
                          "      </pdfaSchema:property>\n"
                          "     </rdf:li>\n"
                          "    </rdf:Bag>\n"
                          "   </pdfaExtension:schemas>\n"
                          "  </rdf:Description>\n"
                          "  <rdf:Description rdf:about=\"\" "
                          "xmlns:fx=\"urn:factur-x:pdfa:CrossIndustryDocument:invoice:1p0#\">\n"
                          "   <fx:DocumentType>INVOICE</fx:DocumentType>\n"
                          "   <fx:DocumentFileName>factur-x.xml</fx:DocumentFileName>\n"
                          "   <fx:Version>1.0</fx:Version>\n"
                          "   <fx:ConformanceLevel>EN 16931</fx:ConformanceLevel>\n"
                          "  </rdf:Description>\n"
                          " </rdf:RDF>\n"
                          "</x:xmpmeta>\n"
                          "<?xpacket end=\"w\"?>");
    // UTF-8 encoding turns the U+FEFF mark into its three-byte form at the very start of the
    // packet.
    return xmp.toUtf8();
}

FacturXPdf MakeFacturXPdf(const QByteArray& pages, const QByteArray& xml, const QString& author) {
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        // The name is only a description that qpdf uses in its messages; the input is read from
        // memory.
        pdf.processMemoryFile("invoice.pdf", pages.constData(), size_t(pages.size()));
        QPDFObjectHandle root = pdf.getRoot();
        QPDFObjectHandle trailer = pdf.getTrailer();

        // The document information: the author in its own entry.
        QPDFObjectHandle info = trailer.getKey("/Info");
        // A PDF without an information dictionary gets a new indirect one, so the author and dates
        // below always have somewhere to go.
        if (!info.isDictionary()) {
            info = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
            trailer.replaceKey("/Info", info);
        }
        // The creator entry is removed even when no author is given; an empty author then leaves
        // the document with neither entry.
        info.removeKey("/Creator");
        if (!author.isEmpty())
            info.replaceKey("/Author", QPDFObjectHandle::newUnicodeString(utf8(author)));
        const QString created = textOf(info, "/CreationDate");
        // A ModDate copied from the creation date is added only when none exists, so the metadata
        // below gets a ModifyDate whenever a creation date is known.
        if (!created.isEmpty() && !info.hasKey("/ModDate"))
            info.replaceKey("/ModDate", QPDFObjectHandle::newString(utf8(created)));

        // The attachment, dated as the document.
        QPDFEFStreamObjectHelper stream = QPDFEFStreamObjectHelper::createEFStream(
            pdf, std::string(xml.constData(), size_t(xml.size())));
        stream.setSubtype("text/xml");
        // Without a creation date the embedded stream gets no modification date.
        if (!created.isEmpty())
            stream.setModDate(utf8(created));
        QPDFFileSpecObjectHelper file =
            QPDFFileSpecObjectHelper::createFileSpec(pdf, AttachmentName, stream);
        file.setDescription("Factur-X invoice (EN 16931)");
        QPDFObjectHandle fileSpec = file.getObjectHandle();
        // /Alternative marks the XML as the same invoice in another form; the same file
        // specification is listed under /AF in the catalog below.
        fileSpec.replaceKey("/AFRelationship", QPDFObjectHandle::newName("/Alternative"));
        QPDFObjectHandle streams = fileSpec.getKey("/EF");
        // The /UF entry of /EF is set to the same stream, so the content is found whichever
        // file-name key a reader uses.
        streams.replaceKey("/UF", stream.getObjectHandle());
        // This overwrites any earlier attachment with the same name.
        QPDFEmbeddedFileDocumentHelper(pdf).replaceEmbeddedFile(AttachmentName, file);
        // /AF is replaced, not extended, so the catalog lists this single associated file.
        root.replaceKey("/AF", QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{fileSpec}));

        // The metadata of a PDF/A-3b Factur-X, uncompressed.
        const QByteArray xmp =
            FacturXMetadata(textOf(info, "/Title"), author, textOf(info, "/Producer"),
                            XmpDateOf(created), XmpDateOf(textOf(info, "/ModDate")));
        // The packet reads title, producer and dates from the dictionary after the edits above; a
        // date XmpDateOf cannot read is left out of the packet.
        QPDFObjectHandle metadata =
            QPDFObjectHandle::newStream(&pdf, std::string(xmp.constData(), size_t(xmp.size())));
        metadata.getDict().replaceKey("/Type", QPDFObjectHandle::newName("/Metadata"));
        metadata.getDict().replaceKey("/Subtype", QPDFObjectHandle::newName("/XML"));
        // This replaces any metadata stream the input catalog had, so only the PDF/A-3b
        // declaration remains.
        root.replaceKey("/Metadata", metadata);

        QPDFWriter writer(pdf);
        writer.setOutputMemory();
        // Streams are written as they were read, so the embedded XML keeps its exact bytes and the
        // new metadata stays unfiltered.
        writer.setStreamDataMode(qpdf_s_preserve);
        // PDF/A-3 is based on PDF 1.7, so the header version is raised to at least that.
        writer.setMinimumPDFVersion("1.7");
        // A content-derived /ID, rather than a random one, makes equal inputs give equal output
        // bytes.
        writer.setDeterministicID(true);
        writer.write();
        const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
        return {QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()),
                           qsizetype(buffer->getSize())),
                {}};
    } catch (const std::exception& error) {
        // On failure no bytes are returned, only the message.
        return {{},
                QStringLiteral("The PDF could not be made into a Factur-X PDF: ") +
                    QString::fromLocal8Bit(error.what())};
    }
}
