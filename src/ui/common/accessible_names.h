#pragma once

#include <QString>

#include <initializer_list>

class QLabel;
class QWidget;

// Names that screen readers speak for controls. A label standing beside a
// control names it best as its buddy (which also gives the label's
// mnemonic); a control without such a label gets the caption a sighted
// user reads for it.

// A control of `window` by objectName and the name it is spoken by.
struct SpokenName {
    const char* objectName;
    QString name;
};
// Names each listed child of `window`.
void SetSpokenNames(QWidget& window, std::initializer_list<SpokenName> names);

// A label of `window` by objectName and the control (by objectName) it
// names.
struct LabelFor {
    const char* label;
    const char* control;
};
// Makes each listed label the buddy of its control.
void SetLabelsFor(QWidget& window, std::initializer_list<LabelFor> pairs);

// A caption as a listener should hear it: without dot leaders and runs of
// spaces ("Price . . . . $" is "Price $", " Contact        Info" is
// "Contact Info").
QString SpokenCaption(const QString& caption);

// The name of an item-line field: "Quantity, line 3" (`line` counts from 0).
QString ItemLineName(const QString& column, int line);
