#pragma once

#include "platform/rtf/rtf_state.h"

#include <QList>

// The definition of a table row as \trowd ... \cellx gives it: where each
// cell ends, its borders, shading and merging, and the row's placement.
namespace rtf {

enum class CellAlignment : std::uint8_t { Top, Center, Bottom };
enum class Merge : std::uint8_t { None, First, Continued };

struct CellDefinition {
    int rightTwips = 0; // \cellx, from the page margin
    Borders borders;
    int shading = 0; // \clcbpat
    CellAlignment alignment = CellAlignment::Top;
    Merge horizontal = Merge::None; // \clmgf, \clmrg
    Merge vertical = Merge::None;   // \clvmgf, \clvmrg
};

struct RowDefinition {
    int leftTwips = 0; // \trleft
    int gapTwips = 0;  // \trgaph: half the space between the texts of two cells
    Alignment alignment = Alignment::Left;
    QList<CellDefinition> cells;
};

} // namespace rtf
