#pragma once

// Readability of a window's texts under a palette: for every visible,
// enabled widget that shows text, the colour its text is drawn in against
// the colour it is drawn on, measured as a contrast ratio of relative
// luminances (4.5:1 at least for normal text).

#include "ui/common/theme_colours.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOption>
#include <QTextEdit>
#include <QToolButton>

namespace contrast {

// A dark palette as a desktop's dark theme gives one: light text on dark
// windows, fields and buttons.
inline QPalette DarkPalette() {
    const QColor window(0x35, 0x35, 0x35);
    const QColor base(0x23, 0x23, 0x23);
    const QColor text(0xf0, 0xf0, 0xf0);
    const QColor disabled(0x7f, 0x7f, 0x7f);
    QPalette p(text, window, window.lighter(150), window.darker(200), window.darker(150), text,
               text, base, window);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, QColor(0xa0, 0xa0, 0xa0));
    p.setColor(QPalette::Link, QColor(0x5a, 0xa8, 0xf0));
    p.setColor(QPalette::LinkVisited, QColor(0xb0, 0x90, 0xf0));
    p.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::BrightText, QColor(0xff, 0x60, 0x60));
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabled);
    return p;
}

// The colour behind `widget`: its own background when it fills one, else
// that of the nearest ancestor that does (a window always does).
inline QColor BackgroundBehind(const QWidget& widget, QPalette::ColorGroup group) {
    for (const QWidget* w = &widget; w; w = w->parentWidget()) {
        if (w->autoFillBackground() || w->isWindow()) {
            const QColor colour = w->palette().color(group, w->backgroundRole());
            if (colour.alpha() > 0)
                return colour;
        }
    }
    return QApplication::palette().color(group, QPalette::Window);
}

struct DrawnText {
    QString text;
    QColor foreground;
    QColor background;
};

// The texts a widget draws, with their colours, as Qt's widgets draw them.
inline QList<DrawnText> TextsOf(const QWidget& w, QPalette::ColorGroup group) {
    const QPalette& p = w.palette();
    const auto behind = [&] { return BackgroundBehind(w, group); };
    const auto own = [&](QPalette::ColorRole role) { return p.color(group, role); };
    if (auto* label = qobject_cast<const QLabel*>(&w)) {
        if (label->text().isEmpty())
            return {};
        return {{label->text(), own(label->foregroundRole()), behind()}};
    }
    if (qobject_cast<const QCheckBox*>(&w) || qobject_cast<const QRadioButton*>(&w)) {
        const auto* button = static_cast<const QAbstractButton*>(&w);
        if (button->text().isEmpty())
            return {};
        return {{button->text(), own(w.foregroundRole()), behind()}};
    }
    if (auto* button = qobject_cast<const QPushButton*>(&w)) {
        if (button->text().isEmpty())
            return {};
        return {{button->text(), own(QPalette::ButtonText),
                 button->isFlat() ? behind() : own(QPalette::Button)}};
    }
    if (auto* button = qobject_cast<const QToolButton*>(&w)) {
        if (button->text().isEmpty() || button->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return {};
        return {{button->text(), own(QPalette::ButtonText),
                 button->autoRaise() ? behind() : own(QPalette::Button)}};
    }
    if (auto* edit = qobject_cast<const QLineEdit*>(&w)) {
        const QColor base = own(QPalette::Base);
        const QColor background =
            base.alpha() > 0 ? base : BackgroundBehind(*w.parentWidget(), group);
        return {{edit->text(), own(QPalette::Text), background}};
    }
    if (auto* box = qobject_cast<const QComboBox*>(&w)) {
        if (box->isEditable())
            return {}; // its line edit is checked
        return {{box->currentText(), own(QPalette::ButtonText), own(QPalette::Button)}};
    }
    if (auto* box = qobject_cast<const QGroupBox*>(&w)) {
        if (box->title().isEmpty())
            return {};
        QStyleOption option;
        option.initFrom(box);
        option.palette.setCurrentColorGroup(group);
        const QColor title = QColor::fromRgba(
            QRgb(box->style()->styleHint(QStyle::SH_GroupBox_TextLabelColor, &option, box)));
        return {{box->title(), title, behind()}};
    }
    if (qobject_cast<const QHeaderView*>(&w))
        return {{QStringLiteral("(heading)"), own(QPalette::ButtonText), own(QPalette::Button)}};
    if (qobject_cast<const QAbstractItemView*>(&w) || qobject_cast<const QTextEdit*>(&w) ||
        qobject_cast<const QPlainTextEdit*>(&w)) {
        const QPalette& view = static_cast<const QAbstractScrollArea&>(w).viewport()->palette();
        return {{QStringLiteral("(contents)"), view.color(group, QPalette::Text),
                 view.color(group, QPalette::Base)}};
    }
    if (auto* bar = qobject_cast<const QMenuBar*>(&w)) {
        QList<DrawnText> items;
        for (const QAction* action : bar->actions())
            if (action->isVisible() && !action->text().isEmpty())
                items.append({action->text(), own(QPalette::ButtonText), own(QPalette::Window)});
        return items;
    }
    // A widget of the program's own that fills its background draws its
    // text in the window text colour on it.
    const QString className = QString::fromLatin1(w.metaObject()->className());
    if (!className.startsWith(u'Q') && w.autoFillBackground())
        return {{className, own(QPalette::WindowText), own(w.backgroundRole())}};
    return {};
}

// Every text of `window` (the window and the widgets in it) that reads at
// less than the contrast text needs, described for a failure message.
inline QStringList LowContrastTexts(QWidget& window) {
    QStringList found;
    QList<QWidget*> widgets{&window};
    widgets += window.findChildren<QWidget*>();
    for (const QWidget* w : widgets) {
        if (!w->isVisible() || !w->isEnabled() || (w != &window && w->window() != &window))
            continue;
        QString worst;
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            for (const DrawnText& drawn : TextsOf(*w, group)) {
                const double ratio = ContrastRatio(drawn.foreground, drawn.background);
                if (ratio < TextContrast && worst.isEmpty())
                    worst = QStringLiteral("%1 %2 \"%3\": %4:1, %5 on %6")
                                .arg(QString::fromLatin1(w->metaObject()->className()),
                                     w->objectName(), drawn.text.left(30))
                                .arg(ratio, 0, 'f', 1)
                                .arg(drawn.foreground.name(), drawn.background.name());
            }
        }
        if (!worst.isEmpty())
            found.append(worst);
    }
    return found;
}

// How many texts of `window` were measured: a check that found nothing to
// measure proves nothing.
inline int MeasuredTexts(QWidget& window) {
    int count = 0;
    QList<QWidget*> widgets{&window};
    widgets += window.findChildren<QWidget*>();
    for (const QWidget* w : widgets)
        if (w->isVisible() && w->isEnabled() && (w == &window || w->window() == &window))
            count += int(TextsOf(*w, QPalette::Active).size());
    return count;
}

} // namespace contrast
