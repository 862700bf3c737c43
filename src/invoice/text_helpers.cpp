/*
 * Text tools for the fixed-column page: padding and right-alignment that never cut, splitting,
 * case-insensitive replacement and word wrapping. They keep no state. BuildInvoiceText composes
 * the page with them, and consumers swap LineSeparator for their own line breaks.
 */
#include "invoice/text_helpers.h"

QString ReplaceLineSeparators(const QString& text, QStringView lineBreak) {
    QString out = text;
    out.replace(LineSeparator, lineBreak.toString());
    return out;
}

QString TrimmedBlanks(QStringView text) {
    return TrimBlanks(text).toString();
}

QString Pad(QStringView text, qsizetype width) {
    QString out = text.toString();
    if (out.size() < width)
        out.append(QString(width - out.size(), u' '));
    return out;
}

QString Right(QStringView text, qsizetype width) {
    if (text.size() >= width)
        return text.toString();
    QString out(width - text.size(), u' ');
    out += text;
    return out;
}

QStringList SplitWords(const QString& text, const QString& delimiter) {
    if (text.isEmpty())
        return {};
    if (delimiter.isEmpty())
        return {text};
    return text.split(delimiter, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

QString ReplaceAll(const QString& text, const QString& find, const QString& replacement) {
    if (find.isEmpty())
        return text;
    QString out = text;
    if (replacement.contains(find, Qt::CaseInsensitive)) {
        // Repeating would never end: one pass instead.
        out.replace(find, replacement, Qt::CaseInsensitive);
        return out;
    }
    qsizetype at = 0;
    // Searching again from the start catches occurrences that a replacement forms with its
    // neighbours. For example, removing "ab" from "aabb" leaves "ab", which is then removed too.
    while ((at = out.indexOf(find, 0, Qt::CaseInsensitive)) >= 0)
        out.replace(at, find.size(), replacement);
    return out;
}

QString WrapText(const QString& text, qsizetype width) {
    const QStringList words = SplitWords(text, QStringLiteral(" "));
    QString out;
    if (words.isEmpty())
        return QString(LineSeparator);
    QStringList lines;
    QString line = words.first();
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString& word = words[i];
        // The + 1 counts the joining blank. For the terms width of 85, a line holds at most 83
        // characters.
        if (line.size() + 1 + word.size() <= width - 2) {
            line += u' ';
            line += word;
        } else {
            lines.append(line);
            line = word;
        }
    }
    lines.append(line);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QStringView shown = lines[i];
        // Adjacent blanks split into empty words, and each adds a blank. When one begins a later
        // line, that leading blank is dropped here.
        while (i > 0 && shown.startsWith(u' '))
            shown = shown.sliced(1);
        out += shown;
        out += LineSeparator;
    }
    return out;
}
