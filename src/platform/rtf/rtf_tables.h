#pragma once

#include "platform/rtf/rtf_row_definition.h"
#include "platform/rtf/rtf_state.h"

#include <QColor>
#include <QList>
#include <QString>

#include <map>

// The header tables of a Rich Text Format document as the reader found them.
namespace rtf {

struct FontEntry {
    QString name;
    int codePage = 0; // 0: the document's code page
};

// A paragraph style of the style sheet (\sN): the paragraph and character
// formatting a paragraph takes from it.
struct Style {
    ParaProps paragraph;
    CharProps chars;
};

struct Tables {
    int documentCodePage = 1252; // \ansicpgN
    int defaultFont = 0;         // \deffN
    std::map<int, FontEntry> fonts;
    QList<QColor> colors;                    // an invalid colour is "automatic"
    std::map<int, QList<NumberStyle>> lists; // \listid -> style of each level
    std::map<int, int> listOverrides;        // \ls -> \listid
    std::map<int, Style> styles;             // \s -> style
    // The latest row definition of each table nesting level.
    std::map<int, RowDefinition> rows;

    const FontEntry* font(int index) const;
    int codePageOfFont(int index) const;
    QColor color(int index) const; // invalid for 0, automatic or unknown
    // The numbering of a paragraph's \ls and \ilvl; None when unknown.
    NumberStyle listStyle(int listOverride, int level) const;
};

} // namespace rtf
