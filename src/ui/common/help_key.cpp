/*
 * Adds a window-wide F1 shortcut that opens one help topic. The viewer is captured by reference,
 * so it must outlive the window.
 */
#include "ui/common/help_key.h"

#include "platform/help_viewer.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

void InstallHelpKey(QWidget& window, HelpViewer& help, int topic) {
    auto* key = new QShortcut(QKeySequence(Qt::Key_F1), &window);
    key->setObjectName(QStringLiteral("helpKey"));
    key->setContext(Qt::WindowShortcut);
    QObject::connect(key, &QShortcut::activated, &window,
                     [&help, topic] { help.showTopic(topic); });
}
