#pragma once

#include <QImage>
#include <QString>

class QTextDocument;

// Pictures of the rich-text document live in its resources under names of
// our own scheme, which never refer to a file and so are never loaded from
// the file system.
namespace richtext {

// Stores the image in the document's resources; returns its new name.
QString addImageResource(QTextDocument& document, const QImage& image);

// The image stored under a name, whatever form the resource has; a null
// image when there is none.
QImage imageResource(const QTextDocument& document, const QString& name);

} // namespace richtext
