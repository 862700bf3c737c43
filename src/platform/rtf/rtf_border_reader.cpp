/*
 * Routes each border word to a Border: naming words pick one or more lines, and describing words
 * change whatever line was named last. read() hands naming words to name(), which records the
 * owner and line in m_owner and m_line and resets the chosen borders to defaults. Describing words
 * then go through describe() into the Border those two fields point at. The selection lasts across
 * calls until another naming word or endDefinition(), so a describing word read while nothing is
 * named is taken but changes nothing.
 */
#include "platform/rtf/rtf_border_reader.h"

#include "platform/rtf/rtf_limits.h"

namespace rtf {

namespace {

// Casts a Line straight to a Side, so it is only called with Top, Bottom, Left or Right. Box,
// Horizontal and Vertical are always handled before it is reached.
Side sideOf(int line) {
    return static_cast<Side>(line);
}

// The describing words. They carry no side of their own and act on the line named last.
bool describesLine(Word word) {
    switch (word) {
    case Word::BorderSingle:
    case Word::BorderDouble:
    case Word::BorderDotted:
    case Word::BorderDashed:
    case Word::BorderNone:
    case Word::BorderWidth:
    case Word::BorderColor:
    case Word::BorderSpace:
        return true;
    default:
        return false;
    }
}

} // namespace

// Covers both the naming words handled in read()'s first switch and the describing words that
// follow them.
bool BorderReader::isBorderWord(Word word) {
    switch (word) {
    case Word::BorderTop:
    case Word::BorderBottom:
    case Word::BorderLeft:
    case Word::BorderRight:
    case Word::BorderBox:
    case Word::CellBorderTop:
    case Word::CellBorderBottom:
    case Word::CellBorderLeft:
    case Word::CellBorderRight:
    case Word::RowBorderTop:
    case Word::RowBorderBottom:
    case Word::RowBorderLeft:
    case Word::RowBorderRight:
    case Word::RowBorderHorizontal:
    case Word::RowBorderVertical:
        return true;
    default:
        return describesLine(word);
    }
}

bool BorderReader::read(Word word, int parameter, Borders& paragraph, CellDefinition& cell,
                        RowBorders& row) {
    // Every naming word selects and resets its line and reports the word as taken.
    const auto select = [&](Owner owner, Line line) {
        name(owner, line, paragraph, cell, row);
        return true;
    };
    switch (word) {
    case Word::BorderTop:
        return select(Owner::Paragraph, Line::Top);
    case Word::BorderBottom:
        return select(Owner::Paragraph, Line::Bottom);
    case Word::BorderLeft:
        return select(Owner::Paragraph, Line::Left);
    case Word::BorderRight:
        return select(Owner::Paragraph, Line::Right);
    case Word::BorderBox:
        return select(Owner::Paragraph, Line::Box);
    case Word::CellBorderTop:
        return select(Owner::Cell, Line::Top);
    case Word::CellBorderBottom:
        return select(Owner::Cell, Line::Bottom);
    case Word::CellBorderLeft:
        return select(Owner::Cell, Line::Left);
    case Word::CellBorderRight:
        return select(Owner::Cell, Line::Right);
    case Word::RowBorderTop:
        return select(Owner::Row, Line::Top);
    case Word::RowBorderBottom:
        return select(Owner::Row, Line::Bottom);
    case Word::RowBorderLeft:
        return select(Owner::Row, Line::Left);
    case Word::RowBorderRight:
        return select(Owner::Row, Line::Right);
    case Word::RowBorderHorizontal:
        return select(Owner::Row, Line::Horizontal);
    case Word::RowBorderVertical:
        return select(Owner::Row, Line::Vertical);
    default:
        break;
    }
    // Any word that is neither naming nor describing is left to other readers.
    if (!describesLine(word))
        return false;
    // With Owner::None the word still returns true, so it is swallowed instead of reaching another
    // reader.
    switch (m_owner) {
    case Owner::Paragraph:
        for (const Side side : richtext::lineSides) {
            // For \box the description goes to all four paragraph sides; otherwise only the named
            // side matches.
            if (m_line == Line::Box || side == sideOf(int(m_line)))
                describe(word, parameter, paragraph.at(side));
        }
        break;
    case Owner::Cell:
        describe(word, parameter, cell.borders.at(sideOf(int(m_line))));
        break;
    case Owner::Row:
        // Horizontal and Vertical are the single inner lines of the row, and the other lines are
        // its outer sides.
        describe(word, parameter,
                 m_line == Line::Horizontal ? row.horizontal
                 : m_line == Line::Vertical ? row.vertical
                                            : row.outer.at(sideOf(int(m_line))));
        break;
    case Owner::None:
        break;
    }
    return true;
}

// Naming a line starts it anew: the words after it describe all of it.
void BorderReader::name(Owner owner, Line line, Borders& paragraph, CellDefinition& cell,
                        RowBorders& row) {
    // Kept so that later describing words in read() know where to go.
    m_owner = owner;
    m_line = line;
    switch (owner) {
    case Owner::Paragraph:
        // Resetting here means \box followed by \brdrt clears the top line again, so the top takes
        // only what follows \brdrt.
        for (const Side side : richtext::lineSides) {
            if (line == Line::Box || side == sideOf(int(line)))
                paragraph.at(side) = Border{};
        }
        break;
    case Owner::Cell:
        cell.borders.at(sideOf(int(line))) = Border{};
        // Marks the side as given for this cell. For example, \clbrdrl (Line::Left, value 2) sets
        // bit 2, mask 0x04.
        cell.bordersGiven |= std::uint8_t(1u << int(line));
        break;
    case Owner::Row:
        (line == Line::Horizontal ? row.horizontal
         : line == Line::Vertical ? row.vertical
                                  : row.outer.at(sideOf(int(line)))) = Border{};
        break;
    case Owner::None:
        break;
    }
}

void BorderReader::describe(Word word, int parameter, Border& border) {
    switch (word) {
    case Word::BorderSingle:
        border.style = BorderStyle::Single;
        break;
    case Word::BorderDouble:
        border.style = BorderStyle::Double;
        break;
    case Word::BorderDotted:
        border.style = BorderStyle::Dotted;
        break;
    case Word::BorderDashed:
        border.style = BorderStyle::Dashed;
        break;
    case Word::BorderNone:
        border.style = BorderStyle::None;
        break;
    case Word::BorderWidth:
        // Width and space are held to 0..1440 twips, so \brdrw2000 stores 1440 and a negative
        // parameter stores 0.
        border.widthTwips = qBound(0, parameter, 1440);
        break;
    case Word::BorderColor:
        // A color index beyond limits::maxTableEntries is clamped to it.
        border.color = qBound(0, parameter, limits::maxTableEntries);
        break;
    // Only BorderSpace reaches this case, because read() passes describing words only.
    default:
        border.spaceTwips = qBound(0, parameter, 1440);
        break;
    }
}

} // namespace rtf
