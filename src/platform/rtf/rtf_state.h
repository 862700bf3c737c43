#pragma once

#include "platform/rtf/rich_text_paragraph_lines.h"

#include <QList>

#include <cstdint>

// The formatting state that Rich Text Format groups save and restore.
namespace rtf {

enum class Underline : std::uint8_t { None, Single, Dotted, Dashed, DashDot, DashDotDot, Wave };
enum class VerticalPosition : std::uint8_t { Normal, Superscript, Subscript };
enum class Capitals : std::uint8_t { None, All, Small };

// Character properties. Colours are indexes into the colour table, 0 being
// "automatic"; font -1 means the document's default font (\deff).
struct CharProps {
    int font = -1;
    int halfPoints = 24; // \fs, the format's default of 12 points
    bool bold = false;
    bool italic = false;
    bool strike = false;
    bool hidden = false; // \v: not shown, not read
    Underline underline = Underline::None;
    VerticalPosition vertical = VerticalPosition::Normal;
    Capitals capitals = Capitals::None; // \caps, \scaps
    int raiseHalfPoints = 0;            // \up (positive) and \dn (negative)
    int foreground = 0;
    int background = 0;

    bool operator==(const CharProps&) const = default;
};

// A line along one side of a paragraph or table cell (\brdrt, \clbrdrb ...).
using BorderStyle = richtext::LineStyle;

struct Border {
    BorderStyle style = BorderStyle::None;
    int widthTwips = 0;
    int color = 0;
    int spaceTwips = 0; // \brsp: distance to the text
    bool operator==(const Border&) const = default;
};

using Side = richtext::LineSide;

struct Borders {
    Border top, bottom, left, right;
    Border& at(Side side) {
        switch (side) {
        case Side::Top:
            return top;
        case Side::Bottom:
            return bottom;
        case Side::Left:
            return left;
        case Side::Right:
            break;
        }
        return right;
    }
    const Border& at(Side side) const { return const_cast<Borders*>(this)->at(side); }
    bool any() const {
        return top.style != BorderStyle::None || bottom.style != BorderStyle::None ||
               left.style != BorderStyle::None || right.style != BorderStyle::None;
    }
    bool operator==(const Borders&) const = default;
};

enum class Alignment : std::uint8_t { Left, Center, Right, Justify };
enum class TabKind : std::uint8_t { Left, Center, Right, Decimal };
// What fills the space before a tab stop (\tldot, \tlhyph, \tlul ...).
using TabLeader = richtext::TabLeader;

struct TabStop {
    int positionTwips = 0;
    TabKind kind = TabKind::Left;
    TabLeader leader = TabLeader::None;
    bool operator==(const TabStop&) const = default;
};

// Numbering style of a list paragraph, from \levelnfc or \pn.
enum class NumberStyle : std::uint8_t {
    None,
    Bullet,
    Decimal,
    UpperAlpha,
    LowerAlpha,
    UpperRoman,
    LowerRoman
};

// The old-style paragraph numbering of {\*\pn ...} (WordPad and early Word).
struct PnProps {
    bool bullet = false;                            // \pnlvlblt
    bool numbered = false;                          // \pnlvlbody or \pnlvlN
    NumberStyle numberStyle = NumberStyle::Decimal; // \pndec, \pnucltr, ...
    int start = 1;                                  // \pnstart

    NumberStyle style() const {
        return bullet ? NumberStyle::Bullet : numbered ? numberStyle : NumberStyle::None;
    }
};

struct ParaProps {
    Alignment alignment = Alignment::Left;
    int leftTwips = 0;
    int rightTwips = 0;
    int firstLineTwips = 0;
    int spaceBeforeTwips = 0;
    int spaceAfterTwips = 0;
    bool pageBreakBefore = false;
    QList<TabStop> tabs; // in order of position
    // The tabs are the paragraph style's; the first stop the paragraph
    // gives of its own replaces them.
    bool tabsFromStyle = false;
    TabKind nextTabKind = TabKind::Left; // \tqr etc. apply to the following \tx
    TabLeader nextTabLeader = TabLeader::None;
    Borders borders;      // \brdrt ... and \box
    int shading = 0;      // \cbpat: colour index of the paragraph's background
    int listOverride = 0; // \lsN, 0 for none
    int listLevel = 0;    // \ilvlN
    int tableLevel = 0;   // \intbl and \itapN: 0 outside tables, 1 in a table, 2 nested ...
    PnProps pn;
};

// What the text of a group is for.
enum class Destination : std::uint8_t {
    Body,
    Outside, // the body while a pass reads a page header or footer
    Skip,
    FontTable,
    ColorTable,
    Picture,
    ListTable,
    List,
    ListLevel,
    ListOverrideTable,
    ListOverride,
    ParagraphNumbering, // {\*\pn ...}
    ListText,           // {\listtext ...}, {\pntext ...}: a list item's label as text
    ShapeInstructions,  // {\*\shpinst ...}: only its picture and text box are read
    ShapePropertyName,  // {\sn ...} of a shape property
    StyleSheet,
    Style, // one entry of the style sheet
};

struct GroupState {
    Destination destination = Destination::Body;
    CharProps chars;
    ParaProps paragraph;
    int unicodeSkip = 1; // \ucN
};

} // namespace rtf
