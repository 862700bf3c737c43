#pragma once

#include <QWidget>

#include <optional>

class QSlider;

// The header editor's ruler strip: a ruler in inches starting where the
// text starts, a vertical marker line that follows the mouse pointer over
// the text, and the slider ("Ruler") whose positions 0 to 7 choose the
// paragraph indent.
class RtfEditorRuler : public QWidget {
    Q_OBJECT
public:
    explicit RtfEditorRuler(QWidget* parent = nullptr);

    // Where the ruler's zero stands, in this widget's x.
    void setOrigin(int x);
    // The marker line at x (this widget's x), or no marker.
    void setMarker(std::optional<int> x);
    std::optional<int> marker() const { return m_marker; }

    QSlider* slider() const { return m_slider; }
    // Shows a position without announcing it.
    void showPosition(int position);

Q_SIGNALS:
    // The user moved the slider to a position.
    void positionChosen(int position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int inchPixels() const;
    void placeSlider();

    QSlider* m_slider = nullptr;
    int m_origin = 0;
    std::optional<int> m_marker;
};
