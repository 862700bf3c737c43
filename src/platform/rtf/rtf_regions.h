#pragma once

#include "platform/rtf/rtf_control_words.h"

#include <QByteArrayView>

#include <array>

// The parts of a page a Rich Text Format document fills: the body, and the
// page headers and footers (for all pages, left and right pages, the first
// page). The reader brings one header above the body and one footer below
// it, the ones a printed first page shows: those of the first section.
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

// What the first section (up to the first \sect) holds.
struct RegionScan {
    // By Region: the first group of the region holds text or a picture.
    std::array<bool, 9> hasContent{};
    bool titlePage = false; // \titlepg: the first page has its own header and footer
};

// One quick pass over the tokens noting which headers and footers hold
// something to show.
RegionScan scanRegions(QByteArrayView input);

// The header and footer to bring into the document, or None. With \titlepg
// the first page shows its own ones (\headerf, \footerf) or none at all,
// never the ones for the following pages.
Region chosenHeader(const RegionScan& scan);
Region chosenFooter(const RegionScan& scan);

// Which group a reading pass takes as its content: for a header or footer
// pass the first group of its region, when it comes before the first \sect.
class RegionPass {
public:
    explicit RegionPass(Region region) : m_region(region) {}

    Region region() const { return m_region; }
    bool readsBody() const { return m_region == Region::Body; }
    // A group of the region starts; true when the pass reads it.
    bool takes(Region region) {
        if (region != m_region || m_taken)
            return false;
        m_taken = true;
        return true;
    }
    // The first section ended: the groups after it are other sections'.
    void sectionEnded() { m_taken = true; }

private:
    Region m_region;
    bool m_taken = false;
};

} // namespace rtf
