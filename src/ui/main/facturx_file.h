#pragma once

#include "ui/main/invoice_pdf_file.h"

#include <QByteArray>
#include <QString>

#include <functional>

class Prompter;
class RichTextControl;

// Puts a job of an archival PdfFiles run in place as a Factur-X PDF: its
// pages with the invoice's XML attached, written in one step (a file of
// that name is replaced only once the new one is whole). Empty on success,
// otherwise why it failed.
QString PlaceFacturX(const PdfFiles::Job& job, const QByteArray& xml, const QString& author);

// Prints one invoice (the header above its text, as a printout has it)
// and writes it to `target` as a Factur-X PDF with `xml` attached; `title`
// and `author` go into the document information. A printing error is put
// to `prompter` as printing puts it. Empty on success, otherwise why
// nothing was written.
QString WriteFacturXFile(const QString& target, const QString& title, RichTextControl& header,
                         const std::function<QString(bool withBusinessBlock)>& invoiceText,
                         const QByteArray& xml, const QString& author, Prompter& prompter);
