/*
 * Reads the program's arguments before any toolkit object exists. AnswerCommandLine scans them
 * once: help or version return a ready answer, toolkit options are skipped together with any value
 * they take, and the first other dash-led argument becomes the unknown option, reported only when
 * "--e-invoice" is absent. EInvoiceRequestOf then reads the arguments strictly, accepting only
 * "--e-invoice" and "--output" pairs and putting an error text into the request rather than
 * returning nothing. The caller asks AnswerCommandLine first and EInvoiceRequestOf second, since
 * only the former answers help, version and stray options.
 */
#include "app/command_line.h"

#include "app/process_values.h"

#include <array>

namespace {

// Kept apart from status 1, which the e-invoice command uses for its own faults.
constexpr int UsageErrorStatus = 2;

QString UsageLine() {
    return QStringLiteral(
        "Usage: velloran [--help | --version | --e-invoice NUMBER --output FILE]\n");
}

QString HelpText() {
    return UsageLine() +
           QStringLiteral(
               "\n"
               "Velloran writes, stores, prints and e-mails invoices for a small business.\n"
               "Started without options it opens its main window.\n"
               "\n"
               "Options:\n"
               "  -h, --help           show this help and exit\n"
               "  -v, --version        show the version and exit\n"
               "  --e-invoice NUMBER   write the e-invoice (EN 16931) of stored invoice NUMBER\n"
               "  --output FILE        where it goes: CII XML, or a Factur-X PDF when FILE\n"
               "                       ends in .pdf; exit status 0 when written, 1 with the\n"
               "                       reason on standard error otherwise\n");
}

// The window toolkit's options (QGuiApplication, QApplication and the X11
// platform), written with one dash or two; those marked take the next
// argument as their value.
struct ToolkitOption {
    const char* name;
    bool takesValue;
};
// Matched by exact name once FindToolkitOption has stripped the dashes; an entry whose takesValue
// is true makes AnswerCommandLine skip the following argument as well.
constexpr std::array ToolkitOptions{
    ToolkitOption{"platform", true},      ToolkitOption{"platformpluginpath", true},
    ToolkitOption{"platformtheme", true}, ToolkitOption{"plugin", true},
    ToolkitOption{"qmljsdebugger", true}, ToolkitOption{"qwindowgeometry", true},
    ToolkitOption{"qwindowicon", true},   ToolkitOption{"qwindowtitle", true},
    ToolkitOption{"reverse", false},      ToolkitOption{"session", true},
    ToolkitOption{"style", true},         ToolkitOption{"stylesheet", true},
    ToolkitOption{"widgetcount", false},  ToolkitOption{"display", true},
    ToolkitOption{"geometry", true},      ToolkitOption{"name", true},
    ToolkitOption{"title", true},         ToolkitOption{"visual", true},
    ToolkitOption{"ncols", true},         ToolkitOption{"cmap", false},
    ToolkitOption{"nograb", false},       ToolkitOption{"dograb", false},
    ToolkitOption{"sync", false},
};

// The toolkit option the argument names, if any. "-style=fusion" carries
// its value itself.
const ToolkitOption* FindToolkitOption(const QString& argument, bool* valueIncluded) {
    QStringView name(argument);
    // Drops two leading dashes if present, otherwise one, so "-style" and "--style" both become
    // "style"; the caller has already checked for a leading '-' and at least two characters.
    name = name.mid(name.startsWith(u"--") ? 2 : 1);
    const qsizetype equals = name.indexOf(u'=');
    *valueIncluded = equals >= 0;
    // Only the part before the first '=' is compared, so "--style=fusion" matches "style" with
    // valueIncluded set, and no further argument is consumed.
    if (equals >= 0)
        name = name.left(equals);
    for (const ToolkitOption& option : ToolkitOptions) {
        if (name == QLatin1String(option.name))
            return &option;
    }
    return nullptr;
}

} // namespace

