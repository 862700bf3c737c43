/*
 * Qt implementation of Pickers: each method opens a modal dialog over owner and returns the
 * choice, or std::nullopt when the user cancels.
 */
#pragma once

#include "platform/pickers.h"

class QtPickers : public Pickers {
public:
    std::optional<FontChoice> chooseFont(const FontChoice& initial, QWidget* owner) override;
    std::optional<QColor> chooseColor(const QColor& initial, QWidget* owner) override;
    std::optional<QString> chooseOpenFile(const QString& title, const QString& filter,
                                          QWidget* owner) override;
    std::optional<QString> chooseSaveFile(const QString& title, const QString& proposedPath,
                                          const QString& filter, QWidget* owner) override;
};
