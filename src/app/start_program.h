#pragma once

class QApplication;

// The entry routine: the single-instance rule, the program and data folders,
// the first-start copy and the preferences, then the main window with its
// settings window, behind a three-second splash. Returns the exit code.
int StartUp(QApplication& app);
