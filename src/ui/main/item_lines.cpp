/*
 * Builds the delete-line question, numbering the line from 1 for the user: index 0 asks "Delete
 * Line #1 now?".
 */
#include "ui/main/item_lines.h"

QString DeleteLineQuestion(int index) {
    return QStringLiteral("You have pressed the Delete key and the field is already blank.  "
                          "As a feature of the program, ") +
           QStringLiteral("that activity may be used to indicate you wish to delete the entire "
                          "line.") +
           QStringLiteral("\r\r") + QStringLiteral("Delete Line #") + QString::number(index + 1) +
           QStringLiteral(" now?");
}
