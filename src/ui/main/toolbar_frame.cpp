/*
 * Builds a row of ten picture buttons from one table, each bound to an action of the window's
 * menus. addButton copies the action's enabled state onto the button, keeps it in step through the
 * action's changed signal, and triggers the action on a click. CommandOf cuts the key hint off the
 * tool tip to give the spoken name.
 */
#include "ui/main/toolbar_frame.h"

#include "ui/main/main_menus.h"
#include "ui/main/toolbar_icons.h"

#include <QAction>
#include <QHBoxLayout>
#include <QToolButton>

namespace {

// The command a tool tip names, without the key that runs it:
// " Print Invoice (Ctrl-P) " is "Print Invoice".
QString CommandOf(const QString& toolTip) {
    // Trimming first lets the " (" search and the ')' test work on tips padded with spaces; "
    // Print Preview " has no key and comes back as "Print Preview".
    QString command = toolTip.trimmed();
    const qsizetype key = command.lastIndexOf(QLatin1String(" ("));
    // key > 0 keeps a tip that starts with " (" whole rather than cutting it to nothing.
    if (key > 0 && command.endsWith(u')'))
        command.truncate(key);
    return command;
}

} // namespace

ToolbarFrame::ToolbarFrame(const MainActions& actions, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("FrameOption"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(3, 2, 3, 2);
    layout->setSpacing(2);
    struct Button {
        const char* name;
        const char* toolTip;
        QAction* action;
        ToolbarPicture picture;
    };
    // The order of this table is the order of the buttons on screen, left to right.
    const Button buttons[ButtonCount] = {
        {"imgCreateNew", " Create a New Invoice (Ctrl-Ins) ", actions.newInvoice,
         ToolbarPicture::CreateNew},
        {"imgPreviousInvoice", " Find Previous Invoice (Ctrl-F) ", actions.findInvoice,
         ToolbarPicture::PreviousInvoice},
        {"imgPrintPreview", " Print Preview ", actions.printPreview, ToolbarPicture::PrintPreview},
        {"imgPrintInvoice", " Print Invoice (Ctrl-P) ", actions.printInvoice,
         ToolbarPicture::PrintInvoice},
        {"imgEmailInvoice", " E-mail Invoice (Ctrl-E) ", actions.emailInvoice,
         ToolbarPicture::EmailInvoice},
        {"imgSalesJournal", " View/Print a Sales Journal (Ctrl-J) ", actions.salesJournal,
         ToolbarPicture::SalesJournal},
        {"imgCustomerList", " View/Modify Customer List (F5) ", actions.customerList,
         ToolbarPicture::CustomerList},
        {"imgProductList", " View or Modify Product List ", actions.productList,
         ToolbarPicture::ProductList},
        {"imgProfitAnalysis", " Profit Analysis (Ctrl-A) ", actions.profitAnalysis,
         ToolbarPicture::ProfitAnalysis},
        {"imgSettings", "Settings", actions.settings, ToolbarPicture::Settings},
    };
    for (const Button& button : buttons)
        layout->addWidget(addButton(QString::fromLatin1(button.name),
                                    QString::fromLatin1(button.toolTip), button.action,
                                    int(button.picture)));
    // The stretch after the last button keeps the buttons packed at the left.
    layout->addStretch();
}

QToolButton* ToolbarFrame::addButton(const QString& name, const QString& toolTip, QAction* action,
                                     int picture) {
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setAutoRaise(true);
    // Without focus, clicking a button leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(QSize(24, 24));
    // A 24-pixel picture inside a fixed 32-pixel button leaves 4 pixels on each side.
    button->setFixedSize(32, 32);
    // The button mirrors the action's enabled state; it keeps a picture and
    // a tool tip of its own.
    button->setIcon(ToolbarIcon(ToolbarPicture(picture)));
    button->setToolTip(toolTip);
    // A screen reader speaks the command; the tool tip stays its description.
    button->setAccessibleName(CommandOf(toolTip));
    button->setAccessibleDescription(toolTip.trimmed());
    // changed fires only on later changes, so the current state is copied first.
    button->setEnabled(action->isEnabled());
    connect(action, &QAction::changed, button,
            [button, action] { button->setEnabled(action->isEnabled()); });
    connect(button, &QToolButton::clicked, action, &QAction::trigger);
    return button;
}
