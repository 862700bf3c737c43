/*
 * Builds, once, the table that CaseFoldOrder::Ranks returns. Each Windows-1252 byte is decoded,
 * case-folded to a single UTF-16 unit, and the sorted distinct folded units are numbered from 1.
 * Bytes that fold alike share a rank, and rank order follows the order of the folded code units.
 */
#include "ui/lists/case_fold_order.h"

#include "store/windows1252.h"

#include <QString>

#include <algorithm>

namespace {

std::array<quint8, 256> MakeRanks() {
    std::array<char16_t, 256> folded{};
    for (int byte = 0; byte < 256; ++byte) {
        const QString text = QString(QChar(Windows1252::toUnicode(uchar(byte)))).toCaseFolded();
        Q_ASSERT(text.size() == 1);
        // An empty fold, which the assertion rules out in debug builds, would map to 0 and sort
        // before every other unit.
        folded[size_t(byte)] = text.isEmpty() ? char16_t(0) : text.front().unicode();
    }
    std::array<char16_t, 256> distinct = folded;
    std::sort(distinct.begin(), distinct.end());
    const auto last = std::unique(distinct.begin(), distinct.end());
    // Upper and lower case letters share a rank, so fewer than 255 remain.
    Q_ASSERT(last - distinct.begin() < 256);
    std::array<quint8, 256> ranks{};
    for (size_t byte = 0; byte < 256; ++byte)
        ranks[byte] =
            quint8(1 + (std::lower_bound(distinct.begin(), last, folded[byte]) - distinct.begin()));
    return ranks;
}

} // namespace

namespace CaseFoldOrder {

const std::array<quint8, 256>& Ranks() {
    // A function-local static is built on the first call only, and C++ makes that initialisation
    // happen once even when first calls overlap.
    static const std::array<quint8, 256> ranks = MakeRanks();
    return ranks;
}

} // namespace CaseFoldOrder
