#pragma once

#include <QByteArray>
#include <QString>

// A Factur-X invoice: a PDF/A-3b that people read as usual, with the
// invoice's EN 16931 XML attached as "factur-x.xml" (relationship
// Alternative: the same invoice in another form), named in the catalog's
// associated files, and XMP metadata that declares PDF/A-3b and the
// Factur-X extension schema (DocumentType INVOICE, DocumentFileName
// factur-x.xml, Version 1.0, ConformanceLevel EN 16931).
struct FacturXPdf {
    QByteArray bytes;
    QString error; // why it could not be made; empty on success
};

// Rewrites `pages`, a PDF/A-1b of the invoice's printed pages with its
// fonts embedded and an output intent (as Qt's PDF writer makes it), into
// the Factur-X PDF with `xml` attached byte for byte. `author` becomes the
// document's author (the PDF writer stored it as its creator). The same
// input always gives the same bytes.
FacturXPdf MakeFacturXPdf(const QByteArray& pages, const QByteArray& xml, const QString& author);

// The XMP metadata packet of a Factur-X PDF, with the document's title,
// author, producer and dates (the information dictionary's, as XMP dates).
QByteArray FacturXMetadata(const QString& title, const QString& author, const QString& producer,
                           const QString& createDate, const QString& modifyDate);

// A PDF date ("D:20240314093000+01'00'") as an XMP date
// ("2024-03-14T09:30:00+01:00"); empty when it is not a PDF date.
QString XmpDateOf(const QString& pdfDate);
