#include "ui/main/item_lines.h"

bool IsBlankLine(const ItemLineTexts& line) {
    return line.Part_No.isEmpty() && line.Desc.isEmpty() && line.Qty.isEmpty() &&
           line.Price.isEmpty();
}

void CloseUpBlankLines(ItemLines& lines) {
    for (int i = 0; i + 1 < ItemLineCount; ++i) {
        if (!IsBlankLine(lines[size_t(i)]))
            continue;
        lines[size_t(i)] = lines[size_t(i) + 1];
        lines[size_t(i) + 1] = ItemLineTexts{};
    }
}

QString DeleteLineQuestion(int index) {
    return QStringLiteral("You have pressed the Delete key and the field is already blank.  "
                          "As a feature of the program, ") +
           QStringLiteral("that activity may be used to indicate you wish to delete the entire "
                          "line.") +
           QStringLiteral("\r\r") + QStringLiteral("Delete Line #") + QString::number(index + 1) +
           QStringLiteral(" now?");
}
