#pragma once

// Access keys (the letter after "&" in a caption) of a window: within one
// menu no two entries may share a letter, and within one window no two of
// the things Alt+letter reaches (the menu bar's menus, the shown buttons,
// the labels that lead to a field) may share one. Entries without a letter
// are listed apart: a menu of fifteen "Delete Line" items cannot give each
// its own.

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QWidget>

namespace access_keys {

// The letter after a single "&" ("&&" shows an ampersand), in lower case;
// a null character when the caption has none.
inline QChar KeyOf(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] == u'&') {
            ++i;
            continue;
        }
        return caption[i + 1].toLower();
    }
    return {};
}

struct Findings {
    QStringList clashes;  // "where: 'x' in A, B"
    QStringList unmarked; // "where: caption"
};

namespace detail {

inline void Check(const QString& where, const QStringList& captions, Findings& findings) {
    QMap<QChar, QStringList> byKey;
    for (const QString& caption : captions) {
        const QChar key = KeyOf(caption);
        if (key.isNull())
            findings.unmarked.append(where + QStringLiteral(": ") + caption);
        else
            byKey[key].append(caption);
    }
    for (auto it = byKey.cbegin(); it != byKey.cend(); ++it)
        if (it.value().size() > 1)
            findings.clashes.append(
                QStringLiteral("%1: '%2' in %3")
                    .arg(where, it.key(), it.value().join(QStringLiteral(", "))));
}

inline QString NameOf(const QObject* object) {
    return object->objectName().isEmpty() ? QString::fromLatin1(object->metaObject()->className())
                                          : object->objectName();
}

} // namespace detail

// Every menu of the window (submenus included) and the window's own
// Alt+letter keys.
inline Findings Inspect(QWidget& window) {
    Findings findings;
    const QString windowName = detail::NameOf(&window);
    for (const QMenu* menu : window.findChildren<QMenu*>()) {
        // A menu belongs to the window of the first widget above it that is
        // not a menu (a child window has menus of its own).
        const QWidget* owner = menu;
        while (qobject_cast<const QMenu*>(owner) && owner->parentWidget())
            owner = owner->parentWidget();
        if (owner == menu || owner->window() != &window)
            continue;
        QStringList captions;
        for (const QAction* action : menu->actions())
            if (!action->isSeparator() && action->isVisible())
                captions.append(action->text());
        detail::Check(windowName + QStringLiteral(" menu ") + detail::NameOf(menu), captions,
                      findings);
    }

    QStringList captions;
    for (const QMenuBar* bar : window.findChildren<QMenuBar*>())
        for (const QAction* action : bar->actions())
            if (!action->isSeparator() && action->isVisible())
                captions.append(action->text());
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        // Buttons without text (pictures, the tool buttons of a menu bar)
        // are reached otherwise.
        if (button->isVisibleTo(&window) && !button->text().isEmpty() &&
            button->window() == &window)
            captions.append(button->text());
    }
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->buddy() && label->isVisibleTo(&window) && label->window() == &window)
            captions.append(label->text());
    detail::Check(windowName, captions, findings);
    return findings;
}

} // namespace access_keys
