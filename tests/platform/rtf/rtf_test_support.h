#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

class QTextDocument;

// Helpers shared by the rich-text tests.
namespace rtftest {

// The bytes of a file of tests/fixtures/rtf.
QByteArray fixture(const QString& name);

// One line per paragraph (alignment, indents in twips, spacing, tabs, list
// style) and one per run of text or picture (font, size, bold, italic,
// underline, strikeout, colours), so that two documents with the same
// formatting describe alike.
QStringList describe(const QTextDocument& document);

// The description of the first run of the first paragraph that has text.
QString firstRun(const QTextDocument& document);

// The document's plain text, pictures shown as "[img]".
QString text(const QTextDocument& document);

// A small image with distinct colours in its corners.
QImage sampleImage(int width = 6, int height = 4);
QByteArray encode(const QImage& image, const char* format);

// Reads Rich Text Format into a fresh document owned by the caller.
QTextDocument* read(const QByteArray& rtf);

} // namespace rtftest
