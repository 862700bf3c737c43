/*
 * Filters and rewrites what a user types. Per-key filters map the region's decimal separator to
 * '.' and let its date separator through. A whole amount text is rewritten from the region's form
 * to the '.' form. Further tests check e-mail addresses, invoice dates and payment terms. Regional
 * settings are read on each call, and nothing is kept between calls.
 */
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
    // After one leading '+' is dropped, an empty text or a second '+' fails, so "+5" reads as 5
    // and "++5" fails.
    if (begin == end || *begin == '+')
        return std::nullopt;
    double value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value, std::chars_format::general);
    // The number must fill the text: a leading blank makes from_chars fail, and anything after the
    // number leaves stop short of end.
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

// To the nearest whole number, a half going to the even neighbour.
double roundHalfEven(double value) {
    const double down = std::floor(value);
    const double fraction = value - down;
    // 2.5 has fraction 0.5 and an even floor, so it gives 2; 3.5 gives 4; -2.5 has floor -3, which
    // is odd, so it gives -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(down, 2.0) != 0.0))
        return down + 1;
    return down;
}

} // namespace

std::optional<QChar> KeyFilter(QChar character, QStringView allowed, bool allowBackspace) {
    if (allowBackspace && character == Backspace)
        return character;
    // The match ignores case, but the typed character itself is returned: "a" passes when allowed
    // holds "A".
    const QChar upper = character.toUpper();
    for (QChar c : allowed) {
        if (c.toUpper() == upper)
            return character;
    }
    return std::nullopt;
}

QChar AmountFieldCharacter(QChar typed, const RegionalSettings& regional) {
    const QString decimal = regional.decimalSeparator();
    if (decimal.size() == 1 && typed == decimal.front())
        return u'.';
    return typed;
}

std::optional<QChar> KeyFilter(QChar character, QStringView allowed, bool allowBackspace,
                               const RegionalSettings& regional) {
    // The mapping comes first, so where the decimal separator is ',' a typed ',' becomes '.' and
    // then matches allowed.
    if (allowed.contains(u'.'))
        character = AmountFieldCharacter(character, regional);
    if (allowed.contains(u'/')) {
        const QString separator = regional.dateSeparator();
        // The date separator passes even when allowed lacks it.
        if (separator.size() == 1 && character == separator.front())
            return character;
    }
    return KeyFilter(character, allowed, allowBackspace);
}

QString ProgramAmountText(const QString& text, const RegionalSettings& regional) {
    const QString decimal = regional.decimalSeparator();
    // Only a one-character separator other than '.' is rewritten; a text with none of it, or with
    // two, comes back as it is.
    if (decimal.size() != 1 || decimal == u'.')
        return text;
    const qsizetype point = text.indexOf(decimal.front());
    if (point < 0 || text.indexOf(decimal.front(), point + 1) >= 0)
        return text;
    const QString group = regional.groupSeparator();
    // Blanks of any width separate thousands where the region uses one.
    const bool blankGroups = group.size() == 1 && group.front().isSpace();
    // Group separators are dropped and accepted only after a digit: with decimal ',' and group
    // '.', "1.234,5" becomes "1234.5", while ".234,5" is returned unchanged.
    const auto isGroup = [&](QChar c) {
        return (group.size() == 1 && c == group.front()) || (blankGroups && c.isSpace());
    };

    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < point && text[i] == u' ')
        out += text[i++];
    if (i < point && text[i] == u'-')
        out += text[i++];
    int digits = 0;
    for (; i < point; ++i) {
        if (text[i] >= u'0' && text[i] <= u'9') {
            out += text[i];
            ++digits;
        } else if (!isGroup(text[i]) || digits == 0) {
            return text; // not a number of the region
        }
    }
    out += u'.';
    for (i = point + 1; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        out += text[i];
        ++digits;
    }
    if (digits == 0)
        return text;
    // A trailing minus is kept only when no leading one was taken; any character left after the
    // trailing blanks returns the text unchanged.
    if (i < text.size() && text[i] == u'-' && !out.contains(u'-'))
        out += text[i++];
    while (i < text.size() && text[i] == u' ')
        out += text[i++];
    return i == text.size() ? out : text;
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
        // This is a case-sensitive substring test, so "PAID CASH" counts and "Cash" does not.
        if (term.contains(word, Qt::CaseSensitive))
            return true;
    }
    return false;
}
