/*
 * Lookups into the document's font, colour and list tables. They fall back, or give null or
 * invalid, rather than fail on numbers the tables do not hold.
 */
#include "platform/rtf/rtf_tables.h"

namespace rtf {

const FontEntry* Tables::font(int index) const {
    // A negative index (the -1 of CharProps) means \deff, and an unknown number also falls back to
    // the default. Null comes back only when the default font is missing as well.
    auto found = fonts.find(index < 0 ? defaultFont : index);
    if (found == fonts.end()) // an unknown font number means the default font
        found = fonts.find(defaultFont);
    return found == fonts.end() ? nullptr : &found->second;
}

int Tables::codePageOfFont(int index) const {
    const FontEntry* entry = font(index);
    return entry && entry->codePage != 0 ? entry->codePage : documentCodePage;
}

QColor Tables::color(int index) const {
    // Index 0 is automatic, so it and any index outside the table give an invalid colour.
    if (index <= 0 || index >= colors.size())
        return {};
    return colors.at(index);
}

const ListLevel* Tables::listLevel(int listOverride, int level) const {
    auto override = listOverrides.find(listOverride);
    if (override == listOverrides.end())
        return nullptr;
    auto list = lists.find(override->second);
    if (list == lists.end() || list->second.isEmpty())
        return nullptr;
    const QList<ListLevel>& levels = list->second;
    // The level is clamped into the list's levels. For example, \ilvl5 on a list with three levels
    // uses level 2.
    return &levels.at(qBound(0, level, int(levels.size()) - 1));
}

} // namespace rtf
