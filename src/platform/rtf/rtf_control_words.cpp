/*
 * Maps control-word names to the Word values the reader switches on. The names live in a constant
 * table, copied on the first lookup into a hash map kept for the life of the program. Many names
 * share one Word: the reader treats them alike and cannot tell them apart afterwards. Any name not
 * in the table is reported as Word::Unknown, and the reader decides what an unknown word means.
 */
#include "platform/rtf/rtf_control_words.h"

#include <string_view>
#include <unordered_map>

namespace rtf {

namespace {

// One name and the Word it stands for.
struct Entry {
    // Points at a string literal with static storage, so the map built from it can use these views
    // as keys without copying.
    std::string_view name;
    Word word;
};

// Order matters only for a repeated name, where emplace keeps the first entry and drops the later
// one. Aliases map to the same Word: "ulw", "uldb" and "ulth" all read as Underline, "nestcell"
// and "nestrow" as Cell and Row, and "highlight" and "chcbpat" as Background. SkippedDestination
// groups are dropped with everything in them, while the content of TransparentDestination groups
// is read as ordinary text.
constexpr Entry entries[] = {
    {"rtf", Word::Rtf},
    {"ansi", Word::Ansi},
    {"mac", Word::Mac},
    {"pc", Word::Pc},
    {"pca", Word::Pca},
    {"ansicpg", Word::AnsiCodePage},
    {"deff", Word::DefaultFont},
    {"uc", Word::UnicodeSkip},
    {"u", Word::Unicode},
    {"bin", Word::Binary},

    {"fonttbl", Word::FontTable},
    {"colortbl", Word::ColorTable},
    {"pict", Word::Picture},
    {"listtable", Word::ListTable},
    {"list", Word::List},
    {"listlevel", Word::ListLevel},
    {"listoverridetable", Word::ListOverrideTable},
    {"listoverride", Word::ListOverride},
    {"pn", Word::ParagraphNumbering},
    // A shape's picture ({\sp{\sn pib}{\sv {\pict ...}}}) and text box are
    // read; its result is the same picture again for older readers.
    {"shpinst", Word::ShapeInstructions},
    {"shptxt", Word::ShapeText},
    {"shprslt", Word::SkippedDestination},

    // Groups whose content is not document text, even for readers that do
    // not know them: tables we do not use, headers and footers, notes, the
    // text a list or field shows for older readers, alternatives of pictures.
    {"stylesheet", Word::SkippedDestination},
    {"info", Word::SkippedDestination},
    {"header", Word::SkippedDestination},
    {"headerl", Word::SkippedDestination},
    {"headerr", Word::SkippedDestination},
    {"headerf", Word::SkippedDestination},
    {"footer", Word::SkippedDestination},
    {"footerl", Word::SkippedDestination},
    {"footerr", Word::SkippedDestination},
    {"footerf", Word::SkippedDestination},
    {"footnote", Word::SkippedDestination},
    {"annotation", Word::SkippedDestination},
    {"pntext", Word::SkippedDestination},
    {"listtext", Word::SkippedDestination},
    {"pntxta", Word::SkippedDestination},
    {"pntxtb", Word::SkippedDestination},
    {"nonshppict", Word::SkippedDestination},
    {"fldinst", Word::SkippedDestination},
    {"xe", Word::SkippedDestination},
    {"tc", Word::SkippedDestination},
    {"txe", Word::SkippedDestination},
    {"rxe", Word::SkippedDestination},
    {"filetbl", Word::SkippedDestination},
    {"revtbl", Word::SkippedDestination},
    {"rsidtbl", Word::SkippedDestination},
    {"leveltext", Word::SkippedDestination},
    {"levelnumbers", Word::SkippedDestination},
    {"listname", Word::SkippedDestination},
    {"lfolevel", Word::SkippedDestination},
    {"objdata", Word::SkippedDestination},
    {"objclass", Word::SkippedDestination},
    {"objname", Word::SkippedDestination},
    {"template", Word::SkippedDestination},
    {"bkmkstart", Word::SkippedDestination},
    {"bkmkend", Word::SkippedDestination},
    {"atnid", Word::SkippedDestination},
    {"atnauthor", Word::SkippedDestination},
    {"ftnsep", Word::SkippedDestination},
    {"ftnsepc", Word::SkippedDestination},
    {"aftnsep", Word::SkippedDestination},
    {"aftnsepc", Word::SkippedDestination},
    {"pgdsctbl", Word::SkippedDestination},
    {"themedata", Word::SkippedDestination},
    {"colorschememapping", Word::SkippedDestination},
    {"latentstyles", Word::SkippedDestination},
    {"datastore", Word::SkippedDestination},
    {"generator", Word::SkippedDestination},
    {"userprops", Word::SkippedDestination},
    {"docvar", Word::SkippedDestination},
    {"falt", Word::SkippedDestination},
    {"panose", Word::SkippedDestination},
    {"ud", Word::SkippedDestination},

    // Groups whose content is read as if the group were not there.
    {"shppict", Word::TransparentDestination},
    {"shp", Word::TransparentDestination},
    {"field", Word::TransparentDestination},
    {"fldrslt", Word::TransparentDestination},
    {"object", Word::TransparentDestination},
    {"result", Word::TransparentDestination},
    {"upr", Word::TransparentDestination},

    {"f", Word::Font},
    {"fcharset", Word::FontCharset},
    {"cpg", Word::CodePage},
    {"red", Word::Red},
    {"green", Word::Green},
    {"blue", Word::Blue},

    {"plain", Word::Plain},
    {"b", Word::Bold},
    {"i", Word::Italic},
    {"ul", Word::Underline},
    {"ulw", Word::Underline},
    {"uldb", Word::Underline},
    {"ulth", Word::Underline},
    {"ulnone", Word::UnderlineNone},
    {"uld", Word::UnderlineDotted},
    {"ulthd", Word::UnderlineDotted},
    {"uldash", Word::UnderlineDashed},
    {"ulthdash", Word::UnderlineDashed},
    {"ulldash", Word::UnderlineDashed},
    {"ulthldash", Word::UnderlineDashed},
    {"uldashd", Word::UnderlineDashDot},
    {"ulthdashd", Word::UnderlineDashDot},
    {"uldashdd", Word::UnderlineDashDotDot},
    {"ulthdashdd", Word::UnderlineDashDotDot},
    {"ulwave", Word::UnderlineWave},
    {"ulhwave", Word::UnderlineWave},
    {"ululdbwave", Word::UnderlineWave},
    {"strike", Word::Strike},
    {"striked", Word::StrikeDouble},
    {"fs", Word::FontSize},
    {"cf", Word::Foreground},
    {"cb", Word::Background},
    {"highlight", Word::Background},
    {"chcbpat", Word::Background},
    {"super", Word::Superscript},
    {"sub", Word::Subscript},
    {"nosupersub", Word::NoSuperSub},
    {"v", Word::Hidden},
    {"webhidden", Word::Hidden},

    {"pard", Word::ParagraphDefault},
    {"ql", Word::AlignLeft},
    {"qc", Word::AlignCenter},
    {"qr", Word::AlignRight},
    {"qj", Word::AlignJustify},
    {"qd", Word::AlignJustify},
    {"li", Word::LeftIndent},
    {"lin", Word::LeftIndent},
    {"ri", Word::RightIndent},
    {"rin", Word::RightIndent},
    {"fi", Word::FirstIndent},
    {"sb", Word::SpaceBefore},
    {"sa", Word::SpaceAfter},
    {"tx", Word::TabPosition},
    {"tqr", Word::TabRight},
    {"tqc", Word::TabCenter},
    {"tqdec", Word::TabDecimal},
    {"tb", Word::TabBar},
    {"pagebb", Word::PageBreakBefore},
    {"ls", Word::ListOverrideNumber},
    {"ilvl", Word::ListLevelNumber},

    {"pnlvlblt", Word::PnBullet},
    {"pnlvlbody", Word::PnBody},
    {"pnlvlcont", Word::PnContinue},
    {"pnlvl", Word::PnLevel},
    {"pndec", Word::PnDecimal},
    {"pnucltr", Word::PnUpperAlpha},
    {"pnlcltr", Word::PnLowerAlpha},
    {"pnucrm", Word::PnUpperRoman},
    {"pnlcrm", Word::PnLowerRoman},

    {"listid", Word::ListId},
    {"levelnfc", Word::LevelNumberFormat},
    {"levelnfcn", Word::LevelNumberFormat},

    {"pngblip", Word::PngBlip},
    {"jpegblip", Word::JpegBlip},
    {"dibitmap", Word::DibBitmap},
    {"wbitmap", Word::DeviceBitmap},
    {"wmetafile", Word::WindowsMetafile},
    {"emfblip", Word::EnhancedMetafile},
    {"macpict", Word::OtherPictureKind},
    {"pmmetafile", Word::OtherPictureKind},
    {"picw", Word::PictureWidth},
    {"pich", Word::PictureHeight},
    {"picwgoal", Word::PictureGoalWidth},
    {"pichgoal", Word::PictureGoalHeight},
    {"picscalex", Word::PictureScaleX},
    {"picscaley", Word::PictureScaleY},
    {"wbmbitspixel", Word::BitmapBitsPerPixel},
    {"wbmwidthbytes", Word::BitmapWidthBytes},

    {"par", Word::Paragraph},
    {"line", Word::Line},
    {"page", Word::Page},
    {"sect", Word::Section},
    {"tab", Word::Tab},
    {"cell", Word::Cell},
    {"nestcell", Word::Cell},
    {"row", Word::Row},
    {"nestrow", Word::Row},
    {"emdash", Word::EmDash},
    {"endash", Word::EnDash},
    {"bullet", Word::Bullet},
    {"lquote", Word::LeftQuote},
    {"rquote", Word::RightQuote},
    {"ldblquote", Word::LeftDoubleQuote},
    {"rdblquote", Word::RightDoubleQuote},
    {"emspace", Word::EmSpace},
    {"enspace", Word::EnSpace},
    {"qmspace", Word::QuarterEmSpace},
    {"zwj", Word::ZeroWidthJoiner},
    {"zwnj", Word::ZeroWidthNonJoiner},
    {"ltrmark", Word::LeftToRightMark},
    {"rtlmark", Word::RightToLeftMark},
};

} // namespace

// An exact, case-sensitive match on the bytes of the name. "B" is not "b" and finds nothing.
Word lookupWord(QByteArrayView name) {
    // Built once, on the first call; C++ runs this initialiser only once even when threads call at
    // the same time.
    static const std::unordered_map<std::string_view, Word> table = [] {
        std::unordered_map<std::string_view, Word> map;
        // Copies every Entry from the constant table into the map.
        for (const Entry& entry : entries)
            map.emplace(entry.name, entry.word);
        return map;
    }();
    // Wraps name's bytes without copying them; the view only has to last for the find.
    const auto found = table.find(std::string_view(name.data(), size_t(name.size())));
    // Unknown tells the caller the name is not in the table; it is not an error.
    return found == table.end() ? Word::Unknown : found->second;
}

} // namespace rtf
