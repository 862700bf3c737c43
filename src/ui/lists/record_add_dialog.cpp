/*
 * Builds and runs the add dialog that a RecordAddForm describes. build() turns the design's fields
 * into a column of line edits, and m_fields keeps them in the design's order, so design indices
 * address boxes directly. ok() rewrites amount boxes into the program's form, fills empty
 * zero-when-empty boxes, asks when a required box is empty, and then hands texts() and checked()
 * to the form's append(). The dialog is accepted only after a successful append; addRecord() shows
 * it modally and reports that outcome.
 */
#include "ui/lists/record_add_dialog.h"

#include "base/regional_settings.h"
#include "invoice/entry_filters.h"
#include "platform/help_viewer.h"
#include "platform/platform.h"
#include "ui/common/accessible_names.h"
#include "ui/common/help_key.h"
#include "ui/common/twips.h"
#include "ui/lists/record_add_form.h"
#include "ui/main/invoice_lifecycle.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int OffsetFromMainWindow = 99; // twips right of and below its corner

} // namespace

// build() runs before the size is fixed, so sizeHint() already covers the laid-out widgets.
RecordAddDialog::RecordAddDialog(Platform& platform, const RecordAddForm& form, QWidget* mainWindow,
                                 QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), // no close box
      m_platform(platform), m_form(form) {
    const AddFormDesign& design = form.design();
    setObjectName(design.objectName);
    setWindowTitle(design.caption);
    build();
    InstallHelpKey(*this, platform.help, design.helpTopic);
    // Twips are converted using the main window when one is given, otherwise using the dialog
    // itself.
    const Twips twips = Twips::of(mainWindow ? mainWindow : this);
    const QSize designed = twips.toPixels(design.widthTwips, design.heightTwips);
    // The designed size grows only where the layout needs more: designed 460x280 with a hint of
    // 480x250 gives 480x280.
    setFixedSize(designed.expandedTo(sizeHint()));
    if (mainWindow)
        move(mainWindow->frameGeometry().topLeft() +
             QPoint(twips.toPixelsX(OffsetFromMainWindow), twips.toPixelsY(OffsetFromMainWindow)));
}

bool RecordAddDialog::addRecord(Platform& platform, const RecordAddForm& form, QWidget* mainWindow,
                                QWidget* parent) {
    RecordAddDialog dialog(platform, form, mainWindow, parent);
    // Only Accepted counts, and ok() reaches accept() only right after a successful append.
    return platform.modal.runDialog(dialog) == QDialog::Accepted;
}

void RecordAddDialog::build() {
    const AddFormDesign& design = m_form.design();
    auto* grid = new QGridLayout;
    int row = 0;
    // Boxes sharing the label above them, spoken as its lines.
    QList<QList<QLineEdit*>> labelGroups;
    QStringList groupCaptions;
    for (const AddField& field : design.fields) {
        auto* box = new QLineEdit(this);
        box->setObjectName(field.name);
        // A labelled field starts a new group; an unlabelled one joins the group above it. The
        // first field always starts a group, even without a label.
        if (!field.label.isEmpty() || labelGroups.isEmpty()) {
            labelGroups.append(QList<QLineEdit*>());
            groupCaptions.append(SpokenCaption(field.label));
        }
        labelGroups.last().append(box);
        box->setMaxLength(field.maxLength);
        // The filter is installed only on boxes asking for it, yet eventFilter still checks that
        // the object is a line edit.
        if (field.selectAllOnFocus)
            box->installEventFilter(this);
        if (!field.label.isEmpty()) {
            auto* label = new QLabel(field.label, this);
            label->setBuddy(box);
            grid->addWidget(label, row, 0);
        }
        grid->addWidget(box, row, 1);
        m_fields.append(box);
        ++row;
    }
    for (qsizetype group = 0; group < labelGroups.size(); ++group) {
        const QList<QLineEdit*>& boxes = labelGroups[group];
        for (qsizetype i = 0; i < boxes.size(); ++i)
            boxes[i]->setAccessibleName(
                boxes.size() == 1
                    ? groupCaptions[group]
                    : QStringLiteral("%1, line %2").arg(groupCaptions[group]).arg(i + 1));
    }
    if (!design.checkBoxName.isEmpty()) {
        m_check = new QCheckBox(design.checkBoxCaption, this);
        m_check->setObjectName(design.checkBoxName);
        m_check->setAccessibleName(SpokenCaption(design.checkBoxCaption));
        m_check->setLayoutDirection(Qt::RightToLeft); // the box at the right of its caption
        // The check box sits in the label column, on the row after the last field.
        grid->addWidget(m_check, row, 0, Qt::AlignLeft);
    }

    auto* okButton = new QPushButton(QStringLiteral("&Ok"), this);
    okButton->setObjectName(QStringLiteral("btnOk"));
    // As the default button, OK is pressed by Enter from any box.
    okButton->setDefault(true);
    auto* cancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("btnCancel"));
    connect(okButton, &QPushButton::clicked, this, &RecordAddDialog::ok);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);
}

QStringList RecordAddDialog::texts() const {
    QStringList result;
    for (const QLineEdit* field : m_fields)
        result.append(field->text());
    return result;
}

bool RecordAddDialog::checked() const {
    return m_check && m_check->isChecked();
}

void RecordAddDialog::ok() {
    const AddFormDesign& design = m_form.design();
    const RegionalSettings regional = RegionalSettings::current();
    // Amount boxes are rewritten in place first, so the checks and append() see the program's
    // form, and so does the user if the dialog stays open.
    for (int index = 0; index < design.fields.size(); ++index)
        if (design.fields[index].amount)
            m_fields[index]->setText(ProgramAmountText(m_fields[index]->text(), regional));
    // Zero-filling comes before the required check, so a field that is both required and
    // zero-filled never counts as empty.
    for (int index : design.zeroWhenEmpty)
        if (m_fields[index]->text().isEmpty())
            m_fields[index]->setText(QStringLiteral("0.00"));
    const bool incomplete =
        std::any_of(design.requiredFields.begin(), design.requiredFields.end(),
                    [this](int index) { return m_fields[index]->text().isEmpty(); });
    if (incomplete) {
        const MessageAnswer answer = m_platform.prompter.message(
            design.incompleteQuestion, QStringLiteral("Save Incomplete"),
            MessageButtons::YesNoCancel, MessageIcon::Question);
        // No rejects the dialog and then returns. Any answer but Yes or No also returns, but
        // leaves the dialog open as it was. Only Yes goes on to append.
        if (answer == MessageAnswer::No)
            reject();
        if (answer != MessageAnswer::Yes)
            return;
    }
    const FileResult written = m_form.append(texts(), checked());
    // The notice is shown whatever the result. A failure then also shows the error and returns
    // without accepting, keeping everything typed.
    ShowFileNotice(m_platform.prompter, written);
    if (!written) {
        ShowFileError(m_platform.prompter, design.caption, design.appendFailure, written);
        return;
    }
    accept();
}

// A box that selects its whole text when it receives the focus.
bool RecordAddDialog::eventFilter(QObject* watched, QEvent* event) {
    // selectAll is queued to run after the focus event has been handled, so the line edit's own
    // focus handling doesn't undo the selection; the event itself still passes on.
    if (event->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}
