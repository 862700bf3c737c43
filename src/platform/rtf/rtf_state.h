#pragma once

#include <QList>

#include <cstdint>

// The formatting state that Rich Text Format groups save and restore.
namespace rtf {

enum class Underline : std::uint8_t { None, Single, Dotted, Dashed, DashDot, DashDotDot, Wave };
enum class VerticalPosition : std::uint8_t { Normal, Superscript, Subscript };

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
    int foreground = 0;
    int background = 0;

    bool operator==(const CharProps&) const = default;
};

enum class Alignment : std::uint8_t { Left, Center, Right, Justify };
enum class TabKind : std::uint8_t { Left, Center, Right, Decimal };

struct TabStop {
    int positionTwips = 0;
    TabKind kind = TabKind::Left;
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
    QList<TabStop> tabs;
    TabKind nextTabKind = TabKind::Left; // \tqr etc. apply to the following \tx
    int listOverride = 0;                // \lsN, 0 for none
    int listLevel = 0;                   // \ilvlN
    PnProps pn;
};

// What the text of a group is for.
enum class Destination : std::uint8_t {
    Body,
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
    ShapeInstructions,  // {\*\shpinst ...}: only its picture and text box are read
};

struct GroupState {
    Destination destination = Destination::Body;
    CharProps chars;
    ParaProps paragraph;
    int unicodeSkip = 1; // \ucN
};

} // namespace rtf
