#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <compare>
#include <limits>
#include <optional>

class RegionalSettings;

// A money value with exactly four decimals, held as a signed count of
// ten-thousandths. Addition and subtraction are exact.
//
// Overflow policy: an amount holds -Max..+Max ten-thousandths (Max is the
// largest 64-bit value, about 922 trillion units; the most negative 64-bit
// value is left out so that negation is always safe). Any operation whose
// exact result lies outside that range FAILS: it returns no value. Nothing
// ever wraps or saturates; callers treat a failed operation like an
// unreadable number.
class Amount {
public:
    static constexpr qint64 MaxUnits = std::numeric_limits<qint64>::max();
    static constexpr qint64 UnitsPerWhole = 10000;

    constexpr Amount() = default;

    // Nothing for the one 64-bit value outside the range.
    static constexpr std::optional<Amount> fromUnits(qint64 tenThousandths) {
        if (tenThousandths < -MaxUnits)
            return std::nullopt;
        return Amount(tenThousandths);
    }
    static constexpr Amount zero() { return Amount(); }
    static constexpr Amount whole(int value) { return Amount(qint64(value) * UnitsPerWhole); }

    constexpr qint64 units() const { return m_units; }
    double toDouble() const { return double(m_units) / double(UnitsPerWhole); }
    constexpr Amount negated() const { return Amount(-m_units); }

    constexpr auto operator<=>(const Amount&) const = default;

private:
    constexpr explicit Amount(qint64 units) : m_units(units) {}
    qint64 m_units = 0;
};

std::optional<Amount> checkedAdd(Amount a, Amount b);
std::optional<Amount> checkedSubtract(Amount a, Amount b);

// Adds amounts exactly; once a partial sum leaves the range the sum stays
// failed, so that a wrapped or cut total can never be shown.
class AmountSum {
public:
    void add(Amount value);
    // For a value that could not be formed at all.
    void markFailed() { m_failed = true; }
    std::optional<Amount> result() const { return m_failed ? std::nullopt : std::optional(m_sum); }

private:
    Amount m_sum;
    bool m_failed = false;
};

// Reads a typed amount: blanks around it ignored; digits with at most one
// decimal point (5. and .5 allowed); "," anywhere in the integer part
// ignored; one minus sign before or after the number (-5, 5-). Anything else
// (an empty text, a lone "." or "-", a second point, other characters) fails,
// as does a value outside the Amount range. More than four decimals round to
// four, halves to the even neighbour.
std::optional<Amount> ReadAmount(QStringView text);
std::optional<Amount> ReadAmount(QByteArrayView text); // Windows-1252 bytes

// Whether the text has the syntax ReadAmount accepts, whatever its size.
bool IsAmountText(QStringView text);

// The value of the number at the start of a text: leading blanks skipped, an
// optional sign, digits with at most one decimal point; reading stops at the
// first character that cannot continue it ("1.2.3" gives 1.2, "12abc" 12).
// Never fails: no digits give 0.
double LeadingNumber(QStringView text);

// Two decimals, a half going away from zero, integer digits grouped in
// threes with ",", a minus in front when negative: 1234.005 gives "1,234.01".
QString FormatAmount(Amount value);

// FormatAmount of the exact decimal value of a text in ReadAmount's syntax
// (not first rounded to four decimals, and at any size); any other text,
// the empty text included, is returned unchanged.
QString FormatAmountText(const QString& text);

// Appends FormatAmountText(text) with blanks in front up to `width` (a
// longer text is not cut); an empty text appends nothing at all.
void AppendAmountColumn(QString& out, QStringView text, qsizetype width);
void AppendAmountColumn(QString& out, QByteArrayView text, qsizetype width); // Windows-1252

// The same in the user's currency form ("$167.16"). A number too large for
// an Amount is written as FormatAmountText writes it.
QString CurrencyAmountText(const QString& text, const RegionalSettings& regional);
