#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the command line asks for before any window exists: "--help" and
// "--version" are answered on standard output and end the program, so both
// work without a display. Every other argument is left to the window
// toolkit (the program itself takes none).
struct CommandLineAnswer {
    QString text; // printed on standard output, ending with a line break
    int exitCode = 0;
};

// The answer to the arguments (the program's name first), or nothing when
// the program should start normally.
std::optional<CommandLineAnswer> AnswerCommandLine(const QStringList& arguments);
