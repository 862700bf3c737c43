#pragma once

#include "invoice/amount.h"

#include <QtGlobal>

__extension__ typedef __int128 ExactUnits;

// The sum of one stretch of amounts, exact at any length, with its lowest
// and highest partial sums. Stretches summed apart and then joined in order
// give the same AmountSum as adding every amount one after the other,
// including whether a partial sum ever left the Amount range.
class StretchSum {
public:
    void add(Amount value) {
        m_sum += value.units();
        m_lowest = qMin(m_lowest, m_sum);
        m_highest = qMax(m_highest, m_sum);
    }

    ExactUnits sum() const { return m_sum; }
    ExactUnits lowest() const { return m_lowest; }
    ExactUnits highest() const { return m_highest; }

private:
    // Partial sums relative to the stretch's start; the empty one is 0,
    // which never fails where the sum before the stretch did not.
    ExactUnits m_sum = 0;
    ExactUnits m_lowest = 0;
    ExactUnits m_highest = 0;
};

// Joins stretch sums in order into one AmountSum.
class JoinedSum {
public:
    void join(const StretchSum& stretch) {
        if (m_failed)
            return;
        const ExactUnits limit = Amount::MaxUnits;
        if (m_sum + stretch.lowest() < -limit || m_sum + stretch.highest() > limit)
            m_failed = true;
        else
            m_sum += stretch.sum();
    }

    AmountSum result() const {
        AmountSum sum;
        if (m_failed)
            sum.markFailed();
        else
            sum.add(*Amount::fromUnits(qint64(m_sum)));
        return sum;
    }

private:
    ExactUnits m_sum = 0;
    bool m_failed = false;
};
