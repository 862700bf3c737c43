#pragma once

#include "store/line_reader.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

// The control character (code 6) that separates the lines of an invoice text.
inline constexpr QChar LineSeparator = QChar(6);

// Line breaks of the consumers: printing follows each break with five
// blanks (and puts five blanks before the first line); preview, e-mail and
// the clipboard use CR LF alone.
inline constexpr QStringView PrintLineBreak = u"\r\n     ";
inline constexpr QStringView PlainLineBreak = u"\r\n";

// Replaces every LineSeparator by `lineBreak`.
QString ReplaceLineSeparators(const QString& text, QStringView lineBreak);

// TrimBlanks (spaces only; a tab is content) comes from the store; this is
// the same as an owned text.
QString TrimmedBlanks(QStringView text);

// `text` followed by blanks up to `width` characters; a text that is already
// as long or longer is used whole (nothing is ever cut).
QString Pad(QStringView text, qsizetype width);
// Blanks followed by `text` up to `width` characters; never cuts.
QString Right(QStringView text, qsizetype width);

// The pieces between occurrences of `delimiter` (exact, case-sensitive), in
// order; adjacent delimiters give an empty piece; an empty text gives an
// empty list.
QStringList SplitWords(const QString& text, const QString& delimiter);

// Replaces occurrences of `find`, compared without regard to letter case,
// searching again from the start after each replacement until none is left.
// An empty `find`, or a replacement that itself contains `find`, is handled
// with one left-to-right pass, so the call always ends.
QString ReplaceAll(const QString& text, const QString& find, const QString& replacement);

// Breaks `text` at blanks into lines of at most width - 2 characters (a word
// longer than that stands alone on its line), each followed by a
// LineSeparator. Lines after the first never begin with a blank.
QString WrapText(const QString& text, qsizetype width);
