#pragma once

#include "platform/printing.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <functional>
#include <memory>
#include <optional>

class QPrinter;

// TextPrinter drawing with a QPainter on a QPrinter (a printer or a PDF
// file). The page is only begun when something is printed on it, so a page
// break that nothing follows leaves no empty page.
class PainterTextPrinter : public TextPrinter {
public:
    // Gives the output file of each new job (empty: keep the printer's own).
    using OutputFileForJob = std::function<QString()>;

    explicit PainterTextPrinter(std::unique_ptr<QPrinter> printer,
                                OutputFileForJob outputFileForJob = {});
    // Prints on a printer owned elsewhere (a print preview's), which must
    // outlive this object.
    explicit PainterTextPrinter(QPrinter& printer);
    ~PainterTextPrinter() override;

    PageOrientation orientation() const override { return m_orientation; }
    void setOrientation(PageOrientation orientation) override;

    PrintStatus setFont(const PrintFont& font) override;
    PrintFont font() const override { return m_font; }

    PrintStatus print(const QString& text) override;
    PrintStatus printLine(const QString& text) override;
    PrintStatus printAtColumn(int column, const QString& text) override;
    PrintStatus endLine() override;

    PrintStatus newPage() override;
    PrintStatus endJob() override;
    void abortJob() override;

    QPointF position() const override { return m_position; }
    void setPosition(QPointF twips) override { m_position = twips; }
    double lineHeight() const override;
    double averageCharWidth() const override;

    QSizeF paperSize() const override;
    QPointF printableOffset() const override;
    QSizeF printableSize() const override;

    PrintStatus openPage() override;
    QPainter* painter() override;
    int resolution() const override;

private:
    PrintStatus drawSegment(const QString& segment);
    void breakLineIfBelowBottom();
    double textWidth(const QString& text) const;
    const QFontMetricsF& metrics() const;

    std::unique_ptr<QPrinter> m_owned;
    QPrinter* m_printer = nullptr;
    OutputFileForJob m_outputFileForJob;
    QPainter m_painter;
    PageOrientation m_orientation = PageOrientation::Portrait;
    PrintFont m_font;
    QFont m_qfont;
    mutable std::optional<QFontMetricsF> m_metrics; // of m_qfont on the printer
    QPointF m_position;                             // twips from the printable area's top-left
    bool m_pageOpen = false;                        // the current page has been begun on the device
};
