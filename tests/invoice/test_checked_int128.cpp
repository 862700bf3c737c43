// The checked 128-bit integer: both representations (the two 64-bit halves
// that every compiler builds, and the compiler's own type where there is
// one) at the edges of the range, and the halves against the compiler's
// type over every pair of edge values.
#include "invoice/checked_int128.h"

#include <QTest>

#include <limits>
#include <type_traits>
#include <vector>

namespace {

using Portable = Int128Detail::PortableInt128;

// VELLORAN_PORTABLE_INT128 chooses the halves whatever the compiler offers.
#if defined(VELLORAN_PORTABLE_INT128) || !defined(VELLORAN_HAS_NATIVE_INT128)
static_assert(std::is_same_v<CheckedInt128, Portable>);
#else
// Without the portable switch and with a compiler type available, CheckedInt128 must be that type,
// so a build that resolves the alias to the other representation stops at compile time.
static_assert(std::is_same_v<CheckedInt128, Int128Detail::NativeInt128>);
#endif

// The signed 64-bit limits. One step past either of them, 2^63 or −2^63−1, still fits in 128 bits
// but no longer fits toInt64, and several cases below test exactly that.
constexpr qint64 Max64 = std::numeric_limits<qint64>::max();
constexpr qint64 Min64 = std::numeric_limits<qint64>::min();

// Unwraps a checked sum and stops the whole run with qFatal on overflow, so a fixture that
// overflows by mistake cannot become a wrong expected value. The tests construct T only from
// qint64, so wider values are built this way.
template <typename T> T sum(T a, T b) {
    const auto result = checkedAdd(a, b);
    if (!result)
        qFatal("unexpected overflow in a test value");
    return *result;
}
template <typename T> T product(T a, T b) {
    const auto result = checkedMultiply(a, b);
    if (!result)
        qFatal("unexpected overflow in a test value");
    return *result;
}
// Doubles 1 exponent times through sum: pow2(3) goes 1, 2, 4, 8. An exponent of 0 or less gives 1,
// and 127 would overflow on the last doubling and abort, so 126 is the highest power used.
template <typename T> T pow2(int exponent) {
    T value(1);
    for (int i = 0; i < exponent; ++i)
        value = sum(value, value);
    return value;
}

// Values at every edge the arithmetic has: zero and one, the 64-bit limits
// and their neighbours, powers of two where a half carries into the other,
// and the 128-bit limits and their neighbours.
template <typename T> std::vector<T> edgeValues() {
    // qint64(0xFFFFFFFF) is 2^32−1, with the low 32 bits all set. The list has 39 entries and some
    // coincide, such as Max64 and 2^63−1 from the loop; every pair is compared anyway, so
    // duplicates do no harm.
    std::vector<T> values{T(0),
                          T(1),
                          T(-1),
                          T(2),
                          T(-2),
                          T(Max64),
                          T(Min64),
                          T(Max64 - 1),
                          T(Min64 + 1),
                          T(qint64(0xFFFFFFFF)),
                          T(-qint64(0xFFFFFFFF))};
    // For each exponent this adds 2^e, −2^e, 2^e−1 and −2^e+1. With e = 64 that is high word 1
    // over low 0, next to 2^64−1 with high 0 and every low bit set. Negating 2^e cannot fail for e
    // ≤ 126.
    for (int exponent : {32, 63, 64, 65, 96, 126}) {
        values.push_back(pow2<T>(exponent));
        values.push_back(*pow2<T>(exponent).negated());
        values.push_back(sum(pow2<T>(exponent), T(-1)));
        values.push_back(sum(*pow2<T>(exponent).negated(), T(1)));
    }
    values.push_back(T::max());
    values.push_back(T::min());
    values.push_back(sum(T::max(), T(-1)));
    values.push_back(sum(T::min(), T(1)));
    return values;
}

template <typename T> void checkAddition() {
    QVERIFY(!checkedAdd(T::max(), T(1)));
    QVERIFY(!checkedAdd(T(1), T::max()));
    QVERIFY(!checkedAdd(T::min(), T(-1)));
    QVERIFY(!checkedAdd(T::max(), T::max()));
    QVERIFY(!checkedAdd(T::min(), T::min()));
    // (2^127−1) + (−2^127) = −1: operands of opposite sign never overflow, even at the limits.
    QCOMPARE(checkedAdd(T::max(), T::min()), T(-1));
    QCOMPARE(checkedAdd(T(Max64), T(1))->toInt64(), std::nullopt);
    QCOMPARE(checkedAdd(T(Max64), T(1)), pow2<T>(63));
    // −2^63 − 2^63 = −2^64: the borrow reaches the high word, giving high −1 and low 0.
    QCOMPARE(checkedAdd(T(Min64), T(Min64)), *pow2<T>(64).negated());
    QCOMPARE(checkedAdd(T(5), T(-5)), T(0));
    QCOMPARE(checkedAdd(T(-5), T(3)), T(-2));
    // addKnownInRange returns the value without an optional, so it is only given sums known to
    // fit: (2^63−1) + (2^63−1) = 2^64−2.
    QCOMPARE(addKnownInRange(T(Max64), T(Max64)), sum(pow2<T>(64), T(-2)));
    QCOMPARE(addKnownInRange(T::min(), T::max()), T(-1));
    QCOMPARE(addKnownInRange(T(Min64), T(-1)), sum(T(Min64), T(-1)));

    QVERIFY(!checkedSubtract(T::min(), T(1)));
    // 0 − min is 2^127, one past max.
    QVERIFY(!checkedSubtract(T(0), T::min()));
    QVERIFY(!checkedSubtract(T::max(), T(-1)));
    QCOMPARE(checkedSubtract(T(-1), T::min()), T::max());
    QCOMPARE(checkedSubtract(T::min(), T::min()), T(0));
    QCOMPARE(checkedSubtract(T(3), T(5)), T(-2));

    // Only min has no negation, because 2^127 is one past max; −max is min+1.
    QVERIFY(!T::min().negated());
    QCOMPARE(T::max().negated(), sum(T::min(), T(1)));
    QCOMPARE(T(0).negated(), T(0));
    QVERIFY(!T(0).isNegative());
    QVERIFY(T::min().isNegative());
}

template <typename T> void checkMultiplication() {
    QCOMPARE(checkedMultiply(T(Min64), T(Min64)), pow2<T>(126));
    // (2^63−1)^2 = 2^126 − 2^64 + 1.
    QCOMPARE(checkedMultiply(T(Max64), T(Max64)),
             sum(sum(pow2<T>(126), *pow2<T>(64).negated()), T(1)));
    // 2^126 × 2 = 2^127 overflows, yet −2^126 × 2 and 2^126 × −2 reach −2^127 = min: a negative
    // product reaches one step further than a positive one.
    QVERIFY(!checkedMultiply(pow2<T>(126), T(2)));
    QCOMPARE(checkedMultiply(*pow2<T>(126).negated(), T(2)), T::min());
    QCOMPARE(checkedMultiply(pow2<T>(126), T(-2)), T::min());
    QVERIFY(!checkedMultiply(T::min(), T(-1)));
    QCOMPARE(checkedMultiply(T::min(), T(1)), T::min());
    QCOMPARE(checkedMultiply(T::max(), T(-1)), sum(T::min(), T(1)));
    QVERIFY(!checkedMultiply(pow2<T>(64), pow2<T>(63)));
    QCOMPARE(checkedMultiply(pow2<T>(64), *pow2<T>(63).negated()), T::min());
    // 2^64 × 2^64 = 2^128: both low words are zero, so the overflow comes wholly from the product
    // of the high words.
    QVERIFY(!checkedMultiply(pow2<T>(64), pow2<T>(64)));
    QVERIFY(!checkedMultiply(pow2<T>(65), pow2<T>(65)));
    QVERIFY(!checkedMultiply(T::max(), T::max()));
    QCOMPARE(checkedMultiply(T::max(), T(0)), T(0));
    QCOMPARE(checkedMultiply(T(0), T::min()), T(0));
    QCOMPARE(checkedMultiply(T(-3), T(7)), T(-21));
    QCOMPARE(checkedMultiply(T(-3), T(-7)), T(21));
}

template <typename T> void checkDivisionAndNarrowing() {
    struct Case {
        qint64 value;
        qint64 divisor;
        qint64 quotient;
    };
    // dividedRoundingHalfAway returns T, which toInt64 then narrows. Ties round away from zero:
    // 15/10 gives 2 and −15/10 gives −2. The last two cases sit either side of a half: 2^62 is
    // just over half of 2^63−1 and gives 1, while 2^62−1 gives 0.
    for (const Case& c :
         {Case{15, 10, 2}, Case{-15, 10, -2}, Case{14, 10, 1}, Case{-14, 10, -1}, Case{25, 10, 3},
          Case{-25, 10, -3}, Case{4, 10, 0}, Case{-4, 10, 0}, Case{5, 10, 1}, Case{-5, 10, -1},
          Case{Max64, 1, Max64}, Case{Min64, 1, Min64}, Case{Max64, Max64, 1},
          Case{Min64, Max64, -1}, Case{Max64 / 2 + 1, Max64, 1}, Case{Max64 / 2, Max64, 0}}) {
        QCOMPARE(T(c.value).dividedRoundingHalfAway(c.divisor).toInt64(), c.quotient);
    }
    // A 128-bit product divided back to 64 bits.
    const T big = product(T(Max64), T(100'000'000));
    // Max64 × 10^8 needs more than 64 bits, so dividing it back checks a 128-bit dividend whose
    // quotient returns exactly to Max64, for either sign.
    QCOMPARE(big.dividedRoundingHalfAway(100'000'000).toInt64(), Max64);
    QCOMPARE(big.negated()->dividedRoundingHalfAway(100'000'000).toInt64(), -Max64);
    QCOMPARE(T::min().dividedRoundingHalfAway(1), T::min());
    QCOMPARE(T::max().dividedRoundingHalfAway(1), T::max());
    // 2^127 = (2^63 - 1)(2^64 + 2) + 2
    QCOMPARE(T::min().dividedRoundingHalfAway(Max64), *sum(pow2<T>(64), T(2)).negated());

    QCOMPARE(T(Min64).toInt64(), Min64);
    QCOMPARE(T(Max64).toInt64(), Max64);
    QCOMPARE(sum(T(Max64), T(1)).toInt64(), std::nullopt);
    QCOMPARE(sum(T(Min64), T(-1)).toInt64(), std::nullopt);
    QCOMPARE(pow2<T>(64).toInt64(), std::nullopt);
    QCOMPARE(T::min().toInt64(), std::nullopt);
}

template <typename T> void checkOrder() {
    // The list is strictly ascending and crosses the word boundary at ±2^64, so every pair must
    // order the same way as its indices, equality included.
    const std::vector<T> ascending{
        T::min(), *pow2<T>(64).negated(), T(Min64), T(-1), T(0), T(1), T(Max64), pow2<T>(64),
        T::max()};
    for (std::size_t i = 0; i < ascending.size(); ++i)
        for (std::size_t j = 0; j < ascending.size(); ++j)
            QCOMPARE(ascending[i] <=> ascending[j], i <=> j);
}

template <typename T> void checkWords() {
    // words() gives (high, low) in two's complement, with a signed high word and an unsigned low
    // word. −1 and Min64 sign-extend to a high word of −1, and max is Max64 over all ones.
    QCOMPARE(T(0).words(), (std::pair<qint64, quint64>{0, 0}));
    QCOMPARE(T(-1).words(), (std::pair<qint64, quint64>{-1, ~quint64(0)}));
    QCOMPARE(T(Min64).words(), (std::pair<qint64, quint64>{-1, quint64(1) << 63}));
    QCOMPARE(pow2<T>(64).words(), (std::pair<qint64, quint64>{1, 0}));
    QCOMPARE(T::max().words(), (std::pair<qint64, quint64>{Max64, ~quint64(0)}));
    QCOMPARE(T::min().words(), (std::pair<qint64, quint64>{Min64, 0}));
}

} // namespace

