#pragma once

#include "app/command_line.h"
#include "app/process_values.h"

#include <QString>

// How the command line's e-invoice ended: the exit status, and on failure
// the reason for standard error.
struct EInvoiceCommandResult {
    int exitCode = 0;
    QString error;
};

// "--e-invoice NUMBER --output FILE": finds the data folder as a start
// would (without creating or copying anything), reads the business
// settings, EINVOICE.INI and the stored invoice, and writes its e-invoice
// to FILE in one step. Nothing is written when the invoice cannot be a
// valid e-invoice. Needs no display; a PDF needs a QApplication (on the
// offscreen platform) for its pages.
EInvoiceCommandResult RunEInvoiceCommand(const EInvoiceRequest& request,
                                         const StartUpInputs& inputs);
