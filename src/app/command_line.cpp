#include "app/command_line.h"

#include "app/process_values.h"

namespace {

QString HelpText() {
    return QStringLiteral("Usage: velloran [--help | --version]\n"
                          "\n"
                          "Velloran writes, stores, prints and e-mails invoices for a small "
                          "business.\n"
                          "Started without options it opens its main window.\n"
                          "\n"
                          "Options:\n"
                          "  -h, --help     show this help and exit\n"
                          "  -v, --version  show the version and exit\n");
}

} // namespace

std::optional<CommandLineAnswer> AnswerCommandLine(const QStringList& arguments) {
    for (qsizetype index = 1; index < arguments.size(); ++index) {
        const QString& argument = arguments.at(index);
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
            return CommandLineAnswer{HelpText(), 0};
        if (argument == QLatin1String("--version") || argument == QLatin1String("-v"))
            return CommandLineAnswer{ProductName() + u' ' + VersionText() + u'\n', 0};
    }
    return std::nullopt;
}
