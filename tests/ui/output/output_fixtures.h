#pragma once

#include "doubles/test_platform.h"
#include "fake_output_host.h"
#include "store/invoice_record.h"
#include "ui/main/invoice_output_commands.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class QWidget;

// The scripted platform, the stand-in main window (shown) and the output
// commands over them, with United States conventions.
struct OutputTestBed {
    OutputTestBed();
    // Every scripted answer was used, nothing unexpected happened, no run
    // is going on or holds invoices, and the main window is shown.
    void verifyFinished();

    TestPlatform test;
    FakeOutputHost host;
    InvoiceOutputCommands commands;
};

// A complete invoice: a customer, one item line, totals, terms and a note.
InvoiceRecord CompleteInvoice(const QString& name,
                              const QString& email = QStringLiteral("john@example.com"));
// An invoice without item lines (IncompleteCount counts it).
InvoiceRecord IncompleteInvoice(const QString& name);
// Every field at its typing limit: 100-character customer lines and
// address, a 30-character order number, all 15 lines full, 99-character
// notes, 15-character amounts.
InvoiceRecord InvoiceAtTypingLimits();

// Stores invoices first, first + 1, ... with customers "Customer 1", ...
// and selects them all.
void StoreAndSelect(FakeOutputHost& host, qint64 first, int count);

// A header document of one paragraph of large Arial text.
QByteArray HeaderRtf(const QString& text);
// A header document of `paragraphs` numbered lines ("Header line 1", ...).
QByteArray LongHeaderRtf(int paragraphs);

// A button of a window by its objectName (fails the test when missing).
void ClickButton(QWidget& window, const QString& name);

// Sizes of the screens every window must fit, in logical pixels:
// 1366x768 at 100% and 1920x1080 at 150% (1280x720), less a taskbar.
bool FitsSmallScreens(const QWidget& window);
