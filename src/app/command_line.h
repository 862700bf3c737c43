#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the command line asks for before any window exists: "--help" and
// "--version" are answered on standard output and end the program, so both
// work without a display; "--e-invoice NUMBER --output FILE" writes one
// e-invoice, also without a display. The window toolkit's own options
// ("-platform", "-style" and the like) are left to it; any other option is
// an error, answered with the usage on standard error and exit status 2
// (with "--e-invoice", the e-invoice command reports its own faults).
struct CommandLineAnswer {
    QString text; // ends with a line break
    int exitCode = 0;
    bool toStandardError = false; // where the text is printed
};

// The answer to the arguments (the program's name first), or nothing when
// the program should start normally.
std::optional<CommandLineAnswer> AnswerCommandLine(const QStringList& arguments);

// "--e-invoice NUMBER --output FILE": the e-invoice of stored invoice
// NUMBER written to FILE, as CII XML, or as a Factur-X PDF when FILE ends
// in ".pdf" (letter case ignored).
struct EInvoiceRequest {
    qint64 number = 0;
    QString output;
    bool pdf = false;
    QString error; // what is wrong with the arguments; empty when they are right
};

// The request when the arguments hold "--e-invoice", otherwise nothing.
std::optional<EInvoiceRequest> EInvoiceRequestOf(const QStringList& arguments);
