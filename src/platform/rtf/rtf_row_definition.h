#pragma once

#include "platform/rtf/rtf_state.h"

#include <QList>

#include <cstdint>

// The definition of a table row as \trowd ... \cellx gives it: where each
// cell ends, its borders, shading and merging, and the row's placement.
namespace rtf {

enum class CellAlignment : std::uint8_t { Top, Center, Bottom };
enum class Merge : std::uint8_t { None, First, Continued };

struct CellDefinition {
    int rightTwips = 0; // \cellx, from the page margin
    Borders borders;
    std::uint8_t bordersGiven = 0; // a bit (1 << Side) for each side \clbrdr names
    int shading = 0;               // \clcbpat
    CellAlignment alignment = CellAlignment::Top;
    Merge horizontal = Merge::None; // \clmgf, \clmrg
    Merge vertical = Merge::None;   // \clvmgf, \clvmrg
};

// The lines a row draws where its cells give none of their own: \trbrdrt
// and \trbrdrb along the table's top and bottom, \trbrdrl and \trbrdrr along
// its sides, \trbrdrh between rows and \trbrdrv between cells.
struct RowBorders {
    Borders outer;
    Border horizontal;
    Border vertical;
};

struct RowDefinition {
    int leftTwips = 0; // \trleft
    int gapTwips = 0;  // \trgaph: half the space between the texts of two cells
    Alignment alignment = Alignment::Left;
    RowBorders borders;
    QList<CellDefinition> cells;
};

} // namespace rtf
