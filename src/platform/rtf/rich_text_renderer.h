#pragma once

#include <QRect>

#include <memory>

class QPaintDevice;
class QPainter;
class QTextDocument;

// Draws a document onto a page piece by piece, the way a word processor
// prints a range: the document is laid out once at the drawing rectangle's
// width with the device's own fonts and resolution, then each call draws the
// whole lines that fit below one another from a given position and says
// where the next call must go on.
class RichTextRenderer {
public:
    RichTextRenderer();
    ~RichTextRenderer();

    // pageTwips is the page's printable area and drawTwips the rectangle to
    // draw into, both in twips relative to the printable area's top-left
    // corner. Returns the position of the first character not drawn, or the
    // document's length when everything from `from` on was drawn. At least
    // one line is drawn per call, so a caller that repeats until the end
    // always finishes, even when a line is taller than the rectangle.
    int render(const QTextDocument& document, QPainter& painter, const QRect& pageTwips,
               const QRect& drawTwips, int from);

    // How tall the whole document is when render() draws it from its
    // beginning into a rectangle as wide as drawTwips on that device: twips
    // from the top of its first line to the bottom of its last line that
    // shows something (text, a picture, a table), as if the rectangle had no
    // bottom.
    double height(const QTextDocument& document, QPaintDevice& device, const QRect& drawTwips);

    // Drops the layout kept between calls.
    void release();

private:
    void prepare(const QTextDocument& document, QPaintDevice* device, double width);

    std::unique_ptr<QTextDocument> m_layout;
    const QTextDocument* m_source = nullptr;
    int m_revision = -1;
    QPaintDevice* m_device = nullptr;
    double m_width = 0;
};
