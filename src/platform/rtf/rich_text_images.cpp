/*
 * Keeps a paragraph's pictures as image resources of its QTextDocument and reads them back. Names
 * come from a counter stored as a dynamic property on the document, which grows by one for each
 * image added. Reading accepts a resource stored as a QImage, a QPixmap or encoded bytes.
 */
#include "platform/rtf/rich_text_images.h"

#include <QPixmap>
#include <QTextDocument>
#include <QUrl>
#include <QVariant>

namespace richtext {

namespace {
const char* const counterProperty = "velloranNextImage";
}

QString addImageResource(QTextDocument& document, const QImage& image) {
    // An unset property converts to 0, so the first image gets number 1.
    const int number = document.property(counterProperty).toInt() + 1;
    document.setProperty(counterProperty, number);
    const QString name = QStringLiteral("velloran-image:%1").arg(number);
    document.addResource(QTextDocument::ImageResource, QUrl(name), image);
    return name;
}

QImage imageResource(const QTextDocument& document, const QString& name) {
    const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(name));
    switch (resource.typeId()) {
    case QMetaType::QImage:
        return resource.value<QImage>();
    case QMetaType::QPixmap:
        return resource.value<QPixmap>().toImage();
    case QMetaType::QByteArray:
        return QImage::fromData(resource.toByteArray());
    default:
        return {};
    }
}

} // namespace richtext
