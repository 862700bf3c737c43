#pragma once

#include "platform/rtf/rtf_control_words.h"
#include "platform/rtf/rtf_row_definition.h"
#include "platform/rtf/rtf_state.h"

#include <cstdint>

// The border words. \brdrt, \box, \clbrdrb, \trbrdrh and the like name a
// line of a paragraph, of the table cell being defined or of the table row;
// the words after them (\brdrs, \brdrw, \brdrcf ...) describe that line.
namespace rtf {

class BorderReader {
public:
    static bool isBorderWord(Word word);

    // Reads a border word into the paragraph's borders, the cell being
    // defined or the row's borders; false for any other word.
    bool read(Word word, int parameter, Borders& paragraph, CellDefinition& cell, RowBorders& row);
    // The definition of a row or cell ended: its lines are no longer named.
    void endDefinition() { m_owner = Owner::None; }

private:
    enum class Owner : std::uint8_t { None, Paragraph, Cell, Row };
    // The sides a line word names; Box is all four sides of a paragraph,
    // Horizontal and Vertical the lines between a row's cells.
    enum class Line : std::uint8_t { Top, Bottom, Left, Right, Box, Horizontal, Vertical };

    void name(Owner owner, Line line, Borders& paragraph, CellDefinition& cell, RowBorders& row);
    static void describe(Word word, int parameter, Border& border);

    Owner m_owner = Owner::None;
    Line m_line = Line::Top;
};

} // namespace rtf
