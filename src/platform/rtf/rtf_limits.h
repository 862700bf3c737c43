#pragma once

#include <QtGlobal>

// Bounds that keep reading a hostile or broken file cheap: memory and time
// stay proportional to the input, and the document stays a size the
// program can lay out and print.
namespace rtf::limits {

// Deeper groups are read as part of the group at this depth.
inline constexpr int maxGroupDepth = 1000;
// Letters kept of a control word name; longer names are still consumed.
inline constexpr int maxControlWordLength = 32;
// Characters and paragraphs the document may receive; the rest is dropped.
inline constexpr qsizetype maxDocumentCharacters = 2'000'000;
inline constexpr int maxParagraphs = 100'000;
// List items: joining a list costs time in proportion to the list's length,
// so paragraphs past this many items keep their indents but no bullet.
inline constexpr int maxListItems = 2000;
// Entries of the font, colour and list tables, and tab stops of a paragraph.
inline constexpr int maxTableEntries = 4096;
inline constexpr int maxTabStops = 64;
// Pictures: encoded bytes of one picture, of all pictures, their number and
// the pixels one decoded picture may have.
inline constexpr qsizetype maxPictureBytes = 16 * 1024 * 1024;
inline constexpr qsizetype maxTotalPictureBytes = 64 * 1024 * 1024;
inline constexpr int maxPictures = 500;
inline constexpr qint64 maxPicturePixels = 25'000'000;
// Longest side of a picture; longer ones could not be written back as PNG.
inline constexpr int maxPictureSide = 16384;
// Tables: nesting levels kept (deeper cells read into the deepest table),
// columns of a table, rows of one table and cells of the whole document.
// Rows past a table's share continue in a new table; cells past the
// document's share are read as tab-separated paragraphs.
inline constexpr int maxTableDepth = 8;
inline constexpr int maxTableColumns = 63;
inline constexpr int maxRowsPerTable = 250;
inline constexpr int maxTableCells = 5000;
// Largest file the control loads.
inline constexpr qint64 maxFileBytes = 256 * 1024 * 1024;

} // namespace rtf::limits
