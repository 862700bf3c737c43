#pragma once

#include <QString>
#include <QStringList>

// Reading printed PDF files back in tests (poppler-utils).
namespace PdfReader {

// The text of the file as pdftotext -layout gives it; pages are separated
// by form feeds.
QString text(const QString& pdfPath);
// The text of each page.
QStringList pages(const QString& pdfPath);
int pageCount(const QString& pdfPath);

} // namespace PdfReader