std::optional<CommandLineAnswer> AnswerCommandLine(const QStringList& arguments) {
    std::optional<QString> unknownOption;
    // Index 0 is the program's name. The scan goes on past an unknown option, so a later "--help"
    // or "--version" still wins: "velloran --bogus -h" prints the help with status 0.
    for (qsizetype index = 1; index < arguments.size(); ++index) {
        const QString& argument = arguments.at(index);
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
            return CommandLineAnswer{HelpText(), 0};
        if (argument == QLatin1String("--version") || argument == QLatin1String("-v"))
            return CommandLineAnswer{ProductName() + u' ' + VersionText() + u'\n', 0};
        // Plain words and a lone "-" are not options and pass without complaint.
        if (!argument.startsWith(u'-') || argument.size() < 2)
            continue;
        bool valueIncluded = false;
        if (const ToolkitOption* option = FindToolkitOption(argument, &valueIncluded)) {
            if (option->takesValue && !valueIncluded)
                ++index; // its value, whatever it looks like
            continue;
        }
        // Only the first unknown option is reported.
        if (!unknownOption)
            unknownOption = argument;
    }
    // The e-invoice command checks its own arguments: any fault there ends
    // it with status 1 and the reason.
    if (unknownOption && !arguments.mid(1).contains(QStringLiteral("--e-invoice"))) {
        // The text gives the option, then the usage line and a pointer to --help, and
        // toStandardError sends it to standard error.
        return CommandLineAnswer{QStringLiteral("velloran: unknown option '") + *unknownOption +
                                     QStringLiteral("'\n") + UsageLine() +
                                     QStringLiteral("Try 'velloran --help' for more.\n"),
                                 UsageErrorStatus, true};
    }
    // Reached with no options, with only toolkit options, or with an e-invoice command that
    // EInvoiceRequestOf will check.
    return std::nullopt;
}

std::optional<EInvoiceRequest> EInvoiceRequestOf(const QStringList& arguments) {
    const QString numberOption = QStringLiteral("--e-invoice");
    const QString outputOption = QStringLiteral("--output");
    // Only an argument exactly equal to "--e-invoice" counts, so "--e-invoice=5" gives nothing
    // here.
    if (!arguments.mid(1).contains(numberOption))
        return std::nullopt;
    EInvoiceRequest request;
    QString number;
    bool numberSeen = false;
    bool outputSeen = false;
    // Arguments must come as option-value pairs in any order. Each value is taken as it stands,
    // even one starting with a dash, so "--output --e-invoice" names a file called "--e-invoice".
    for (qsizetype index = 1; index < arguments.size(); ++index) {
        const QString& argument = arguments.at(index);
        const bool isNumber = argument == numberOption;
        // Any other argument, a toolkit option included, ends the parse with an error.
        if (!isNumber && argument != outputOption) {
            request.error = QStringLiteral("unknown argument: ") + argument;
            return request;
        }
        bool& seen = isNumber ? numberSeen : outputSeen;
        // A repeated option is reported before a missing value, and a final option with nothing
        // after it needs a value.
        if (seen || index + 1 >= arguments.size()) {
            request.error = seen ? argument + QStringLiteral(" is given twice")
                                 : argument + QStringLiteral(" needs a value");
            return request;
        }
        seen = true;
        (isNumber ? number : request.output) = arguments.at(++index);
    }
    bool ok = false;
    request.number = number.toLongLong(&ok);
    // A leading '+' is refused separately, since toLongLong would accept it. Zero, negative
    // numbers and text such as "12a" also fail, while "007" passes as 7.
    if (!ok || request.number <= 0 || number.startsWith(u'+')) {
        request.error = QStringLiteral("not an invoice number: ") + number;
        return request;
    }
    // An empty value, as in --output "", counts as missing.
    if (!outputSeen || request.output.isEmpty()) {
        request.error = QStringLiteral("--output FILE is missing");
        return request;
    }
    // Only the ending decides the format: "out.PDF" gives a PDF, while "out.pdf.xml" gives XML.
    request.pdf = request.output.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
    return request;
}
