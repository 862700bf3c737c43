/*
 * Draws plain text on a QPrinter through a QPainter, keeping the position in twips and converting
 * to device pixels only at the moment of drawing. The painter and device page are begun lazily.
 * openPage starts the job on the first output, picking the output file and orientation. It starts
 * a new device page once newPage, or a line running past the bottom, has cleared m_pageOpen. print
 * splits text into lines, drawSegment expands tabs and draws each piece, and endLine moves down
 * one line. endJob and abortJob end the painter, so the next output starts a new job. Font metrics
 * are measured on the printer and cached until the font changes.
 */
#include "platform/painter_text_printer.h"

#include "platform/fonts.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPrinter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// Scales the page layout's inch rectangles to twips.
constexpr double kTwipsPerInch = 1440.0;
// The number reported with every printer failure, whatever its cause.
constexpr int kPrinterErrorNumber = 482;
// Tab stops of printed text, in character columns.
constexpr int kTabColumns = 8;

QPageLayout::Orientation toQt(PageOrientation orientation) {
    return orientation == PageOrientation::Landscape ? QPageLayout::Landscape
                                                     : QPageLayout::Portrait;
}

// Used when begin, newPage or end fails; when output goes to a file, its name is added so the
// message says which write failed.
PrintError printerError(const QPrinter& printer) {
    QString description = QStringLiteral("Printer error");
    if (!printer.outputFileName().isEmpty())
        description += QStringLiteral(" (cannot write \"%1\")").arg(printer.outputFileName());
    return {kPrinterErrorNumber, description};
}

} // namespace

// printer is dereferenced before it is moved into m_owned, so it must not be null.
PainterTextPrinter::PainterTextPrinter(std::unique_ptr<QPrinter> printer,
                                       OutputFileForJob outputFileForJob)
    : PainterTextPrinter(*printer) {
    m_owned = std::move(printer);
    m_outputFileForJob = std::move(outputFileForJob);
}

// The orientation is read from the printer so a choice already made on it is kept; a default font
// is set so metrics exist before any output.
PainterTextPrinter::PainterTextPrinter(QPrinter& printer) : m_printer(&printer) {
    m_orientation = m_printer->pageLayout().orientation() == QPageLayout::Landscape
                        ? PageOrientation::Landscape
                        : PageOrientation::Portrait;
    setFont(PrintFont{QStringLiteral("Courier New"), 10});
}

// Ending an active painter here finishes a job left open when the object is destroyed.
PainterTextPrinter::~PainterTextPrinter() {
    if (m_painter.isActive())
        m_painter.end();
}

// While a job runs, the printer is not touched here; openPage applies m_orientation before the
// next page begins.
void PainterTextPrinter::setOrientation(PageOrientation orientation) {
    m_orientation = orientation;
    if (!m_painter.isActive())
        m_printer->setPageOrientation(toQt(orientation));
}

// Clearing the cached metrics makes the next measurement use the new font; this never reports a
// failure.
PrintStatus PainterTextPrinter::setFont(const PrintFont& font) {
    m_font = font;
    m_qfont = FontByName(font.name, font.pointSize, font.bold, font.italic, font.underline);
    m_metrics.reset();
    if (m_painter.isActive())
        m_painter.setFont(m_qfont);
    return std::nullopt;
}

// Each separator ends the line before the next piece. For example, "a\r\nb" gives "a" and "b":
// draw a, endLine, draw b. A trailing "\n" leaves an empty last piece, so the line ends and
// nothing more is drawn; \r\n comes first in the pattern so it counts as one break.
PrintStatus PainterTextPrinter::print(const QString& text) {
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = text.split(lineBreak);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            endLine();
        if (PrintStatus status = drawSegment(lines[i]))
            return status;
    }
    return std::nullopt;
}

PrintStatus PainterTextPrinter::printLine(const QString& text) {
    if (PrintStatus status = print(text))
        return status;
    return endLine();
}

// Columns below 1 act as column 1. With an average width of 120 twips, column 11 gives x = 1200;
// the half-twip slack keeps a position already at the column on the same line.
PrintStatus PainterTextPrinter::printAtColumn(int column, const QString& text) {
    const double x = (std::max(column, 1) - 1) * averageCharWidth();
    // Like a tab to the column: past it already, the text goes to the next line.
    if (m_position.x() > x + 0.5)
        endLine();
    m_position.setX(x);
    return print(text);
}

// An empty line that would not fit below is counted as the first line of a new page, so the next
// line starts one line height from the top.
PrintStatus PainterTextPrinter::endLine() {
    breakLineIfBelowBottom();
    m_position = QPointF(0, m_position.y() + lineHeight());
    return std::nullopt;
}

// Only marks the page closed; repeated calls without output between them begin no blank device
// pages.
PrintStatus PainterTextPrinter::newPage() {
    m_pageOpen = false;
    m_position = QPointF(0, 0);
    return std::nullopt;
}

