#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the command line asks for before any window exists: "--help" and
// "--version" are answered on standard output and end the program, so both
// work without a display. The window toolkit's own options ("-platform",
// "-style" and the like) are left to it; any other option is an error,
// answered with the usage on standard error and exit status 2.
struct CommandLineAnswer {
    QString text; // ends with a line break
    int exitCode = 0;
    bool toStandardError = false; // where the text is printed
};

// The answer to the arguments (the program's name first), or nothing when
// the program should start normally.
std::optional<CommandLineAnswer> AnswerCommandLine(const QStringList& arguments);
