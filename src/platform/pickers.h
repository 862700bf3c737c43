#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

class QWidget;

// A font with its effects as the font picker offers them.
struct FontChoice {
    QFont font; // family, point size, bold, italic, underline, strikeout
    QColor color = Qt::black;
};

// The common pickers.
class Pickers {
public:
    virtual ~Pickers() = default;

    // Font picker starting at initial; nothing when cancelled.
    virtual std::optional<FontChoice> chooseFont(const FontChoice& initial, QWidget* owner) = 0;

    // Colour picker starting at initial; nothing when cancelled.
    virtual std::optional<QColor> chooseColor(const QColor& initial, QWidget* owner) = 0;

    // File-open picker; filter in Qt's form ("JPEG Files (*.jpg);;All Files (*)").
    // The chosen file's full path, or nothing when cancelled.
    virtual std::optional<QString> chooseOpenFile(const QString& title, const QString& filter,
                                                  QWidget* owner) = 0;

    // File-save picker opening at proposedPath (folder and file name). It
    // does not ask about replacing an existing file: the caller does. The
    // chosen full path, or nothing when cancelled.
    virtual std::optional<QString> chooseSaveFile(const QString& title, const QString& proposedPath,
                                                  const QString& filter, QWidget* owner) = 0;
};