// A job whose painter never began produced nothing, and ending it succeeds.
PrintStatus PainterTextPrinter::endJob() {
    m_pageOpen = false;
    m_position = QPointF(0, 0);
    if (m_painter.isActive() && !m_painter.end())
        return printerError(*m_printer);
    return std::nullopt;
}

// With no active painter nothing was started, so only the position and page state are reset.
void PainterTextPrinter::abortJob() {
    m_pageOpen = false;
    m_position = QPointF(0, 0);
    if (!m_painter.isActive())
        return;
    // A print system that can withdraw a job does so here; what a file
    // already holds is removed below.
    m_printer->abort();
    m_painter.end();
    const QString file = m_printer->outputFileName();
    if (!file.isEmpty())
        QFile::remove(file);
}

// Metrics are taken with the printer as the device, so they are in its pixels.
const QFontMetricsF& PainterTextPrinter::metrics() const {
    // Measured once per font: every printed line asks for them.
    if (!m_metrics)
        m_metrics.emplace(m_qfont, m_printer);
    return *m_metrics;
}

// The metric values are device pixels, converted here to twips for the interface.
double PainterTextPrinter::lineHeight() const {
    return toTwips(metrics().lineSpacing());
}

double PainterTextPrinter::averageCharWidth() const {
    return toTwips(metrics().averageCharWidth());
}

double PainterTextPrinter::textWidth(const QString& text) const {
    return toTwips(metrics().horizontalAdvance(text));
}

// The layout's inch sizes are scaled to twips; 8.5 x 11 inch paper gives 12240 x 15840.
QSizeF PainterTextPrinter::paperSize() const {
    return m_printer->pageLayout().fullRect(QPageLayout::Inch).size() * kTwipsPerInch;
}

QPointF PainterTextPrinter::printableOffset() const {
    return m_printer->pageLayout().paintRect(QPageLayout::Inch).topLeft() * kTwipsPerInch;
}

QSizeF PainterTextPrinter::printableSize() const {
    return m_printer->pageLayout().paintRect(QPageLayout::Inch).size() * kTwipsPerInch;
}

int PainterTextPrinter::resolution() const {
    return m_printer->resolution();
}

// The output file and orientation must be set before begin, which opens the file or printer; the
// second branch begins a device page after a pending break.
PrintStatus PainterTextPrinter::openPage() {
    if (!m_painter.isActive()) {
        if (m_outputFileForJob) {
            const QString file = m_outputFileForJob();
            if (!file.isEmpty())
                m_printer->setOutputFileName(file);
        }
        m_printer->setPageOrientation(toQt(m_orientation));
        if (!m_painter.begin(m_printer))
            return printerError(*m_printer);
        m_painter.setFont(m_qfont);
        m_pageOpen = true;
    } else if (!m_pageOpen) {
        // The orientation is set only when it differs from the current layout.
        if (m_printer->pageLayout().orientation() != toQt(m_orientation))
            m_printer->setPageOrientation(toQt(m_orientation));
        if (!m_printer->newPage())
            return printerError(*m_printer);
        m_pageOpen = true;
    }
    return std::nullopt;
}

// Null until openPage has begun the current page, so direct drawing must call openPage first.
QPainter* PainterTextPrinter::painter() {
    return m_painter.isActive() && m_pageOpen ? &m_painter : nullptr;
}

// The y > 0 test keeps a line already at the top where it is, even when it is taller than the
// printable area, so it is not sent to a fresh page again each time.
void PainterTextPrinter::breakLineIfBelowBottom() {
    // A line that would not fit above the bottom goes to the top of a new
    // page; the page itself is begun only when something is drawn on it.
    if (m_position.y() > 0 && m_position.y() + lineHeight() > printableSize().height()) {
        m_pageOpen = false;
        m_position.setY(0);
    }
}

// An empty segment opens no page, so blank lines alone start no page. drawText takes a baseline,
// so the ascent is added; it is already in device pixels.
PrintStatus PainterTextPrinter::drawSegment(const QString& segment) {
    if (segment.isEmpty())
        return std::nullopt;
    breakLineIfBelowBottom();
    if (PrintStatus status = openPage())
        return status;
    const double ascent = metrics().ascent();
    const double tabWidth = kTabColumns * averageCharWidth();
    const QStringList pieces = segment.split(QLatin1Char('\t'));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0 && tabWidth > 0)
            m_position.setX((std::floor(m_position.x() / tabWidth + 1e-6) + 1) * tabWidth);
        const QString& piece = pieces[i];
        // An empty piece still took its tab above, so "a\t\tb" advances two stops.
        if (piece.isEmpty())
            continue;
        m_painter.drawText(QPointF(toDevice(m_position.x()), toDevice(m_position.y()) + ascent),
                           piece);
        m_position.setX(m_position.x() + textWidth(piece));
    }
    return std::nullopt;
}
