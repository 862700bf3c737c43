#include "ui/settings/settings_caption_frame.h"

#include "ui/common/theme_colours.h"

#include <QFrame>
#include <QLabel>

CaptionFrame::CaptionFrame(const QString& caption, const QRect& geometry, QWidget* parent)
    : QWidget(parent) {
    setGeometry(geometry);

    // The border runs through the middle of the caption's first line.
    auto* border = new QFrame(this);
    border->setFrameShape(QFrame::Box);
    border->setFrameShadow(QFrame::Sunken);

    m_caption = new QLabel(caption, this);
    QFont bold = font();
    bold.setBold(true);
    m_caption->setFont(bold);
    UseDesignTextColour(*m_caption, QColor(0, 0, 255));
    m_caption->setAutoFillBackground(true); // hides the border line behind the text
    m_caption->adjustSize();
    m_caption->move(6, 0);

    const int lineY = m_caption->height() / 2;
    border->setGeometry(0, lineY, width(), height() - lineY);
    border->lower();
}
