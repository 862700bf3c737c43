/*
 * Finds, in one pass over the tokens, which page headers and footers of the first section hold
 * something to show, and picks the one header and the one footer the reader brings into the
 * document. scanRegions counts group depth to know when a region's group is open, and it records
 * content only for the first group of each region. chosenHeader and chosenFooter then choose from
 * that scan. When \titlepg was seen they prefer the first-page regions. The scan stops at the
 * first \sect outside a region group.
 */
#include "platform/rtf/rtf_regions.h"

#include "platform/rtf/rtf_tokenizer.h"

#include <initializer_list>
#include <utility>

namespace rtf {

// Only the eight header and footer destination words map to regions. Every other word gives Body,
// which the scan reads as "no region starts here".
Region regionOf(Word word) {
    switch (word) {
    case Word::Header:
        return Region::Header;
    case Word::HeaderLeft:
        return Region::HeaderLeft;
    case Word::HeaderRight:
        return Region::HeaderRight;
    case Word::HeaderFirst:
        return Region::HeaderFirst;
    case Word::Footer:
        return Region::Footer;
    case Word::FooterLeft:
        return Region::FooterLeft;
    case Word::FooterRight:
        return Region::FooterRight;
    case Word::FooterFirst:
        return Region::FooterFirst;
    default:
        return Region::Body;
    }
}

RegionScan scanRegions(QByteArrayView input) {
    RegionScan scan;
    Tokenizer tokens(input);
    // One flag for each Region before None. A flag is set at the region's first group, so later
    // groups of the same region are not counted.
    std::array<bool, 9> seen{};
    int depth = 0;
    int regionDepth = 0;  // depth of the open region's group, 0 for none
    bool counted = false; // the open region's group is the first of its region
    Region region = Region::Body;
    // True only for the token right after a '{'. A region word starts a destination only as the
    // first control word of its group.
    bool groupStart = false;
    for (Token token = tokens.next(); token.kind != Token::Kind::End; token = tokens.next()) {
        switch (token.kind) {
        case Token::Kind::GroupOpen:
            ++depth;
            groupStart = true;
            continue;
        case Token::Kind::GroupClose:
            // The depth is compared before it is decremented, because regionDepth holds the depth
            // counted after the group's '{'. For example, "{\header ...}" opened at depth 2 sets
            // regionDepth to 2, and its '}' finds depth 2, clears the region, and then drops to 1.
            if (depth == regionDepth)
                regionDepth = 0;
            --depth;
            break;
        case Token::Kind::ControlWord: {
            const Word word = lookupWord(token.word);
            if (word == Word::Binary) {
                // \binN is followed by N raw bytes that must not be read as tokens. Without a
                // parameter, no bytes are skipped.
                tokens.takeBinary(token.hasParameter ? token.parameter : 0);
            } else if (word == Word::Section && regionDepth == 0) {
                // A \sect inside a region group does not end the scan. One outside any region
                // group ends the first section.
                return scan; // what follows belongs to later sections
            } else if (word == Word::TitlePage) {
                scan.titlePage = true;
            } else if (groupStart && regionDepth == 0 && regionOf(word) != Region::Body) {
                region = regionOf(word);
                regionDepth = depth;
                // std::exchange returns the old flag and sets the new one, so counted is true only
                // for the region's first group. A second {\header} group finds the flag already
                // set and is not counted.
                counted = !std::exchange(seen[std::size_t(region)], true);
            } else if (regionDepth != 0 && counted &&
                       (word == Word::Picture || word == Word::Unicode)) {
                scan.hasContent[std::size_t(region)] = true;
            }
            break;
        }
        case Token::Kind::Text:
            // Text made only of whitespace does not count, so a header group holding only blanks
            // is not chosen.
            if (regionDepth != 0 && counted && !token.word.trimmed().isEmpty())
                scan.hasContent[std::size_t(region)] = true;
            break;
        case Token::Kind::HexByte:
            // Any \'hh byte counts as content, whatever byte it is.
            if (regionDepth != 0 && counted)
                scan.hasContent[std::size_t(region)] = true;
            break;
        default:
            break;
        }
        // Every token except GroupOpen reaches this line, so groupStart lasts exactly one token.
        groupStart = false;
    }
    // The input ended without a \sect outside a region, so the whole document was the first
    // section.
    return scan;
}

namespace {

// Walks the given order and returns the first region whose first group had content, or None when
// none had. The order of the list sets the preference.
Region firstWithContent(const RegionScan& scan, std::initializer_list<Region> order) {
    for (const Region region : order) {
        if (scan.hasContent[std::size_t(region)])
            return region;
    }
    return Region::None;
}

} // namespace

// With \titlepg only \headerf is considered, so an empty first-page header yields None. Otherwise
// the all-pages header comes first, then the right-page header, then the left-page one.
Region chosenHeader(const RegionScan& scan) {
    if (scan.titlePage)
        return firstWithContent(scan, {Region::HeaderFirst});
    return firstWithContent(scan, {Region::Header, Region::HeaderRight, Region::HeaderLeft});
}

// Follows the same rules as chosenHeader, applied to the footer regions.
Region chosenFooter(const RegionScan& scan) {
    if (scan.titlePage)
        return firstWithContent(scan, {Region::FooterFirst});
    return firstWithContent(scan, {Region::Footer, Region::FooterRight, Region::FooterLeft});
}

} // namespace rtf
