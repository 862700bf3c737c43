#include "ui/common/option_group_keys.h"

#include <QAbstractButton>

#include <algorithm>

namespace {

// Only the chosen option takes Tab; the rest take the focus by click (and
// from the arrow keys, which move among the group whatever the policy).
void MoveTabStop(const QList<QAbstractButton*>& options) {
    const auto checked =
        std::find_if(options.begin(), options.end(),
                     [](const QAbstractButton* option) { return option->isChecked(); });
    const QAbstractButton* stop = checked != options.end() ? *checked : options.first();
    for (QAbstractButton* option : options)
        option->setFocusPolicy(option == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

} // namespace

void MakeOneTabStop(const QList<QAbstractButton*>& options) {
    if (options.isEmpty())
        return;
    for (QAbstractButton* option : options)
        QObject::connect(option, &QAbstractButton::toggled, option,
                         [options] { MoveTabStop(options); });
    MoveTabStop(options);
}
