/*
 * Sets accessible names and label buddies on a window's children, found by object name, and shapes
 * captions and item-line names into text a screen reader speaks.
 */
#include "ui/common/accessible_names.h"

#include <QLabel>
#include <QRegularExpression>
#include <QWidget>

namespace {

template <typename T> T* Child(QWidget& window, const char* objectName) {
    auto* child = window.findChild<T*>(QString::fromLatin1(objectName));
    // A missing child stops debug builds here; in other builds it comes back null, and the callers
    // skip that entry.
    Q_ASSERT_X(child, "accessible names", objectName);
    return child;
}

} // namespace

void SetSpokenNames(QWidget& window, std::initializer_list<SpokenName> names) {
    for (const SpokenName& entry : names)
        if (auto* control = Child<QWidget>(window, entry.objectName))
            control->setAccessibleName(entry.name);
}

void SetLabelsFor(QWidget& window, std::initializer_list<LabelFor> pairs) {
    for (const LabelFor& pair : pairs) {
        auto* label = Child<QLabel>(window, pair.label);
        auto* control = Child<QWidget>(window, pair.control);
        if (label && control)
            label->setBuddy(control);
    }
}

QString ItemLineName(const QString& column, int line) {
    return QStringLiteral("%1, line %2").arg(column).arg(line + 1);
}

QString SpokenCaption(const QString& caption) {
    // Removes each run of blanks followed by a dot when a blank or the end comes next. "Price . .
    // . . $" loses " . . . .", and simplified() then closes up the remaining spaces, giving "Price
    // $".
    static const QRegularExpression dotLeader(QStringLiteral("(\\s+\\.)+(?=\\s|$)"));
    QString spoken = caption;
    spoken.replace(dotLeader, QString());
    return spoken.simplified();
}
