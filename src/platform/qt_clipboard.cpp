/*
 * Passes each call straight to the application's system clipboard, so a QGuiApplication must exist
 * before any of them runs.
 */
#include "platform/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

QString QtClipboard::text() const {
    return QGuiApplication::clipboard()->text();
}

void QtClipboard::clear() {
    QGuiApplication::clipboard()->clear();
}

void QtClipboard::setText(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
}

QImage QtClipboard::image() const {
    return QGuiApplication::clipboard()->image();
}

void QtClipboard::setImage(const QImage& image) {
    QGuiApplication::clipboard()->setImage(image);
}
