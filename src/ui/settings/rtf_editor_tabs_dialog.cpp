/*
 * Edits a copy of the given tab stops, which the caller reads back through stops(). Picking a row
 * loads that stop into the position box and alignment options. Set, Clear and Clear All change the
 * copy, and each ends in showStops, which refills the list and updates the buttons. Positions are
 * typed in the locale's inches or centimetres and held in twips through m_twipsPerUnit, and after
 * each Set the stops are sorted by position.
 */
#include "ui/settings/rtf_editor_tabs_dialog.h"

#include "base/regional_settings.h"
#include "platform/rtf/rich_text_units.h"
#include "ui/common/option_group_keys.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// These names are indexed by the kind's integer value, so their order must follow TabStop::Kind,
// as must the option ids.
const QString KindNames[] = {QStringLiteral("Left"), QStringLiteral("Center"),
                             QStringLiteral("Right"), QStringLiteral("Decimal")};

} // namespace

RtfEditorTabsDialog::RtfEditorTabsDialog(const QList<TabStop>& stops, QWidget* parent)
    : QDialog(parent), m_stops(stops) {
    setObjectName(QStringLiteral("frmTabs"));
    setWindowTitle(QStringLiteral("Tabs"));
    const QLocale locale = RegionalSettings::current().locale();
    const bool metric = locale.measurementSystem() == QLocale::MetricSystem;
    // There are 1440 twips to an inch, so one centimetre is 1440 / 2.54, about 566.9 twips.
    m_twipsPerUnit = metric ? 1440 / 2.54 : 1440;

    auto* layout = new QGridLayout(this);
    auto* positionLabel = new QLabel(
        metric ? QStringLiteral("&Position (cm):") : QStringLiteral("&Position (inches):"), this);
    m_position = new QLineEdit(this);
    m_position->setObjectName(QStringLiteral("txtTabPosition"));
    positionLabel->setBuddy(m_position);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstTabStops"));
    m_list->setAccessibleName(QStringLiteral("Tab stops"));
    layout->addWidget(positionLabel, 0, 0);
    layout->addWidget(m_position, 1, 0);
    layout->addWidget(m_list, 2, 0, 3, 1);

    auto* kindFrame = new QGroupBox(QStringLiteral("Alignment"), this);
    auto* kindLayout = new QVBoxLayout(kindFrame);
    m_kinds = new QButtonGroup(this);
    const char* names[] = {"optTabLeft", "optTabCenter", "optTabRight", "optTabDecimal"};
    const QString captions[] = {QStringLiteral("&Left"), QStringLiteral("C&enter"),
                                QStringLiteral("&Right"), QStringLiteral("&Decimal")};
    for (int kind = 0; kind < 4; ++kind) {
        auto* option = new QRadioButton(captions[kind], kindFrame);
        option->setObjectName(QString::fromLatin1(names[kind]));
        // The option ids 0 to 3 are also the TabStop::Kind values, through checkedId in setStop.
        m_kinds->addButton(option, kind);
        kindLayout->addWidget(option);
    }
    m_kinds->button(0)->setChecked(true);
    MakeOneTabStop(m_kinds->buttons());
    layout->addWidget(kindFrame, 0, 1, 3, 1);

    auto* actions = new QHBoxLayout;
    m_set = new QPushButton(QStringLiteral("&Set"), this);
    m_set->setObjectName(QStringLiteral("btnTabSet"));
    m_clear = new QPushButton(QStringLiteral("Cle&ar"), this);
    m_clear->setObjectName(QStringLiteral("btnTabClear"));
    m_clearAll = new QPushButton(QStringLiteral("Clear A&ll"), this);
    m_clearAll->setObjectName(QStringLiteral("btnTabClearAll"));
    for (QPushButton* button : {m_set, m_clear, m_clearAll}) {
        // With auto-default off, focusing one of these buttons never makes it the dialog's default
        // button.
        button->setAutoDefault(false);
        actions->addWidget(button);
    }
    layout->addLayout(actions, 5, 0, 1, 2);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    layout->addWidget(buttons, 6, 0, 1, 2);

    connect(m_set, &QPushButton::clicked, this, &RtfEditorTabsDialog::setStop);
    connect(m_clear, &QPushButton::clicked, this, &RtfEditorTabsDialog::clearStop);
    connect(m_clearAll, &QPushButton::clicked, this, &RtfEditorTabsDialog::clearAll);
    connect(m_position, &QLineEdit::textChanged, this, &RtfEditorTabsDialog::updateButtons);
    // The filter sees the position box's key presses before the box does, so Enter can be taken
    // for Set.
    m_position->installEventFilter(this);
    // showChosenStop ignores the signal's row and reads the current row itself.
    connect(m_list, &QListWidget::currentRowChanged, this, &RtfEditorTabsDialog::showChosenStop);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    showStops();
}

