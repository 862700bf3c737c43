#pragma once

#include <QString>
#include <QUrl>

class InvoiceOutputHost;
class WindowSystem;
struct Platform;

// The mailto: address of an invoice's message: the customer's address and
// "Subject=" with the subject, both percent-encoded ("Invoice_#1007" is
// sent as Invoice_%231007), and, when a body is given, "body=" with it.
QUrl MailtoAddress(const QString& address, const QString& subject, const QString& body = {});

// The subject of an invoice's message: "Invoice_#" and the invoice number.
QString EmailSubject(const QString& invoiceNumber);

// WaitForWindow: looks up to 11 times, a quarter of a second apart, for a
// top-level window whose title contains the text (letter case ignored) and
// brings it to the front. False when none appeared, at once where the
// window system cannot find other programs' windows.
bool WaitForWindow(WindowSystem& windows, const QString& title);

enum class EmailOutcome {
    Prepared,     // the e-mail program opened the message
    LaunchFailed, // no e-mail program took it (the user was told)
    NoAnswer,     // the desktop did not answer in time: not known (not told yet)
};

// EmailInvoice: prepares one message for the invoice shown. The invoice
// text (with the business block, CR LF line breaks) goes on the clipboard
// and the e-mail program opens a message to the customer. Where the message
// window can be found, the invoice is pasted into it and the clipboard gets
// its earlier text back; where it cannot (Linux), the text is also passed
// as the message body, stays on the clipboard, and the hint window follows
// while ShowEmailFontHint is on. When no e-mail program took the message,
// the user is told why and that the invoice is on the clipboard.
EmailOutcome EmailInvoice(Platform& platform, InvoiceOutputHost& host);

// The text telling that the desktop did not answer in time for a message to
// `address`: it may or may not have opened.
QString EmailNoAnswerText(const QString& address);
