#pragma once

#include <QList>
#include <QSizeF>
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
// The size of the first page in points, as pdfinfo gives it (empty when
// the file cannot be read).
QSizeF pageSize(const QString& pdfPath);

// One printed word with its box in points from the page's top-left corner.
struct Word {
    QString text;
    int page = 0; // 0-based
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};
// Every word of the file, page by page, in reading order (pdftotext -bbox).
QList<Word> words(const QString& pdfPath);

} // namespace PdfReader
