#pragma once

#include "invoice/amount.h"
#include "invoice/checked_int128.h"

#include <QtGlobal>

#include <algorithm>

using ExactUnits = CheckedInt128;

// a + b for sums of 64-bit amounts: fewer than 2^63 of them never leave
// the 128-bit range, so the sums need no overflow test (debug builds still
// assert it).
inline ExactUnits ExactPlus(ExactUnits a, ExactUnits b) {
    return addKnownInRange(a, b);
}

// The sum of one stretch of amounts, exact at any length, with its lowest
// and highest partial sums. Stretches summed apart and then joined in order
// give the same AmountSum as adding every amount one after the other,
// including whether a partial sum ever left the Amount range.
class StretchSum {
public:
    void add(Amount value) {
        m_sum = ExactPlus(m_sum, ExactUnits(value.units()));
        m_lowest = std::min(m_lowest, m_sum);
        m_highest = std::max(m_highest, m_sum);
    }

    ExactUnits sum() const { return m_sum; }
    ExactUnits lowest() const { return m_lowest; }
    ExactUnits highest() const { return m_highest; }

private:
    // Partial sums relative to the stretch's start; the empty one is 0,
    // which never fails where the sum before the stretch did not.
    ExactUnits m_sum;
    ExactUnits m_lowest;
    ExactUnits m_highest;
};

// Joins stretch sums in order into one AmountSum.
class JoinedSum {
public:
    void join(const StretchSum& stretch) {
        if (m_failed)
            return;
        const ExactUnits highest(Amount::MaxUnits);
        const ExactUnits lowest(-Amount::MaxUnits);
        if (ExactPlus(m_sum, stretch.lowest()) < lowest ||
            ExactPlus(m_sum, stretch.highest()) > highest)
            m_failed = true;
        else
            m_sum = ExactPlus(m_sum, stretch.sum());
    }

    AmountSum result() const {
        AmountSum sum;
        if (m_failed)
            sum.markFailed();
        else
            sum.add(*Amount::fromUnits(*m_sum.toInt64()));
        return sum;
    }

private:
    ExactUnits m_sum;
    bool m_failed = false;
};
