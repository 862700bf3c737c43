#pragma once

class HelpViewer;
class QWidget;

// F1 anywhere in `window` (while it is the active window) opens the help at
// `topic`, the page that describes that window.
void InstallHelpKey(QWidget& window, HelpViewer& help, int topic);
