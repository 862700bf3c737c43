/*
 * Builds two banner frames on the parent widget, each a coloured box with a bold caption and Save
 * and Cancel buttons, and keeps pointers to them for the callers. placeAt puts both frames on the
 * same rectangle, so they overlap, and only the show and hide calls decide which one is seen. The
 * queries read each widget's own hidden flag rather than whether it is on screen.
 */
#include "ui/main/invoice_banners.h"

#include "ui/main/twips_placement.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

InvoiceBanners::InvoiceBanners(QWidget* parent) : QObject(parent) {
    // banner writes the Save and Cancel pointers through its reference parameters, so the button
    // members are set here, before the setVisible calls below use them.
    m_creatingNew =
        banner(parent, QStringLiteral("frameCreatingNew"), QStringLiteral("CREATING NEW INVOICE"),
               QColor(192, 255, 192), m_createNewSave, m_createNewCancel,
               QStringLiteral("btnCreateNewSave"), QStringLiteral("btnCreateNewCancel"));
    m_modified =
        banner(parent, QStringLiteral("frameModified"), QStringLiteral("MODIFYING INVOICE"),
               QColor(255, 255, 192), m_saveModified, m_cancelModified,
               QStringLiteral("btnSaveModified"), QStringLiteral("btnCancelModified"));
    // As designed: the Save button of the creating-new banner and the
    // modifying banner are hidden.
    m_createNewSave->setVisible(false);
    m_modified->setVisible(false);
}

QFrame* InvoiceBanners::banner(QWidget* parent, const QString& name, const QString& caption,
                               const QColor& colour, QPushButton*& save, QPushButton*& cancel,
                               const QString& saveName, const QString& cancelName) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    // Without auto-fill the frame paints no background, and the Window colour set below would not
    // show.
    frame->setAutoFillBackground(true);
    // The banner's colour says what the invoice is doing, so it stays under
    // any desktop palette, and so does the dark text that reads on it.
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::WindowText, Qt::black);
    frame->setPalette(palette);

    auto* label = new QLabel(caption, frame);
    QFont bold = label->font();
    bold.setBold(true);
    // A 10-point font becomes 12.5 points.
    bold.setPointSizeF(bold.pointSizeF() * 1.25);
    label->setFont(bold);
    save = new QPushButton(QStringLiteral("&Save"), frame);
    save->setObjectName(saveName);
    cancel = new QPushButton(QStringLiteral("&Cancel"), frame);
    cancel->setObjectName(cancelName);
    for (QPushButton* button : {save, cancel}) {
        button->setAutoDefault(false);
        // With tab focus only, clicking a button does not take the focus from the field being
        // edited.
        button->setFocusPolicy(Qt::TabFocus);
        button->setMinimumWidth(72);
    }

    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(12, 3, 6, 3);
    layout->addWidget(label);
    layout->addStretch();
    layout->addWidget(save);
    layout->addWidget(cancel);
    return frame;
}

void InvoiceBanners::placeAt(int left, int top, int width) {
    // One conversion, taken from the creating-new frame, serves both frames; they share a parent,
    // so both land on the same rectangle, Height twips tall.
    const Twips twips = Twips::of(m_creatingNew);
    PlaceInTwips(m_creatingNew, twips, left, top, width, Height);
    PlaceInTwips(m_modified, twips, left, top, width, Height);
}

void InvoiceBanners::showCreatingNew(bool withSave) {
    m_createNewSave->setVisible(withSave);
    m_creatingNew->setVisible(true);
}

void InvoiceBanners::hideCreatingNew() {
    m_creatingNew->setVisible(false);
}

void InvoiceBanners::showModified() {
    m_modified->setVisible(true);
}

void InvoiceBanners::hideModified() {
    m_modified->setVisible(false);
}

void InvoiceBanners::setCreateNewSaveVisible(bool visible) {
    m_createNewSave->setVisible(visible);
}

bool InvoiceBanners::isCreatingNewShown() const {
    // isHidden reports only whether the widget itself was hidden; isVisible would also be false
    // while the parent window is not on screen.
    return !m_creatingNew->isHidden();
}

bool InvoiceBanners::isModifiedShown() const {
    return !m_modified->isHidden();
}

bool InvoiceBanners::isCreateNewSaveShown() const {
    return !m_createNewSave->isHidden();
}
