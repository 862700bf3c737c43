#pragma once

class InvoiceOutputHost;
class PreviewWindow;
struct Platform;

// The preview command ("Print Pre&view", Ctrl+W, the toolbar's preview
// picture): after the output prologue, previews the invoice shown or each
// selected invoice in list order in the preview window. Returns true when
// the user chose "&Print" there: the caller then runs the print command,
// which prints according to the list's selection.
bool RunPreviewCommand(Platform& platform, InvoiceOutputHost& host, PreviewWindow& window);
