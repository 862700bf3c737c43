#pragma once

#include <QString>
#include <QTextListFormat>

// Labels of numbered list items as word processors show them.
namespace richtext {

// The label of the item with the given number: "3.", "c.", "IV.". Letters
// and roman numerals start at 1; other numbers are shown as digits.
QString listLabel(QTextListFormat::Style style, int number);

} // namespace richtext
