/*
 * Reads printed PDF files back by running the poppler-utils programs pdftotext and pdfinfo and
 * parsing their standard output. Each function starts a fresh process through run(), so no state
 * is kept between calls, and a failed run becomes that function's own empty result.
 */
#include "doubles/pdf_reader.h"

#include <QProcess>
#include <QRegularExpression>

namespace {

// Gives an empty string whenever the process cannot start, outlasts 30 seconds or exits non-zero,
// so callers handle only one failure case.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30'000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

namespace PdfReader {

QString text(const QString& pdfPath) {
    return run(QStringLiteral("pdftotext"),
               {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
}

QStringList pages(const QString& pdfPath) {
    // A failed read gives an empty string, which splits into one empty piece; the check below
    // drops it, so the list comes out empty.
    QStringList result = text(pdfPath).split(QLatin1Char('\f'));
    // pdftotext ends the last page with a form feed too.
    if (!result.isEmpty() && result.last().trimmed().isEmpty())
        result.removeLast();
    return result;
}

int pageCount(const QString& pdfPath) {
    static const QRegularExpression pagesLine(QStringLiteral("^Pages:\\s+(\\d+)"),
                                              QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match =
        pagesLine.match(run(QStringLiteral("pdfinfo"), {pdfPath}));
    // -1 marks a failed run or a missing Pages line, which a real count never is.
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QSizeF pageSize(const QString& pdfPath) {
    static const QRegularExpression sizeLine(
        QStringLiteral("^Page size:\\s+([\\d.]+) x ([\\d.]+) pts"),
        QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = sizeLine.match(run(QStringLiteral("pdfinfo"), {pdfPath}));
    return match.hasMatch() ? QSizeF(match.captured(1).toDouble(), match.captured(2).toDouble())
                            : QSizeF();
}

QList<Word> words(const QString& pdfPath) {
    static const QRegularExpression element(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
                       "xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    const QString html =
        run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")});
    QList<Word> result;
    // Starts before the first page: each <page tag increments it, so words on the first page get
    // 0.
    int page = -1;
    for (auto it = element.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        QString text = match.captured(5);
        // &amp; is decoded last so an escaped entity stays literal: "&amp;lt;" becomes "&lt;", not
        // "<".
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        result.append({text, page, match.captured(1).toDouble(), match.captured(2).toDouble(),
                       match.captured(3).toDouble(), match.captured(4).toDouble()});
    }
    return result;
}

} // namespace PdfReader
