#pragma once

#include <QColor>
#include <QHash>
#include <QToolBar>

#include <optional>

class QAction;
class QComboBox;
class QToolButton;

// The header editor's toolbar: the buttons by their keys, the fore and back
// colour swatches, and the style, font and size boxes. It only shows states;
// the editor window connects the commands and sets the pressed states.
class RtfEditorToolbar : public QToolBar {
    Q_OBJECT
public:
    explicit RtfEditorToolbar(QWidget* parent = nullptr);

    // The button with the given key ("Bold", "Italic", "Underline",
    // "Strikeout", "FColor", "BColor", "Bullet", "Left", "Center", "Right").
    QAction* button(const QString& key) const { return m_buttons.value(key); }
    void setPressed(const QString& key, bool pressed);

    QToolButton* foreSwatch() const { return m_foreSwatch; }
    QToolButton* backSwatch() const { return m_backSwatch; }
    void showForeColor(const QColor& color);
    void showBackColor(const QColor& color);
    QColor foreColor() const { return m_foreColor; }
    QColor backColor() const { return m_backColor; }

    QComboBox* styleBox() const { return m_style; }
    QComboBox* fontBox() const { return m_font; }
    QComboBox* sizeBox() const { return m_size; }
    // Fills the font box with the screen fonts and the size box with its
    // sizes, and sets their texts to "Arial" and "8".
    void fillFontAndSizeBoxes();
    // Shows a font name and size; an empty box for what has no single value.
    void showFontAndSize(const std::optional<QString>& family, const std::optional<double>& size);
    // The style box's text in the style's own look.
    void showStyleLook();

private:
    QAction* addButton(const QString& key, const QString& toolTip, bool pressable);
    QToolButton* addSwatch(const char* name, const QString& toolTip, QAction* button);
    QComboBox* addBox(const char* name, bool editable, int widthChars);

    QHash<QString, QAction*> m_buttons;
    QToolButton* m_foreSwatch = nullptr;
    QToolButton* m_backSwatch = nullptr;
    QColor m_foreColor = Qt::black;
    QColor m_backColor = Qt::white;
    QComboBox* m_style = nullptr;
    QComboBox* m_font = nullptr;
    QComboBox* m_size = nullptr;
};
