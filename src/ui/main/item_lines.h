#pragma once

#include <QString>

#include <array>

// The texts and tick of one item line as the main window shows them.
struct ItemLineTexts {
    QString Part_No;
    QString Desc;
    QString Qty;
    QString Price;
    QString Extended;
    bool TaxExempt = false;

    bool operator==(const ItemLineTexts&) const = default;
};

inline constexpr int ItemLineCount = 15;
using ItemLines = std::array<ItemLineTexts, ItemLineCount>;

// A line is blank when its product number, description, quantity and price
// are all empty; the extended amount and the tick do not count.
bool IsBlankLine(const ItemLineTexts& line);

// One pass from the first line to the second last: a blank line takes the
// whole content of the line below it, which is then emptied. A single gap
// closes completely; a run of k blank lines becomes k - 1.
void CloseUpBlankLines(ItemLines& lines);

// The question asked when Delete is pressed in an empty field of a line
// that is not blank; `index` counts from 0, the text names the line from 1.
QString DeleteLineQuestion(int index);
inline const QString DeleteLineTitle = QStringLiteral("Delete Entire Line?");
