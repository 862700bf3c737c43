/*
 * Builds and runs the modal hint shown after an invoice is put on the clipboard for e-mailing. The
 * constructor lays out two wrapped paragraphs, a flat button styled as a link to the help topic, a
 * "do not show again" box and an Ok button, then places the window near the top-left of the
 * owner's screen. RunEmailFontHint shows it through the platform's modal runner and afterwards
 * always writes the box's inverse to the host's preference, reporting a failed write.
 */
#include "ui/main/email_font_hint_window.h"

#include "platform/help_viewer.h"
#include "platform/platform.h"
#include "ui/common/help_key.h"
#include "ui/common/twips.h"
#include "ui/main/invoice_output_host.h"
#include "ui/main/keep_on_top.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

const QString ReadyText = QStringLiteral(
    "The invoice is ready to be pasted to the text area of your e-mail client.   If your e-mail "
    "client has the feature, you may wish to change the font to a fixed font, such as \"Fixed\", "
    "\"System\", or \"Courier\" before pasting the invoice so that the columns line up neatly.  ");
const QString OtherOptionsText =
    QStringLiteral("Other options for mailing invoices include first printing to a pdf file, then "
                   "attaching the file to your e-mail.");
const QString HelpLinkText =
    QStringLiteral("Click here to review more details in the Help System.");

// Design width of the window's text, and its offset from the screen's
// top-left corner (twips).
constexpr int TextWidth = 6000;
constexpr int ScreenOffset = 10;

// A fixed width together with word wrap makes the label wrap at the design width instead of
// growing into one long line.
QLabel* paragraph(QWidget* parent, const QString& name, const QString& text, int width) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setFixedWidth(width);
    return label;
}

} // namespace

EmailFontHintWindow::EmailFontHintWindow(WindowSystem& windows, HelpViewer& help, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmEmailFontHint"));
    setWindowTitle(QStringLiteral("E-mail Invoice"));
    InstallHelpKey(*this, help, HelpTopic::EmailFontHint);
    // The owner's screen is preferred so the window opens beside the main window; with no owner,
    // or an owner with no screen, the primary screen is used, which may itself be null.
    const QScreen* screen =
        owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    const Twips twips(screen);
    const int width = twips.toPixelsX(TextWidth);

    auto* ready = paragraph(this, QStringLiteral("lblReady"), ReadyText, width);
    auto* other = paragraph(this, QStringLiteral("lblOtherOptions"), OtherOptionsText, width);
    // A link to the help topic that the keyboard reaches like a button.
    m_helpLink = new QPushButton(HelpLinkText, this);
    m_helpLink->setObjectName(QStringLiteral("btnHelpLink"));
    m_helpLink->setFlat(true);
    m_helpLink->setCursor(Qt::PointingHandCursor);
    // Flat, underlined and coloured with the palette's link colour, the push button looks like a
    // hyperlink yet still takes focus and Space or Enter like any button.
    QFont underlined = m_helpLink->font();
    underlined.setUnderline(true);
    m_helpLink->setFont(underlined);
    QPalette linkColour = m_helpLink->palette();
    linkColour.setColor(QPalette::ButtonText, linkColour.color(QPalette::Link));
    m_helpLink->setPalette(linkColour);
    // `help` is captured by reference, so the viewer must outlive this window for the link to
    // work.
    connect(m_helpLink, &QPushButton::clicked, this,
            [&help] { help.showTopic(HelpTopic::EmailFontHint); });

    m_doNotShowAgain = new QCheckBox(QStringLiteral("Do not &show this message again."), this);
    m_doNotShowAgain->setObjectName(QStringLiteral("chkDoNotShowAgain"));
    m_ok = new QPushButton(QStringLiteral("&Ok"), this);
    m_ok->setObjectName(QStringLiteral("btnCloseWindow"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_doNotShowAgain);
    bottom->addStretch();
    bottom->addWidget(m_ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ready);
    layout->addWidget(other);
    layout->addWidget(m_helpLink, 0, Qt::AlignLeft);
    layout->addLayout(bottom);
    // SetFixedSize makes the dialog take exactly the layout's size hint, so it cannot be resized
    // and always fits the fixed-width paragraphs.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Tab runs from Ok to the check box to the help link.
    setTabOrder(m_ok, m_doNotShowAgain);
    setTabOrder(m_doNotShowAgain, m_helpLink);

    // With no screen, the empty QRect's top-left is (0, 0), so the window still goes to the
    // 10-twip offset from the desktop origin.
    const QRect available = screen ? screen->availableGeometry() : QRect();
    move(available.topLeft() +
         QPoint(twips.toPixelsX(ScreenOffset), twips.toPixelsY(ScreenOffset)));
    new KeepOnTop(windows, *this);
}

void EmailFontHintWindow::showEvent(QShowEvent* event) {
    // Focus is set after the base class has shown the window so that Ok, the default button, has
    // it each time the window appears.
    QDialog::showEvent(event);
    m_ok->setFocus();
}

bool EmailFontHintWindow::doNotShowAgain() const {
    return m_doNotShowAgain->isChecked();
}

void RunEmailFontHint(Platform& platform, InvoiceOutputHost& host) {
    EmailFontHintWindow window(platform.windows, platform.help, &host.window());
    platform.modal.runDialog(window);
    // The preference is the inverse of the box: ticked means the hint is off from now on; closing
    // the window any other way still writes the current state.
    const FileResult written = host.setShowEmailFontHint(!window.doNotShowAgain());
    // The failure text joins its parts with carriage returns: a blank line before the file name,
    // then the reason on its own line.
    if (!written)
        platform.prompter.message(
            QStringLiteral("Your choice could not be saved, so it holds only until the program "
                           "ends.") +
                QStringLiteral("\r\r") + written.file + QStringLiteral("\r") + written.message,
            QStringLiteral("Preference Not Saved"), MessageButtons::Ok, MessageIcon::Exclamation);
}
