/*
 * A main window whose title and only label show one fixed text, sized 752 by 698 pixels.
 */
#include "ui/main/placeholder_window.h"

#include <QLabel>

PlaceholderWindow::PlaceholderWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QStringLiteral("Velloran"));
    setCentralWidget(new QLabel(QStringLiteral("Velloran"), this));
    resize(752, 698);
}
