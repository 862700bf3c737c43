#pragma once

// Digit-string arithmetic behind the amount helpers: reading the amount
// syntax, rounding a decimal to four places and writing it with two. Works
// on the characters of a text (QChar, char16_t or Windows-1252 bytes) without
// copying, so that exact values of any size can be formatted.

#include "invoice/amount.h"

#include <QString>
#include <QVarLengthArray>

namespace DecimalDigits {

template <typename Char> constexpr char16_t code(Char c) {
    if constexpr (std::is_same_v<Char, QChar>)
        return c.unicode();
    else
        return char16_t(c);
}

template <typename Char> constexpr bool isDigit(Char c) {
    return code(c) >= u'0' && code(c) <= u'9';
}

template <typename Char> constexpr int digitValue(Char c) {
    return int(code(c) - u'0');
}

// Where the parts of a number in the amount syntax lie in its text. The
// whole part may hold "," separators; the fraction holds digits only.
struct Spans {
    bool negative = false;
    qsizetype wholeBegin = 0, wholeEnd = 0;
    qsizetype fractionBegin = 0, fractionEnd = 0;
};

// Checks the amount syntax (see ReadAmount) on text[0, length).
template <typename Char> std::optional<Spans> parse(const Char* text, qsizetype length) {
    qsizetype begin = 0;
    qsizetype end = length;
    while (begin < end && code(text[begin]) == u' ')
        ++begin;
    while (end > begin && code(text[end - 1]) == u' ')
        --end;
    Spans spans;
    if (begin < end && code(text[begin]) == u'-') {
        spans.negative = true;
        ++begin;
    } else if (begin < end && code(text[end - 1]) == u'-') {
        spans.negative = true;
        --end;
    }
    qsizetype point = -1;
    int digits = 0;
    for (qsizetype i = begin; i < end; ++i) {
        const char16_t c = code(text[i]);
        if (c >= u'0' && c <= u'9') {
            ++digits;
        } else if (c == u'.' && point < 0) {
            point = i;
        } else if (c != u',' || point >= 0) {
            return std::nullopt; // a sign in the middle, a second point, a letter ...
        }
    }
    if (digits == 0)
        return std::nullopt;
    spans.wholeBegin = begin;
    spans.wholeEnd = point < 0 ? end : point;
    spans.fractionBegin = point < 0 ? end : point + 1;
    spans.fractionEnd = end;
    return spans;
}

enum class Rounding { HalfEven, TowardZero };

// The value as ten-thousandths, rounded at the fourth decimal; nothing when
// it lies outside the Amount range. "," in the whole part is skipped.
template <typename Char>
std::optional<Amount> toAmount(bool negative, const Char* whole, qsizetype wholeLength,
                               const Char* fraction, qsizetype fractionLength,
                               Rounding rounding = Rounding::HalfEven) {
    constexpr quint64 maxWhole = quint64(Amount::MaxUnits) / Amount::UnitsPerWhole;
    quint64 value = 0;
    for (qsizetype i = 0; i < wholeLength; ++i) {
        if (!isDigit(whole[i]))
            continue;
        value = value * 10 + quint64(digitValue(whole[i]));
        if (value > maxWhole)
            return std::nullopt;
    }
    for (qsizetype i = 0; i < 4; ++i)
        value = value * 10 + (i < fractionLength ? quint64(digitValue(fraction[i])) : 0);
    if (rounding == Rounding::HalfEven && fractionLength > 4) {
        const int next = digitValue(fraction[4]);
        bool beyondHalf = false;
        for (qsizetype i = 5; i < fractionLength && !beyondHalf; ++i)
            beyondHalf = digitValue(fraction[i]) != 0;
        if (next > 5 || (next == 5 && (beyondHalf || value % 2 == 1)))
            ++value;
    }
    if (value > quint64(Amount::MaxUnits))
        return std::nullopt;
    const qint64 units = qint64(value);
    return Amount::fromUnits(negative ? -units : units);
}

// Short ASCII texts built without touching the heap.
using AsciiText = QVarLengthArray<char, 64>;

// Groups the digits of a whole number in threes with ",".
inline void appendGrouped(AsciiText& out, const char* digits, qsizetype count) {
    for (qsizetype i = 0; i < count; ++i) {
        if (i > 0 && (count - i) % 3 == 0)
            out.append(',');
        out.append(digits[i]);
    }
}

// The two-decimal display form of a decimal of any size: a half at the third
// decimal goes away from zero; no minus sign when the result is zero.
template <typename Char>
void writeTwoDecimals(AsciiText& out, bool negative, const Char* whole, qsizetype wholeLength,
                      const Char* fraction, qsizetype fractionLength) {
    AsciiText cents; // whole digits followed by two decimals
    for (qsizetype i = 0; i < wholeLength; ++i) {
        if (isDigit(whole[i]))
            cents.append(char('0' + digitValue(whole[i])));
    }
    for (qsizetype i = 0; i < 2; ++i)
        cents.append(i < fractionLength ? char('0' + digitValue(fraction[i])) : '0');
    if (fractionLength > 2 && digitValue(fraction[2]) >= 5) {
        qsizetype i = cents.size();
        while (i > 0 && cents[i - 1] == '9')
            cents[--i] = '0';
        if (i == 0)
            cents.insert(cents.begin(), '1');
        else
            ++cents[i - 1];
    }
    qsizetype first = 0;
    while (first < cents.size() && cents[first] == '0')
        ++first;
    const bool isZero = first == cents.size();
    // Keep at least one whole digit and the two decimals.
    first = qMin(first, cents.size() - 3);
    if (first < 0) {
        cents.insert(cents.begin(), -first, '0');
        first = 0;
    }
    if (negative && !isZero)
        out.append('-');
    const qsizetype digits = cents.size() - first;
    appendGrouped(out, cents.data() + first, digits - 2);
    out.append('.');
    out.append(cents[cents.size() - 2]);
    out.append(cents[cents.size() - 1]);
}

template <typename Char>
QString formatTwoDecimals(bool negative, const Char* whole, qsizetype wholeLength,
                          const Char* fraction, qsizetype fractionLength) {
    AsciiText text;
    writeTwoDecimals(text, negative, whole, wholeLength, fraction, fractionLength);
    return QString::fromLatin1(text.data(), text.size());
}

} // namespace DecimalDigits
