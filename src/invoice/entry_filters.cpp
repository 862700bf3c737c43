#include "invoice/entry_filters.h"

#include "base/regional_settings.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

// The blank and 26 punctuation characters, then the double quote: 27 in all.
constexpr QStringView ForbiddenInEmail = u" !#$%^&*()=+{}[]|\\;:'/?>,<\"";

// Whether `text` is one number (an optional sign, digits with at most one
// decimal point, an optional exponent) and, if so, its value.
std::optional<double> readNumber(QStringView text) {
    std::string ascii;
    ascii.reserve(std::size_t(text.size()));
    for (QChar c : text) {
        if (c.unicode() > 0x7f)
            return std::nullopt;
        ascii += char(c.unicode());
    }
    const char* begin = ascii.data();
    const char* end = begin + ascii.size();
    if (begin != end && *begin == '+')
        ++begin; // from_chars takes no plus sign
    if (begin == end || *begin == '+')
        return std::nullopt;
    double value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value, std::chars_format::general);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// To the nearest whole number, a half going to the even neighbour.
double roundHalfEven(double value) {
    const double down = std::floor(value);
    const double fraction = value - down;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(down, 2.0) != 0.0))
        return down + 1;
    return down;
}

} // namespace

std::optional<QChar> KeyFilter(QChar character, QStringView allowed, bool allowBackspace) {
    if (allowBackspace && character == Backspace)
        return character;
    const QChar upper = character.toUpper();
    for (QChar c : allowed) {
        if (c.toUpper() == upper)
            return character;
    }
    return std::nullopt;
}

bool IsValidEmail(QStringView text) {
    if (text.size() < 6)
        return false;
    for (QChar c : ForbiddenInEmail) {
        if (text.contains(c))
            return false;
    }
    const qsizetype at = text.indexOf(u'@');
    if (at < 0)
        return false;
    const QStringView rest = text.sliced(at + 1);
    if (const auto number = readNumber(rest)) {
        const double whole = roundHalfEven(*number);
        if (whole >= 1 && whole <= 32767)
            return false;
    }
    if (!rest.contains(u'.'))
        return false;
    return !text.contains(u"..");
}

bool IsValidInvoiceDate(QStringView text, const RegionalSettings& regional) {
    return regional.readsAsDate(text);
}

bool TermMarksPaid(QStringView term) {
    for (QStringView word : {u"CASH", u"CHECK", u"MONEY ORDER", u"CREDIT CARD"}) {
        if (term.contains(word, Qt::CaseSensitive))
            return true;
    }
    return false;
}
