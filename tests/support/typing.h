#pragma once

#include <QLineEdit>
#include <QString>
#include <QTest>

// Replaces the text of a field by typing, as the user does.
inline void Retype(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}
