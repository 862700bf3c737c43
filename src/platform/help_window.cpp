/*
 * Builds the help window: a text browser on topic pages held in the program's resources,
 * navigation buttons whose enabled state follows the browser's history, and a start-page tick box.
 * showTopic maps a context id to a qrc address through kTopics. Each change of page re-decides
 * whether the tick box shows; it needs both a callback from setStartPageChoice and the quick start
 * page being current. Clicked web links go to the desktop's browser instead.
 */
#include "platform/help_window.h"

#include "platform/help_viewer.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QPalette>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <array>
#include <utility>

namespace {

// Context ids paired with page files; the first entry is the fallback for an unknown id. Two ids
// may share a file, with an anchor picking the part, as ProfitAnalysis opens reports.html at
// #profit.
constexpr std::array<std::pair<int, const char*>, 13> kTopics = {{
    {HelpTopic::Contents, "contents.html"},
    {HelpTopic::QuickStart, "quick_start.html"},
    {HelpTopic::InvoiceHeader, "invoice_header.html"},
    {HelpTopic::FirstUse, "first_use.html"},
    {HelpTopic::CustomerList, "customer_list.html"},
    {HelpTopic::ProductList, "product_list.html"},
    {HelpTopic::FindInvoices, "find_invoices.html"},
    {HelpTopic::SalesJournal, "reports.html"},
    {HelpTopic::ProfitAnalysis, "reports.html#profit"},
    {HelpTopic::Settings, "settings.html"},
    {HelpTopic::ListEditor, "list_editor.html"},
    {HelpTopic::EmailFontHint, "email_font_hint.html"},
    {HelpTopic::EInvoices, "einvoices.html"},
}};

} // namespace

QUrl HelpWindow::topicUrl(int contextId) {
    // Starts from the contents page and takes the last matching entry: 31 gives reports.html, 99
    // keeps contents.html.
    const char* file = kTopics.front().second;
    for (const auto& [id, name] : kTopics)
        if (id == contextId)
            file = name;
    return QUrl(QStringLiteral("qrc:/help/") + QLatin1String(file));
}

// Qt::Window makes this a top-level window even when it has a parent.
HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Velloran Help"));
    resize(720, 560);

    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    m_browser->setAccessibleName(QStringLiteral("Help topic"));
    // Topic links load in this browser; external links are not passed to the desktop by the
    // browser, so the anchorClicked handler below sends http and https links out itself.
    m_browser->setOpenLinks(true);
    m_browser->setOpenExternalLinks(false);
    // The topics are pages with their own colours (dark blue headings, pale
    // notes): they show as printed pages, black on white, under any desktop
    // palette.
    QPalette page = m_browser->palette();
    // Only the Active and Inactive groups are set, so the Disabled group keeps the desktop's
    // colours.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        page.setColor(group, QPalette::Base, Qt::white);
        page.setColor(group, QPalette::Text, Qt::black);
        page.setColor(group, QPalette::Link, QColor(0, 0, 192));
        page.setColor(group, QPalette::LinkVisited, QColor(85, 26, 139));
    }
    m_browser->setPalette(page);
    // Links to the web go to the browser; help topics stay here.
    connect(m_browser, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) {
            QDesktopServices::openUrl(url);
            // Setting the source again inside the handler leaves the current topic in view rather
            // than the web address.
            m_browser->setSource(m_browser->source());
        }
    });

    auto* back = new QPushButton(tr("&Back"), this);
    auto* forward = new QPushButton(tr("&Forward"), this);
    auto* contents = new QPushButton(tr("&Contents"), this);
    auto* close = new QPushButton(tr("C&lose"), this);
    // Both start disabled until the browser reports history through backwardAvailable and
    // forwardAvailable.
    back->setEnabled(false);
    forward->setEnabled(false);
    connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);
    connect(contents, &QPushButton::clicked, this, [this] { showTopic(HelpTopic::Contents); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // As a window shortcut, Esc closes the window whichever of its child widgets has focus.
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    m_startPage = new QCheckBox(tr("&Show this page when Velloran starts"), this);
    m_startPage->setObjectName(QStringLiteral("chkShowAtStart"));
    // Hidden until showChoiceForTopic finds both a callback and the quick start page.
    m_startPage->setVisible(false);
    connect(m_startPage, &QCheckBox::toggled, this, [this](bool checked) {
        // The check matters for toggles before any callback is set, and for the setChecked in
        // setStartPageChoice, which runs while the callback is cleared.
        if (m_startPageChanged)
            m_startPageChanged(checked);
    });
    connect(m_browser, &QTextBrowser::sourceChanged, this,
            [this](const QUrl& source) { showChoiceForTopic(source); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back);
    buttons->addWidget(forward);
    buttons->addWidget(contents);
    buttons->addStretch();
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_browser);
    layout->addWidget(m_startPage);
}

void HelpWindow::showTopic(int contextId) {
    m_browser->setSource(topicUrl(contextId));
}

void HelpWindow::setStartPageChoice(bool shownAtStart, std::function<void(bool)> changed) {
    // The callback is cleared before the tick is set and installed after, so the initial value is
    // not reported back as a user's choice.
    m_startPageChanged = nullptr;
    m_startPage->setChecked(shownAtStart);
    m_startPageChanged = std::move(changed);
    // Visibility is decided at once, since the quick start page may already be on show.
    showChoiceForTopic(m_browser->source());
}

// The tick box stands under the quick start topic only, and only once the
// program has said what it does.
void HelpWindow::showChoiceForTopic(const QUrl& source) {
    // An empty std::function tests false, so the box stays hidden until a callback is set; the
    // address must match exactly, so quick_start.html with an anchor would not show it.
    m_startPage->setVisible(m_startPageChanged && source == topicUrl(HelpTopic::QuickStart));
}
