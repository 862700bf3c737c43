/*
 * Turns a window's place into the fixed 32-character text stored under its caption and back, and
 * decides whether a stored place suits the current screen. FormatPlacementValue writes four
 * eight-character fields through formatField, and ParsePlacementValue reads them back through
 * readField. The off-screen test and CenteredPlacement work on the same twip values.
 */
#include "store/window_placement_value.h"

#include <cmath>

namespace {

constexpr int Margin = 700;

QString formatField(int value) {
    if (value >= 0)
        return QString::number(qMin(value, 99999999)).rightJustified(8, u'0');
    return u'-' + QString::number(qMin(-qint64(value), qint64(9999999))).rightJustified(7, u'0');
}

// Leading blanks, an optional minus sign, digits and an optional fraction;
// the next lower whole number; 0 when nothing reads.
int readField(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    const bool negative = i < text.size() && text[i] == u'-';
    if (negative)
        ++i;
    qint64 whole = 0;
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128) {
        // Capping at 2^40 keeps a long run of digits from overflowing; the result is clamped to
        // the int range at the end.
        whole = qMin<qint64>(whole * 10 + (text[i].unicode() - u'0'), 1LL << 40);
        ++i;
    }
    bool fraction = false;
    if (i < text.size() && text[i] == u'.') {
        for (++i; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
            fraction = fraction || text[i] != u'0';
    }
    qint64 value = negative ? -whole : whole;
    // A negative value with a non-zero fraction goes down to the next whole number: "-12.5" reads
    // as -13, while "12.5" reads as 12 and "-12.0" as -12.
    if (negative && fraction)
        --value;
    return int(qBound(qint64(-2147483647), value, qint64(2147483647)));
}

} // namespace

bool PlacementIsOffScreen(const WindowPlacementRect& p, int screenWidth, int screenHeight) {
    // The sums are taken in 64 bits so that a huge left plus width cannot overflow. On a screen
    // 12000 twips wide, any left above 12000 - 700 = 11300 counts as off screen.
    return qint64(p.left) + p.width < Margin || qint64(p.top) + p.height < Margin ||
           p.left > qint64(screenWidth) - Margin || p.top > qint64(screenHeight) - Margin;
}

bool PlacementCaptionUsable(const QString& caption) {
    return !caption.trimmed().isEmpty();
}

QString FormatPlacementValue(const WindowPlacementRect& p) {
    return formatField(p.left) + formatField(p.top) + formatField(p.width) + formatField(p.height);
}

std::optional<WindowPlacementRect> ParsePlacementValue(const QString& value) {
    if (value == NotPreviouslyLoaded)
        return std::nullopt;
    const QStringView text = QStringView(value).left(32);
    return WindowPlacementRect{readField(text.mid(0, 8)), readField(text.mid(8, 8)),
                               readField(text.mid(16, 8)), readField(text.right(8))};
}

WindowPlacementRect CenteredPlacement(int width, int height, int screenWidth, int screenHeight) {
    // Halves are whole numbers: a 5000 by 3000 window on a 12000 by 9000 screen gets a left of
    // 3500 and a top of 3000.
    return {screenWidth / 2 - width / 2, screenHeight / 2 - height / 2, width, height};
}
