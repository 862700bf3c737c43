/*
 * Wraps Qt's standard font, colour, open-file and save-file dialogs and turns a cancel into
 * std::nullopt. The colour and file pickers run inside a KeyboardReturn scope; the font picker
 * does not.
 */
#include "platform/qt_pickers.h"

#include "platform/keyboard_return.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>

std::optional<FontChoice> QtPickers::chooseFont(const FontChoice& initial, QWidget* owner) {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial.font, owner);
    if (!ok)
        return std::nullopt;
    // Qt's font dialog has no colour: the colour stays as it was.
    return FontChoice{font, initial.color};
}

std::optional<QColor> QtPickers::chooseColor(const QColor& initial, QWidget* owner) {
    KeyboardReturn keyboard;
    const QColor color = QColorDialog::getColor(initial, owner);
    // QColorDialog returns an invalid colour when the user cancels.
    if (!color.isValid())
        return std::nullopt;
    return color;
}

std::optional<QString> QtPickers::chooseOpenFile(const QString& title, const QString& filter,
                                                 QWidget* owner) {
    KeyboardReturn keyboard;
    const QString path = QFileDialog::getOpenFileName(owner, title, QString(), filter);
    // An empty path is what the file dialog returns when the user cancels.
    if (path.isEmpty())
        return std::nullopt;
    return path;
}

std::optional<QString> QtPickers::chooseSaveFile(const QString& title, const QString& proposedPath,
                                                 const QString& filter, QWidget* owner) {
    KeyboardReturn keyboard;
    // DontConfirmOverwrite means the dialog asks no question when the chosen file already exists.
    const QString path = QFileDialog::getSaveFileName(owner, title, proposedPath, filter, nullptr,
                                                      QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}