class TestCheckedInt128 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void addition() {
        checkAddition<Portable>();
#ifdef VELLORAN_HAS_NATIVE_INT128
        checkAddition<Int128Detail::NativeInt128>();
#endif
    }
    void multiplication() {
        checkMultiplication<Portable>();
#ifdef VELLORAN_HAS_NATIVE_INT128
        checkMultiplication<Int128Detail::NativeInt128>();
#endif
    }
    void divisionAndNarrowing() {
        checkDivisionAndNarrowing<Portable>();
#ifdef VELLORAN_HAS_NATIVE_INT128
        checkDivisionAndNarrowing<Int128Detail::NativeInt128>();
#endif
    }
    void order() {
        checkOrder<Portable>();
#ifdef VELLORAN_HAS_NATIVE_INT128
        checkOrder<Int128Detail::NativeInt128>();
#endif
    }
    void words() {
        checkWords<Portable>();
#ifdef VELLORAN_HAS_NATIVE_INT128
        checkWords<Int128Detail::NativeInt128>();
#endif
    }

    // The halves give what the compiler's type gives, overflow included,
    // for every pair of edge values.
    void halvesAgreeWithTheCompilersType() {
#ifdef VELLORAN_HAS_NATIVE_INT128
        using Native = Int128Detail::NativeInt128;
        // Each list is built through its own type's arithmetic, so the sizes are compared before
        // index i is taken to mean the same number in both.
        const std::vector<Portable> portable = edgeValues<Portable>();
        const std::vector<Native> native = edgeValues<Native>();
        QCOMPARE(portable.size(), native.size());
        // Two results agree when both overflowed, or when both succeeded with identical words.
        const auto same = [](const std::optional<Portable>& p, const std::optional<Native>& n) {
            return p.has_value() == n.has_value() && (!p || p->words() == n->words());
        };
        for (std::size_t i = 0; i < portable.size(); ++i) {
            QCOMPARE(portable[i].words(), native[i].words());
            QVERIFY(same(portable[i].negated(), native[i].negated()));
            QCOMPARE(portable[i].toInt64(), native[i].toInt64());
            for (const qint64 divisor : {qint64(1), qint64(3), qint64(100'000'000), Max64})
                QCOMPARE(portable[i].dividedRoundingHalfAway(divisor).words(),
                         native[i].dividedRoundingHalfAway(divisor).words());
            for (std::size_t j = 0; j < portable.size(); ++j) {
                // The indices go into every failure message because one slot covers all 39 × 39
                // pairs.
                const QByteArray pair =
                    QByteArray::number(qulonglong(i)) + ", " + QByteArray::number(qulonglong(j));
                QVERIFY2(
                    same(checkedAdd(portable[i], portable[j]), checkedAdd(native[i], native[j])),
                    pair.constData());
                QVERIFY2(same(checkedSubtract(portable[i], portable[j]),
                              checkedSubtract(native[i], native[j])),
                         pair.constData());
                QVERIFY2(same(checkedMultiply(portable[i], portable[j]),
                              checkedMultiply(native[i], native[j])),
                         pair.constData());
                QVERIFY2((portable[i] <=> portable[j]) == (native[i] <=> native[j]),
                         pair.constData());
            }
        }
#else
        // QSKIP reports the slot as skipped, not passed, when there is no compiler type to compare
        // against.
        QSKIP("this compiler has no 128-bit type of its own");
#endif
    }
};

QTEST_GUILESS_MAIN(TestCheckedInt128)
#include "test_checked_int128.moc"
