#include "app/command_line.h"

#include "app/process_values.h"

namespace {

QString HelpText() {
    return QStringLiteral(
        "Usage: velloran [--help | --version | --e-invoice NUMBER --output FILE]\n"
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

std::optional<EInvoiceRequest> EInvoiceRequestOf(const QStringList& arguments) {
    const QString numberOption = QStringLiteral("--e-invoice");
    const QString outputOption = QStringLiteral("--output");
    if (!arguments.mid(1).contains(numberOption))
        return std::nullopt;
    EInvoiceRequest request;
    QString number;
    bool numberSeen = false;
    bool outputSeen = false;
    for (qsizetype index = 1; index < arguments.size(); ++index) {
        const QString& argument = arguments.at(index);
        const bool isNumber = argument == numberOption;
        if (!isNumber && argument != outputOption) {
            request.error = QStringLiteral("unknown argument: ") + argument;
            return request;
        }
        bool& seen = isNumber ? numberSeen : outputSeen;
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
    if (!ok || request.number <= 0 || number.startsWith(u'+')) {
        request.error = QStringLiteral("not an invoice number: ") + number;
        return request;
    }
    if (!outputSeen || request.output.isEmpty()) {
        request.error = QStringLiteral("--output FILE is missing");
        return request;
    }
    request.pdf = request.output.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive);
    return request;
}
