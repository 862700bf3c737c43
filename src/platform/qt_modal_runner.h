/*
 * Qt implementation of ModalRunner, with one variant for dialogs and one for plain windows.
 */
#pragma once

#include "platform/modal_runner.h"

class QtModalRunner : public ModalRunner {
public:
    int runDialog(QDialog& dialog) override;
    void runWindow(QWidget& window) override;
};
