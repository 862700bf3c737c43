/*
 * Implements the Clipboard role with Qt's system clipboard.
 */
#pragma once

#include "platform/clipboard.h"

class QtClipboard : public Clipboard {
public:
    QString text() const override;
    void clear() override;
    void setText(const QString& text) override;
    QImage image() const override;
    void setImage(const QImage& image) override;
};
