#pragma once

#include <QList>

class QAbstractButton;

// Makes a group of mutually exclusive options (auto-exclusive radio
// buttons that share a parent) one Tab stop, as on every desktop: Tab
// lands on the chosen option, or the first when none is chosen, and passes
// over the others; the arrow keys then choose among them. A click still
// reaches every option.
void MakeOneTabStop(const QList<QAbstractButton*>& options);
