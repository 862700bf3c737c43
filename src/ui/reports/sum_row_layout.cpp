#include "ui/reports/sum_row_layout.h"

#include <QtGlobal>

std::optional<QList<int>> FitRightAlignedRow(const QList<int>& designedRights,
                                             const QList<int>& widths, int rowLeft, int rowRight,
                                             int gap) {
    Q_ASSERT(designedRights.size() == widths.size());
    const qsizetype count = widths.size();
    QList<int> rights = designedRights;
    // From the right: each text ends where it was designed to, or before
    // the next one starts.
    for (qsizetype i = count - 1; i >= 0; --i) {
        const int limit = i + 1 < count ? rights[i + 1] - widths[i + 1] - gap : rowRight;
        rights[i] = qMin(rights[i], limit);
    }
    // From the left: none starts before the row or the text before it.
    for (qsizetype i = 0; i < count; ++i) {
        const int start = i > 0 ? rights[i - 1] + gap : rowLeft;
        rights[i] = qMax(rights[i], start + widths[i]);
    }
    if (count > 0 && rights.last() > rowRight)
        return std::nullopt;
    return rights;
}
