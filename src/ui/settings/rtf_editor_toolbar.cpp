/*
 * Builds the editor's toolbar: buttons stored in m_buttons by key, two colour swatches that
 * trigger their colour buttons, and the style, font and size boxes. The swatches remember the
 * colours they show. The style box's own font mirrors the chosen style through showStyleLook. The
 * font and size lists stay empty until fillFontAndSizeBoxes, and showFontAndSize blanks both boxes
 * unless both values are known.
 */
#include "ui/settings/rtf_editor_toolbar.h"

#include "ui/settings/rtf_editor_icons.h"
#include "ui/settings/rtf_editor_rules.h"

#include <QAction>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QToolButton>

RtfEditorToolbar::RtfEditorToolbar(QWidget* parent) : QToolBar(parent) {
    setObjectName(QStringLiteral("Toolbar1"));
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(16, 16));
    addButton(QStringLiteral("Bold"), QStringLiteral("Bold"), true);
    addButton(QStringLiteral("Italic"), QStringLiteral("Italic"), true);
    addButton(QStringLiteral("Underline"), QStringLiteral("Underline"), true);
    addButton(QStringLiteral("Strikeout"), QStringLiteral("Strikeout"), true);
    addSeparator();
    QAction* fore = addButton(QStringLiteral("FColor"), QStringLiteral("Fore Color"), false);
    // Each swatch sits right after its colour button, and a click on it triggers that button's
    // action.
    m_foreSwatch = addSwatch("picForeColor", QStringLiteral("Fore Color"), fore);
    QAction* back = addButton(QStringLiteral("BColor"), QStringLiteral("Back Color"), false);
    m_backSwatch = addSwatch("picBackColor", QStringLiteral("Back Color"), back);
    addSeparator();
    addButton(QStringLiteral("Bullet"), QStringLiteral("Bullets"), true);
    addSeparator();
    addButton(QStringLiteral("Left"), QStringLiteral("Left Align"), true);
    addButton(QStringLiteral("Center"), QStringLiteral("Center Align"), true);
    addButton(QStringLiteral("Right"), QStringLiteral("Right Align"), true);
    addSeparator();

    // The style box is not editable. It lists the styles in textStyles order and starts on the
    // first.
    m_style = addBox("cmbStyle", false, 9);
    m_style->setToolTip(QStringLiteral("Style"));
    m_style->setAccessibleName(m_style->toolTip());
    for (const rtfeditor::TextStyle& style : rtfeditor::textStyles())
        m_style->addItem(style.name);
    m_style->setCurrentIndex(0);
    m_font = addBox("cmbFont", true, 18);
    m_font->setToolTip(QStringLiteral("Font"));
    m_font->setAccessibleName(m_font->toolTip());
    m_size = addBox("cmbSize", true, 3);
    m_size->setToolTip(QStringLiteral("Size"));
    m_size->setAccessibleName(m_size->toolTip());
    // The swatches are painted from the colours the members already hold, before anything else
    // sets them.
    showForeColor(m_foreColor);
    showBackColor(m_backColor);
    showStyleLook();
}

QAction* RtfEditorToolbar::addButton(const QString& key, const QString& toolTip, bool pressable) {
    // The key serves as the action's text, its object name and its m_buttons key, which button and
    // setPressed look up.
    QAction* action = addAction(rtfeditor::buttonIcon(key), key);
    action->setObjectName(key);
    action->setToolTip(toolTip);
    // The button shows only its picture; its tool tip names it.
    widgetForAction(action)->setAccessibleName(toolTip);
    // Pressed states are the program's to set: a click runs the command,
    // which then shows the state the text has.
    action->setCheckable(pressable);
    m_buttons.insert(key, action);
    return action;
}

QToolButton* RtfEditorToolbar::addSwatch(const char* name, const QString& toolTip,
                                         QAction* button) {
    auto* swatch = new QToolButton(this);
    swatch->setObjectName(QString::fromLatin1(name));
    swatch->setToolTip(toolTip);
    swatch->setAccessibleName(toolTip);
    swatch->setAutoRaise(true);
    // A 10 by 16 icon makes a narrow swatch beside the 16 by 16 button icons.
    swatch->setIconSize(QSize(10, 16));
    // With no focus policy, a click on a swatch leaves keyboard focus where it was.
    swatch->setFocusPolicy(Qt::NoFocus);
    connect(swatch, &QToolButton::clicked, button, &QAction::trigger);
    addWidget(swatch);
    return swatch;
}

QComboBox* RtfEditorToolbar::addBox(const char* name, bool editable, int widthChars) {
    auto* box = new QComboBox(this);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(editable);
    box->setMaxVisibleItems(16);
    if (editable) {
        // With NoInsert, typed text never joins the list, and drops into the edit field are
        // refused.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->lineEdit()->setAcceptDrops(false);
    }
    // The width comes from a count of characters, so it scales with the font.
    box->setMinimumContentsLength(widthChars);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    addWidget(box);
    return box;
}

void RtfEditorToolbar::setPressed(const QString& key, bool pressed) {
    if (QAction* action = button(key))
        action->setChecked(pressed);
}

void RtfEditorToolbar::showForeColor(const QColor& color) {
    m_foreColor = color;
    m_foreSwatch->setIcon(rtfeditor::swatchIcon(color));
}

void RtfEditorToolbar::showBackColor(const QColor& color) {
    m_backColor = color;
    m_backSwatch->setIcon(rtfeditor::swatchIcon(color));
}

void RtfEditorToolbar::fillFontAndSizeBoxes() {
    QStringList families = QFontDatabase::families();
    // Empty family names are dropped, and the rest are sorted without regard to case.
    families.removeAll(QString());
    families.sort(Qt::CaseInsensitive);
    m_font->addItems(families);
    for (int size : rtfeditor::sizeChoices())
        m_size->addItem(QString::number(size));
    // An editable box shows this text even when Arial is not in the list.
    m_font->setCurrentText(QStringLiteral("Arial"));
    m_size->setCurrentText(QStringLiteral("8"));
}

void RtfEditorToolbar::showFontAndSize(const std::optional<QString>& family,
                                       const std::optional<double>& size) {
    if (family && size) {
        m_font->setCurrentText(*family);
        // QString::number writes 10.0 as 10 and 10.5 as 10.5, matching the whole-number entries.
        m_size->setCurrentText(QString::number(*size));
    } else {
        m_font->setCurrentText(QString());
        m_size->setCurrentText(QString());
    }
}

void RtfEditorToolbar::showStyleLook() {
    const std::optional<rtfeditor::TextStyle> style =
        rtfeditor::textStyleNamed(m_style->currentText());
    // A name that matches no style leaves the box's font unchanged.
    if (!style)
        return;
    // Only size and weight change; the family stays the box's own.
    QFont look = m_style->font();
    look.setPointSizeF(style->boxSize);
    look.setBold(style->bold);
    m_style->setFont(look);
}
