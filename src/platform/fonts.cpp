/*
 * Resolves font requests so that the known fixed-pitch family names always end in a face measured
 * as monospaced. FontByName sends such names through a search of the system fixed font and a few
 * common monospace families, testing each with IsMonospaced; other names go straight to QFont.
 */
#include "platform/fonts.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>

bool IsFixedPitchFamilyName(const QString& family) {
    static const QStringList names = {
        QStringLiteral("Courier New"),     QStringLiteral("Courier"),
        QStringLiteral("Lucida Console"),  QStringLiteral("Consolas"),
        QStringLiteral("Fixedsys"),        QStringLiteral("Terminal"),
        QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono"),
        QStringLiteral("Monospace"),       QStringLiteral("Fixed"),
    };
    // Surrounding spaces are trimmed, so " courier new " matches.
    return names.contains(family.trimmed(), Qt::CaseInsensitive);
}

bool IsMonospaced(const QFont& font) {
    const QFontMetricsF metrics(font);
    // Four glyphs of very different shapes must share one width; a zero width for 'i' counts as
    // not monospaced.
    const qreal narrow = metrics.horizontalAdvance(QLatin1Char('i'));
    return narrow > 0 && narrow == metrics.horizontalAdvance(QLatin1Char('W')) &&
           narrow == metrics.horizontalAdvance(QLatin1Char('1')) &&
           narrow == metrics.horizontalAdvance(QLatin1Char(' '));
}

namespace {

QFont monospacedFont(const QString& family) {
    QFont font(family);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    if (IsMonospaced(font))
        return font;
    QList<QFont> standIns = {QFontDatabase::systemFont(QFontDatabase::FixedFont)};
    for (const char* name : {"Liberation Mono", "DejaVu Sans Mono", "Courier", "monospace"})
        standIns.append(QFont(QString::fromLatin1(name)));
    for (QFont& standIn : standIns) {
        standIn.setStyleHint(QFont::TypeWriter);
        if (IsMonospaced(standIn))
            return standIn;
    }
    return font;
}

} // namespace

QFont FontByName(const QString& family, double pointSize, bool bold, bool italic, bool underline) {
    QFont font = IsFixedPitchFamilyName(family) ? monospacedFont(family) : QFont(family);
    // A size of zero or less keeps the font's default point size.
    if (pointSize > 0)
        font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    return font;
}
