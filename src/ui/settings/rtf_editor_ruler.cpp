/*
 * Draws an inch scale over a slider whose steps are the ruler's indent positions. setOrigin moves
 * both the scale's zero and the slider, and setMarker adds a dotted highlight line. User moves of
 * the slider go out as positionChosen, while showPosition moves it silently.
 */
#include "ui/settings/rtf_editor_ruler.h"

#include "ui/common/twips.h"
#include "ui/settings/rtf_editor_rules.h"

#include <QPainter>
#include <QSlider>

namespace {

constexpr int ScaleHeight = 15; // pixels of the drawn scale above the slider

} // namespace

RtfEditorRuler::RtfEditorRuler(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("picRuler"));
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setObjectName(QStringLiteral("sldRuler"));
    m_slider->setToolTip(QStringLiteral("Ruler"));
    m_slider->setAccessibleName(m_slider->toolTip());
    // Eight steps, 0 to 7. With a page step of 1, a click on the groove moves one step.
    m_slider->setRange(0, rtfeditor::rulerPositions - 1);
    m_slider->setPageStep(1);
    m_slider->setTickPosition(QSlider::NoTicks);
    connect(m_slider, &QSlider::valueChanged, this, &RtfEditorRuler::positionChosen);
    // The fixed height is the scale plus the slider's preferred height, so layouts never stretch
    // the strip.
    setFixedHeight(ScaleHeight + m_slider->sizeHint().height());
}

int RtfEditorRuler::inchPixels() const {
    // 1440 twips make an inch, so this gives one inch in this widget's horizontal pixels.
    return Twips::of(this).toPixelsX(1440);
}

void RtfEditorRuler::setOrigin(int x) {
    m_origin = x;
    placeSlider();
    update();
}

void RtfEditorRuler::setMarker(std::optional<int> x) {
    // Equal values, including two empty markers, skip the repaint.
    if (m_marker == x)
        return;
    m_marker = x;
    update();
}

void RtfEditorRuler::showPosition(int position) {
    // The blocker stops valueChanged, so positionChosen is not emitted for a value the program
    // set.
    const QSignalBlocker quiet(m_slider);
    m_slider->setValue(position);
}

void RtfEditorRuler::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeSlider();
}

// The slider spans seven inches, so that each of its steps stands under
// the inch the indent reaches.
void RtfEditorRuler::placeSlider() {
    const int handle = m_slider->sizeHint().height();
    // The width is seven inches plus one handle, taking the handle as the slider's height. For
    // example, at 96 pixels an inch and a 20 pixel handle this gives 692. It is capped at the room
    // right of the origin and never goes below 0.
    const int width = qMin(7 * inchPixels() + handle, qMax(0, this->width() - m_origin));
    m_slider->setGeometry(qMax(0, m_origin - handle / 2), ScaleHeight, width,
                          m_slider->sizeHint().height());
}

void RtfEditorRuler::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(QRect(0, 0, width(), ScaleHeight), palette().color(QPalette::Base));
    painter.setPen(palette().color(QPalette::Text));
    QFont small = font();
    small.setPointSizeF(qMax(6.0, small.pointSizeF() - 2));
    painter.setFont(small);
    const int inch = inchPixels();
    // Ticks every eighth of an inch, longer at halves, numbers at inches.
    for (int eighth = 0;; ++eighth) {
        // This is integer arithmetic: at 96 pixels an inch, eighth 3 lands at origin plus 36.
        const int x = m_origin + eighth * inch / 8;
        if (x >= width())
            break;
        // Whole inches get a number, except zero, but no tick mark.
        if (eighth % 8 == 0) {
            if (eighth > 0)
                painter.drawText(QRect(x - 10, 0, 20, ScaleHeight - 4), Qt::AlignCenter,
                                 QString::number(eighth / 8));
            continue;
        }
        // Half inches get 5 pixel ticks and other eighths get 3 pixel ticks.
        const int length = eighth % 4 == 0 ? 5 : 3;
        painter.drawLine(x, ScaleHeight - length, x, ScaleHeight - 1);
    }
    painter.drawLine(0, ScaleHeight - 1, width(), ScaleHeight - 1);
    if (m_marker) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        painter.drawLine(*m_marker, 0, *m_marker, height());
    }
}
