/*
 * Turns a list item's number into its label text: digits, letters or roman numerals followed by a
 * period. Letters count in base 26 with no zero digit, and roman numerals are built greedily from
 * a table of values in falling order.
 */
#include "platform/rtf/rich_text_lists.h"

#include <utility>

namespace richtext {

namespace {

QString romanNumeral(int value) {
    static const std::pair<int, const char*> digits[] = {
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
        {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
    QString roman;
    for (const auto& [amount, letters] : digits) {
        for (; value >= amount; value -= amount)
            roman += QLatin1String(letters);
    }
    return roman;
}

QString letters(int value) {
    QString text;
    // Example: 28 gives "b" from (28−1) % 26 = 1, then (28−1) / 26 = 1 gives "a", so the label is
    // "ab".
    for (; value > 0; value = (value - 1) / 26)
        text.prepend(QChar(u'a' + (value - 1) % 26));
    return text;
}

} // namespace

QString listLabel(QTextListFormat::Style style, int number) {
    // Zero and negative numbers have no letter or roman form and are shown as digits.
    if (number < 1)
        return QString::number(number) + u'.';
    switch (style) {
    case QTextListFormat::ListLowerAlpha:
        return letters(number) + u'.';
    case QTextListFormat::ListUpperAlpha:
        return letters(number).toUpper() + u'.';
    case QTextListFormat::ListLowerRoman:
        // Numbers above 3999 are shown as 3999. Example: 1994 gives "mcmxciv".
        return romanNumeral(qMin(number, 3999)) + u'.';
    case QTextListFormat::ListUpperRoman:
        return romanNumeral(qMin(number, 3999)).toUpper() + u'.';
    default:
        return QString::number(number) + u'.';
    }
}

} // namespace richtext
