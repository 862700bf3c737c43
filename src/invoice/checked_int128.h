#pragma once

#include <QtGlobal>

#include <compare>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

// A signed 128-bit integer for exact money arithmetic (products and long
// sums of 64-bit amounts) whose every operation reports overflow: an
// operation whose exact result lies outside -2^127 .. 2^127 - 1 gives no
// value instead of wrapping.
//
// Two representations with one interface: the compiler's own 128-bit type
// where GCC and Clang offer it, and two 64-bit halves everywhere else
// (MSVC). Defining VELLORAN_PORTABLE_INT128 selects the halves on every
// compiler; the tests run both.

namespace Int128Detail {

// An unsigned 128-bit magnitude as two halves.
struct Magnitude {
    quint64 high = 0;
    quint64 low = 0;

    constexpr bool operator==(const Magnitude&) const = default;
    constexpr auto operator<=>(const Magnitude& other) const {
        return high != other.high ? high <=> other.high : low <=> other.low;
    }
};

// The full product of two 64-bit numbers, from four 32-bit partial products.
constexpr Magnitude MultiplyWide(quint64 a, quint64 b) {
    const quint64 aLow = a & 0xFFFFFFFFu, aHigh = a >> 32;
    const quint64 bLow = b & 0xFFFFFFFFu, bHigh = b >> 32;
    const quint64 lowLow = aLow * bLow;
    const quint64 highLow = aHigh * bLow;
    const quint64 lowHigh = aLow * bHigh;
    const quint64 highHigh = aHigh * bHigh;
    const quint64 middle = (lowLow >> 32) + (highLow & 0xFFFFFFFFu) + (lowHigh & 0xFFFFFFFFu);
    return {highHigh + (highLow >> 32) + (lowHigh >> 32) + (middle >> 32),
            (middle << 32) | (lowLow & 0xFFFFFFFFu)};
}

// a + b; nothing when the sum needs more than 128 bits.
constexpr std::optional<Magnitude> AddMagnitudes(Magnitude a, Magnitude b) {
    const quint64 low = a.low + b.low;
    const quint64 carry = low < a.low ? 1 : 0;
    const quint64 high = a.high + b.high;
    if (high < a.high || high + carry < high)
        return std::nullopt;
    return Magnitude{high + carry, low};
}

// a - b for a >= b.
constexpr Magnitude SubtractMagnitudes(Magnitude a, Magnitude b) {
    const quint64 borrow = a.low < b.low ? 1 : 0;
    return {a.high - b.high - borrow, a.low - b.low};
}

// a x b; nothing when the product needs more than 128 bits.
constexpr std::optional<Magnitude> MultiplyMagnitudes(Magnitude a, Magnitude b) {
    if (a.high != 0 && b.high != 0)
        return std::nullopt;
    const Magnitude low = MultiplyWide(a.low, b.low);
    // At most one of the cross products is not zero.
    const Magnitude cross =
        MultiplyWide(a.high != 0 ? a.high : b.high, a.high != 0 ? b.low : a.low);
    if (cross.high != 0)
        return std::nullopt;
    return AddMagnitudes(low, Magnitude{cross.low, 0});
}

// a / d and a % d by shifting and subtracting, for d > 0.
struct Division {
    Magnitude quotient;
    quint64 remainder = 0;
};
constexpr Division DivideMagnitude(Magnitude a, quint64 d) {
    Division result;
    quint64 remainder = 0;
    for (int bit = 127; bit >= 0; --bit) {
        const bool carry = (remainder >> 63) != 0;
        const quint64 next = bit >= 64 ? (a.high >> (bit - 64)) & 1 : (a.low >> bit) & 1;
        remainder = (remainder << 1) | next;
        if (carry || remainder >= d) {
            remainder -= d;
            if (bit >= 64)
                result.quotient.high |= quint64(1) << (bit - 64);
            else
                result.quotient.low |= quint64(1) << bit;
        }
    }
    result.remainder = remainder;
    return result;
}

constexpr quint64 MagnitudeOf(qint64 value) {
    return value < 0 ? quint64(0) - quint64(value) : quint64(value);
}

// The halves: sign and magnitude, the magnitude at most 2^127 (2^127 only
// when negative), zero never negative.
class PortableInt128 {
public:
    constexpr PortableInt128() = default;
    constexpr explicit PortableInt128(qint64 value)
        : m_negative(value < 0), m_magnitude{0, MagnitudeOf(value)} {}

