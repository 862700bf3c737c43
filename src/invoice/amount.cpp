/*
 * Reads decimal amount texts into Amount values counted in ten-thousandths, adds them without
 * overflow, and formats amounts or amount texts for display. DecimalDigits::parse finds the sign,
 * whole and fraction spans of a text, and every reader and formatter here works on those spans.
 * Template helpers let UTF-16 text and Windows-1252 bytes share one path. LeadingNumber is
 * separate: it gives a loose double from the start of any text.
 */
#include "invoice/amount.h"

#include "base/regional_settings.h"
#include "invoice/decimal_digits.h"
#include "store/windows1252.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {

template <typename Char>
std::optional<Amount> readAmount(const Char* text, qsizetype length,
                                 DecimalDigits::Rounding rounding) {
    // Text that parse rejects yields nullopt; otherwise the spans go to toAmount with the rounding
    // that the caller chose.
    const auto spans = DecimalDigits::parse(text, length);
    if (!spans)
        return std::nullopt;
    return DecimalDigits::toAmount(spans->negative, text + spans->wholeBegin,
                                   spans->wholeEnd - spans->wholeBegin, text + spans->fractionBegin,
                                   spans->fractionEnd - spans->fractionBegin, rounding);
}

} // namespace

std::optional<Amount> checkedAdd(Amount a, Amount b) {
    // Tested before adding, so that nothing ever wraps: both lie in
    // -Max..Max, so neither bound below overflows.
    const qint64 x = a.units();
    const qint64 y = b.units();
    // For y > 0 the sum overflows when x exceeds MaxUnits − y; otherwise it overflows when x is
    // below −MaxUnits − y. For example, x = MaxUnits − 1 and y = 2 give x > MaxUnits − 2, which is
    // refused.
    if (y > 0 ? x > Amount::MaxUnits - y : x < -Amount::MaxUnits - y)
        return std::nullopt;
    return Amount::fromUnits(x + y);
}

std::optional<Amount> checkedSubtract(Amount a, Amount b) {
    return checkedAdd(a, b.negated());
}

void AmountSum::add(Amount value) {
    // After the first overflow, m_failed stays set, later values are ignored, and m_sum keeps the
    // last total that fitted.
    if (m_failed)
        return;
    const auto sum = checkedAdd(m_sum, value);
    if (sum)
        m_sum = *sum;
    else
        m_failed = true;
}

std::optional<Amount> ReadAmount(QStringView text) {
    // Halfway cases beyond the fourth decimal go to the even neighbour.
    return readAmount(text.utf16(), text.size(), DecimalDigits::Rounding::HalfEven);
}

std::optional<Amount> ReadAmount(QByteArrayView text) {
    return readAmount(reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                      DecimalDigits::Rounding::HalfEven);
}

bool IsAmountText(QStringView text) {
    return DecimalDigits::parse(text.utf16(), text.size()).has_value();
}

// Skips only ASCII spaces, then reads an optional sign, digits and at most one point. For example,
// "  12.5kg" gives 12.5, "-.5" gives -0.5, and "abc" or "-" gives 0.
double LeadingNumber(QStringView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    std::string number;
    // A plus sign is dropped because from_chars does not accept one.
    if (i < n && (text[i] == u'-' || text[i] == u'+')) {
        if (text[i] == u'-')
            number += '-';
        ++i;
    }
    bool point = false;
    bool digits = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            number += char(c.unicode());
            digits = true;
        } else if (c == u'.' && !point) {
            number += '.';
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return 0.0;
    // from_chars reads "." as the decimal point whatever the process locale.
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    Q_UNUSED(end);
    if (error == std::errc::result_out_of_range) {
        // Too large for a double (tiny values already come back as 0).
        const bool large = number.find_first_of("123456789") < number.find('.');
        if (large)
            return number[0] == '-' ? -HUGE_VAL : HUGE_VAL;
        return 0.0;
    }
    return value;
}

QString FormatAmount(Amount value) {
    const bool negative = value.units() < 0;
    // Negating in unsigned arithmetic avoids overflow for any negative unit count.
    const quint64 magnitude =
        negative ? quint64(0) - quint64(value.units()) : quint64(value.units());
    // Round ten-thousandths to cents, a half going away from zero.
    const quint64 cents = (magnitude + 50) / 100;
    char whole[24];
    const auto end = std::to_chars(whole, whole + sizeof whole, cents / 100).ptr;
    const auto fraction = unsigned(cents % 100);
    DecimalDigits::AsciiText text;
    // A value that rounds to zero cents shows no minus sign, so −49 units print as "0.00".
    if (negative && cents != 0)
        text.append('-');
    DecimalDigits::appendGrouped(text, whole, end - whole);
    text.append('.');
    text.append(char('0' + fraction / 10));
    text.append(char('0' + fraction % 10));
    return QString::fromLatin1(text.data(), text.size());
}

QString FormatAmountText(const QString& text) {
    const auto* chars = text.utf16();
    const auto spans = DecimalDigits::parse(chars, text.size());
    // Text that is not an amount comes back unchanged.
    if (!spans)
        return text;
    return DecimalDigits::formatTwoDecimals(
        spans->negative, chars + spans->wholeBegin, spans->wholeEnd - spans->wholeBegin,
        chars + spans->fractionBegin, spans->fractionEnd - spans->fractionBegin);
}

namespace {

template <typename Char>
void appendAmountColumn(QString& out, const Char* text, qsizetype length, qsizetype width) {
    const auto spans = DecimalDigits::parse(text, length);
    if (!spans) {
        // Not an amount: the text as it stands.
        if (length == 0)
            return;
        if (length < width)
            out.append(QString(width - length, u' '));
        // Byte input is decoded as Windows-1252; UTF-16 input is appended as it is.
        if constexpr (std::is_same_v<Char, unsigned char>)
            Windows1252::appendDecoded(out, QByteArrayView(text, length));
        else
            out.append(QStringView(text, length));
        return;
    }
    DecimalDigits::AsciiText shown;
    DecimalDigits::writeTwoDecimals(
        shown, spans->negative, text + spans->wholeBegin, spans->wholeEnd - spans->wholeBegin,
        text + spans->fractionBegin, spans->fractionEnd - spans->fractionBegin);
    if (shown.size() < width)
        out.append(QString(width - shown.size(), u' '));
    out.append(QLatin1String(shown.data(), shown.size()));
}

} // namespace

void AppendAmountColumn(QString& out, QStringView text, qsizetype width) {
    appendAmountColumn(out, text.utf16(), text.size(), width);
}

void AppendAmountColumn(QString& out, QByteArrayView text, qsizetype width) {
    appendAmountColumn(out, reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                       width);
}

QString CurrencyAmountText(const QString& text, const RegionalSettings& regional) {
    if (!IsAmountText(text))
        return text;
    // Digits beyond the fourth decimal are cut rather than rounded: a
    // currency with at most three decimals then rounds exactly as the full
    // value would (its halfway points lie on the four-decimal grid).
    const auto value = readAmount(text.utf16(), text.size(), DecimalDigits::Rounding::TowardZero);
    // When the value cannot be read even though the text parsed, the plain two-decimal text is
    // shown instead.
    if (!value)
        return FormatAmountText(text);
    // The regional settings receive ten-thousandths and apply the currency's own decimals.
    return regional.formatCurrency(value->units());
}