// Enter in the position box belongs to Set: it must not reach the dialog,
// whose default button would close it.
bool RtfEditorTabsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_position && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            setStop();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString RtfEditorTabsDialog::positionText(int twips) const {
    // Shows two decimals in the locale's notation. For example, 1440 twips shows as 1.00 in inches
    // or 2.54 in centimetres.
    return RegionalSettings::current().locale().toString(twips / m_twipsPerUnit, 'f', 2);
}

// The typed position in twips; nothing when it is no number or lies
// outside the page's reach.
std::optional<int> RtfEditorTabsDialog::typedTwips() const {
    bool ok = false;
    const double value =
        RegionalSettings::current().locale().toDouble(m_position->text().trimmed(), &ok);
    if (!ok || value < 0)
        return std::nullopt;
    const double twips = value * m_twipsPerUnit;
    // The limit is checked before rounding, against richtext::maxIndentTwips.
    if (twips > richtext::maxIndentTwips)
        return std::nullopt;
    return qRound(twips);
}

void RtfEditorTabsDialog::showStops() {
    // Blocking the list's signals keeps the clear and refill from firing showChosenStop and
    // overwriting the position box.
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    for (const TabStop& stop : std::as_const(m_stops))
        m_list->addItem(positionText(stop.twips) + QStringLiteral("   ") +
                        KindNames[int(stop.kind)]);
    updateButtons();
}

void RtfEditorTabsDialog::showChosenStop() {
    const int row = m_list->currentRow();
    // The row is checked because the list may have no current row, which is -1.
    if (row >= 0 && row < m_stops.size()) {
        m_position->setText(positionText(m_stops[row].twips));
        m_kinds->button(int(m_stops[row].kind))->setChecked(true);
    }
    updateButtons();
}

void RtfEditorTabsDialog::updateButtons() {
    m_set->setEnabled(typedTwips().has_value());
    m_clear->setEnabled(m_list->currentRow() >= 0);
    m_clearAll->setEnabled(!m_stops.isEmpty());
}

void RtfEditorTabsDialog::setStop() {
    const std::optional<int> twips = typedTwips();
    if (!twips)
        return;
    // Stops are matched by their rounded twips, so replacing one keeps positions unique across the
    // list.
    const TabStop stop{*twips, TabStop::Kind(m_kinds->checkedId())};
    auto same = std::find_if(m_stops.begin(), m_stops.end(),
                             [&](const TabStop& other) { return other.twips == stop.twips; });
    if (same != m_stops.end())
        *same = stop;
    else
        m_stops.append(stop);
    // Sorting keeps the stops in rising position. Since list rows follow m_stops one for one,
    // clearStop can remove by row.
    std::sort(m_stops.begin(), m_stops.end(),
              [](const TabStop& a, const TabStop& b) { return a.twips < b.twips; });
    showStops();
    // The typed text is selected with focus kept, so the next position can be typed over it and
    // set with Enter.
    m_position->selectAll();
    m_position->setFocus();
}

void RtfEditorTabsDialog::clearStop() {
    const int row = m_list->currentRow();
    // List rows and m_stops share one order, so the row indexes the stop directly.
    if (row >= 0 && row < m_stops.size())
        m_stops.removeAt(row);
    showStops();
}

void RtfEditorTabsDialog::clearAll() {
    m_stops.clear();
    showStops();
}
