#pragma once

#include <QWidget>

class QLabel;

// A frame with its caption set into the top border line, the caption in
// blue bold, as the settings window groups its fields. Controls placed in
// it are positioned relative to the frame's top-left corner.
class CaptionFrame : public QWidget {
    Q_OBJECT
public:
    CaptionFrame(const QString& caption, const QRect& geometry, QWidget* parent);

    QLabel* caption() const { return m_caption; }

private:
    QLabel* m_caption = nullptr;
};
