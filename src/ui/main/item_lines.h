#pragma once

#include <QString>

// The question asked when Delete is pressed in an empty field of a line
// that is not blank; `index` counts from 0, the text names the line from 1.
QString DeleteLineQuestion(int index);
inline const QString DeleteLineTitle = QStringLiteral("Delete Entire Line?");
