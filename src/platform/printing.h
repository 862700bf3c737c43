#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <optional>

class QPainter;
class QWidget;

enum class PageOrientation { Portrait, Landscape };

// A printing fault as the user is told of it: a number and a description.
struct PrintError {
    int number = 0;
    QString description;

    // "482 - Printer error": the text of the "Error Printing" question.
    QString text() const { return QString::number(number) + QStringLiteral(" - ") + description; }
};

// The outcome of one printing step: empty on success.
using PrintStatus = std::optional<PrintError>;

// Font of the printed text.
struct PrintFont {
    QString name;
    double pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// Line printing onto the chosen printer. Lengths are in twips (1440 to the
// inch); positions are measured from the top-left corner of the printable
// area. A job begins with the first output and ends with endJob(); output
// after endJob() begins a new job on the same printer.
class TextPrinter {
public:
    virtual ~TextPrinter() = default;

    // Orientation of the pages; a change takes effect at the next page.
    virtual PageOrientation orientation() const = 0;
    virtual void setOrientation(PageOrientation orientation) = 0;

    // Font of the text printed from now on. A known fixed-pitch family
    // ("Courier New") stays fixed-pitch: where it is missing, the system's
    // fixed font of the same size and style stands in.
    virtual PrintStatus setFont(const PrintFont& font) = 0;
    virtual PrintFont font() const = 0;

    // Prints text at the current position without ending the line. CR LF,
    // CR or LF in the text start new lines; a line that would run past the
    // bottom of the page goes to the top of a new page.
    virtual PrintStatus print(const QString& text) = 0;
    // print(text), then starts the next line. printLine() prints an empty line.
    virtual PrintStatus printLine(const QString& text = {}) = 0;
    // Moves to character column n (1-based: n - 1 average character widths
    // of the current font right of the printable area's left edge), on the
    // next line when the current position is already past it, and prints.
    virtual PrintStatus printAtColumn(int column, const QString& text) = 0;
    // Moves to the start of the next line.
    virtual PrintStatus endLine() = 0;

    // Ends the page; the next output goes to the top of a new page.
    virtual PrintStatus newPage() = 0;
    // Ends the job. A last page that received nothing is not emitted; a job
    // without any output produces nothing.
    virtual PrintStatus endJob() = 0;
    // Abandons the job instead of ending it: a file being written is
    // removed, and a printer is asked to drop what it was given. Output
    // after it begins a new job.
    virtual void abortJob() = 0;

    // Current position.
    virtual QPointF position() const = 0;
    virtual void setPosition(QPointF twips) = 0;
    // Height of a line and average character width of the current font.
    virtual double lineHeight() const = 0;
    virtual double averageCharWidth() const = 0;

    // Paper, the printable area's offsets from the paper's edges, and its size.
    virtual QSizeF paperSize() const = 0;
    virtual QPointF printableOffset() const = 0;
    virtual QSizeF printableSize() const = 0;

    // For drawing directly (the rich-text header): opens the job and the
    // page when needed. Then painter() draws on the open page in device
    // pixels with the origin at the printable area's top-left corner,
    // resolution() pixels to the inch. The painter is valid until the next
    // newPage() or endJob(); it is null while no page is open.
    virtual PrintStatus openPage() = 0;
    virtual QPainter* painter() = 0;
    virtual int resolution() const = 0;

    // Converts twips to device pixels of this printer and back.
    double toDevice(double twips) const { return twips * resolution() / 1440.0; }
    double toTwips(double devicePixels) const { return devicePixels * 1440.0 / resolution(); }
};

// Choosing a printer.
class Printing {
public:
    virtual ~Printing() = default;

    // The print dialog over owner (printer or PDF file, orientation). The
    // printer set up as chosen, or null when the user cancelled.
    virtual std::unique_ptr<TextPrinter> choosePrinter(QWidget* owner) = 0;
};
