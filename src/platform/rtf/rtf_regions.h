#pragma once

#include "platform/rtf/rtf_control_words.h"

#include <QByteArrayView>

#include <array>

// The parts of a page a Rich Text Format document fills: the body, and the
// page headers and footers (for all pages, left and right pages, the first
// page). The reader brings one header above the body and one footer below
// it, the ones a printed first page shows.
namespace rtf {

enum class Region {
    Body,
    Header,
    HeaderLeft,
    HeaderRight,
    HeaderFirst,
    Footer,
    FooterLeft,
    FooterRight,
    FooterFirst,
    None
};

// The region a destination word starts, or Body for any other word.
Region regionOf(Word word);

struct RegionScan {
    std::array<bool, 9> hasContent{}; // by Region, text or a picture in it
    bool titlePage = false;           // \titlepg: the first page has its own header
};

// One quick pass over the tokens noting which headers and footers hold
// something to show.
RegionScan scanRegions(QByteArrayView input);

// The header and footer to bring into the document, or None.
Region chosenHeader(const RegionScan& scan);
Region chosenFooter(const RegionScan& scan);

} // namespace rtf
