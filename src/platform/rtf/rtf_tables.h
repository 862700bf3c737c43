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

// One level of a list of the list table: how its items are numbered and
// the number of its first item (\levelstartat).
struct ListLevel {
    NumberStyle style = NumberStyle::Decimal;
    int start = 1;
};

struct Tables {
    int documentCodePage = 1252; // \ansicpgN
    int defaultFont = 0;         // \deffN
    std::map<int, FontEntry> fonts;
    QList<QColor> colors;                  // an invalid colour is "automatic"
    std::map<int, QList<ListLevel>> lists; // \listid -> its levels
    std::map<int, int> listOverrides;      // \ls -> \listid
    std::map<int, Style> styles;           // \s -> style
    // The latest row definition of each table nesting level.
    std::map<int, RowDefinition> rows;

    const FontEntry* font(int index) const;
    int codePageOfFont(int index) const;
    QColor color(int index) const; // invalid for 0, automatic or unknown
    // The list level of a paragraph's \ls and \ilvl; null when unknown.
    const ListLevel* listLevel(int listOverride, int level) const;
};

} // namespace rtf
