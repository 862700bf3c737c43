#pragma once

#include <QImage>
#include <QString>

// The system clipboard.
class Clipboard {
public:
    virtual ~Clipboard() = default;

    // The clipboard's plain text; empty when it holds none.
    virtual QString text() const = 0;
    virtual void clear() = 0;
    virtual void setText(const QString& text) = 0;
    // The clipboard's picture; null when it holds none.
    virtual QImage image() const = 0;
    virtual void setImage(const QImage& image) = 0;
};