    friend constexpr std::optional<PortableInt128> checkedAdd(PortableInt128 a, PortableInt128 b) {
        if (a.m_negative == b.m_negative) {
            const auto sum = AddMagnitudes(a.m_magnitude, b.m_magnitude);
            if (!sum)
                return std::nullopt;
            return make(a.m_negative, *sum);
        }
        if (a.m_magnitude >= b.m_magnitude)
            return make(a.m_negative, SubtractMagnitudes(a.m_magnitude, b.m_magnitude));
        return make(b.m_negative, SubtractMagnitudes(b.m_magnitude, a.m_magnitude));
    }
    friend constexpr std::optional<PortableInt128> checkedSubtract(PortableInt128 a,
                                                                   PortableInt128 b) {
        if (b.m_magnitude == Magnitude{})
            return a;
        b.m_negative = !b.m_negative; // the magnitude of -(-2^127) is checked by make()
        return checkedAdd(a, b);
    }
    friend constexpr std::optional<PortableInt128> checkedMultiply(PortableInt128 a,
                                                                   PortableInt128 b) {
        const auto product = MultiplyMagnitudes(a.m_magnitude, b.m_magnitude);
        if (!product)
            return std::nullopt;
        return make(a.m_negative != b.m_negative, *product);
    }

    // a + b where the caller knows the sum lies in the range (a sum of
    // fewer than 2^63 64-bit values does); asserted in debug builds.
    friend constexpr PortableInt128 addKnownInRange(PortableInt128 a, PortableInt128 b) {
        const auto sum = checkedAdd(a, b);
        Q_ASSERT(sum);
        return *sum;
    }

    constexpr std::optional<PortableInt128> negated() const {
        return checkedSubtract(PortableInt128(), *this);
    }
    constexpr bool isNegative() const { return m_negative; }

    // The quotient by a positive divisor, rounded to the nearest integer, a
    // half going away from zero.
    constexpr PortableInt128 dividedRoundingHalfAway(qint64 divisor) const {
        const quint64 d = quint64(divisor);
        Division division = DivideMagnitude(m_magnitude, d);
        if (division.remainder >= d - division.remainder)
            division.quotient = *AddMagnitudes(division.quotient, Magnitude{0, 1});
        return *make(m_negative, division.quotient);
    }

    // The value as a 64-bit integer; nothing when it does not fit.
    constexpr std::optional<qint64> toInt64() const {
        if (m_magnitude.high != 0)
            return std::nullopt;
        const quint64 limit = quint64(std::numeric_limits<qint64>::max());
        if (m_magnitude.low <= limit)
            return m_negative ? -qint64(m_magnitude.low) : qint64(m_magnitude.low);
        if (m_negative && m_magnitude.low == limit + 1)
            return std::numeric_limits<qint64>::min();
        return std::nullopt;
    }

    // The two's-complement form: the high word with the sign, the low word.
    constexpr std::pair<qint64, quint64> words() const {
        Magnitude bits = m_magnitude;
        if (m_negative)
            bits = *AddMagnitudes(Magnitude{~bits.high, ~bits.low}, Magnitude{0, 1});
        return {qint64(bits.high), bits.low};
    }

    constexpr bool operator==(const PortableInt128&) const = default;
    friend constexpr std::strong_ordering operator<=>(const PortableInt128& a,
                                                      const PortableInt128& b) {
        if (a.m_negative != b.m_negative)
            return a.m_negative ? std::strong_ordering::less : std::strong_ordering::greater;
        return a.m_negative ? b.m_magnitude <=> a.m_magnitude : a.m_magnitude <=> b.m_magnitude;
    }

    static constexpr PortableInt128 max() {
        return PortableInt128(false, {~quint64(0) >> 1, ~quint64(0)});
    }
    static constexpr PortableInt128 min() { return PortableInt128(true, {quint64(1) << 63, 0}); }

private:
    constexpr PortableInt128(bool negative, Magnitude magnitude)
        : m_negative(negative), m_magnitude(magnitude) {}

    // Nothing when the magnitude is beyond the range of its sign.
    static constexpr std::optional<PortableInt128> make(bool negative, Magnitude magnitude) {
        constexpr Magnitude lowest{quint64(1) << 63, 0};
        if (magnitude > lowest || (magnitude == lowest && !negative))
            return std::nullopt;
        return PortableInt128(negative && magnitude != Magnitude{}, magnitude);
    }

