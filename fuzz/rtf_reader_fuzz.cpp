// Fuzz target of the Rich Text Format reader: any input must be read without
// a crash, a hang or a leak, and what the writer makes of the result must
// read back to the same text.
#include "platform/rtf/rtf_reader.h"
#include "platform/rtf/rtf_writer.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    // Fonts and image decoders need an application object; no display is used.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "rtf_reader_fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArrayView input(reinterpret_cast<const char*>(data), qsizetype(size));
    QTextDocument document;
    RtfReader::read(input, document);

    const QByteArray written = RtfWriter::write(document);
    QTextDocument copy;
    RtfReader::read(written, copy);
    if (copy.toPlainText() != document.toPlainText()) {
        std::fprintf(stderr,
                     "written document reads back to another text:\n%s\n--- read back as:\n%s\n",
                     qPrintable(document.toPlainText()), qPrintable(copy.toPlainText()));
        std::abort();
    }
    return 0;
}
