#pragma once

#include <QList>

#include <optional>

// Places a row of right-aligned texts (the journal's sums) so that each
// ends at its designed right edge while it fits. A text wider than its room
// pushes the texts to its left further left, and when they would cross
// `rowLeft` the row shifts right instead, as far as `rowRight`. `widths`
// and `designedRights` are in the same order, left to right; texts keep at
// least `gap` between them.
//
// Returns the right edge of each text, or nothing when the texts do not fit
// between rowLeft and rowRight at all.
std::optional<QList<int>> FitRightAlignedRow(const QList<int>& designedRights,
                                             const QList<int>& widths, int rowLeft, int rowRight,
                                             int gap);