    bool m_negative = false;
    Magnitude m_magnitude;
};

#if defined(__SIZEOF_INT128__)
#define VELLORAN_HAS_NATIVE_INT128 1

// The compiler's own type, its overflow checked by the compiler's builtins.
class NativeInt128 {
    __extension__ typedef __int128 Value;
    __extension__ typedef unsigned __int128 Unsigned;

public:
    constexpr NativeInt128() = default;
    constexpr explicit NativeInt128(qint64 value) : m_value(value) {}

    friend constexpr std::optional<NativeInt128> checkedAdd(NativeInt128 a, NativeInt128 b) {
        Value sum = 0;
        if (__builtin_add_overflow(a.m_value, b.m_value, &sum))
            return std::nullopt;
        return NativeInt128(sum, 0);
    }
    friend constexpr std::optional<NativeInt128> checkedSubtract(NativeInt128 a, NativeInt128 b) {
        Value difference = 0;
        if (__builtin_sub_overflow(a.m_value, b.m_value, &difference))
            return std::nullopt;
        return NativeInt128(difference, 0);
    }
    friend constexpr std::optional<NativeInt128> checkedMultiply(NativeInt128 a, NativeInt128 b) {
        Value product = 0;
        if (__builtin_mul_overflow(a.m_value, b.m_value, &product))
            return std::nullopt;
        return NativeInt128(product, 0);
    }

    // Without the overflow test, for the long sums of the journal.
    friend constexpr NativeInt128 addKnownInRange(NativeInt128 a, NativeInt128 b) {
        Q_ASSERT(checkedAdd(a, b));
        return NativeInt128(a.m_value + b.m_value, 0);
    }

    constexpr std::optional<NativeInt128> negated() const {
        return checkedSubtract(NativeInt128(), *this);
    }
    constexpr bool isNegative() const { return m_value < 0; }

    constexpr NativeInt128 dividedRoundingHalfAway(qint64 divisor) const {
        // Through the magnitude, which for -2^127 is 2^127 unsigned.
        const Unsigned magnitude =
            m_value < 0 ? Unsigned(0) - Unsigned(m_value) : Unsigned(m_value);
        const Unsigned d = Unsigned(divisor);
        Unsigned quotient = magnitude / d;
        const Unsigned remainder = magnitude - quotient * d; // one division, not two
        if (remainder >= d - remainder)
            ++quotient;
        return NativeInt128(m_value < 0 ? Value(Unsigned(0) - quotient) : Value(quotient), 0);
    }

    constexpr std::optional<qint64> toInt64() const {
        if (m_value < std::numeric_limits<qint64>::min() ||
            m_value > std::numeric_limits<qint64>::max())
            return std::nullopt;
        return qint64(m_value);
    }

    constexpr std::pair<qint64, quint64> words() const {
        return {qint64(Unsigned(m_value) >> 64), quint64(Unsigned(m_value))};
    }

    constexpr bool operator==(const NativeInt128&) const = default;
    // Spelled out so that each is one comparison of the compiler's type.
    friend constexpr bool operator<(NativeInt128 a, NativeInt128 b) {
        return a.m_value < b.m_value;
    }
    friend constexpr bool operator>(NativeInt128 a, NativeInt128 b) {
        return a.m_value > b.m_value;
    }
    friend constexpr bool operator<=(NativeInt128 a, NativeInt128 b) {
        return a.m_value <= b.m_value;
    }
    friend constexpr bool operator>=(NativeInt128 a, NativeInt128 b) {
        return a.m_value >= b.m_value;
    }
    constexpr auto operator<=>(const NativeInt128& other) const {
        return m_value < other.m_value   ? std::strong_ordering::less
               : m_value > other.m_value ? std::strong_ordering::greater
                                         : std::strong_ordering::equal;
    }

    static constexpr NativeInt128 max() { return NativeInt128(Value(~Unsigned(0) >> 1), 0); }
    static constexpr NativeInt128 min() { return NativeInt128(-max().m_value - 1, 0); }

private:
    constexpr NativeInt128(Value value, int) : m_value(value) {}
    Value m_value = 0;
};
#endif

} // namespace Int128Detail

#if defined(VELLORAN_HAS_NATIVE_INT128) && !defined(VELLORAN_PORTABLE_INT128)
using CheckedInt128 = Int128Detail::NativeInt128;
#else
using CheckedInt128 = Int128Detail::PortableInt128;
#endif
