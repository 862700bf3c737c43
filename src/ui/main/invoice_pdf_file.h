#pragma once

#include "platform/printing.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// The PDF files of one run: each job of the printer it hands out is written
// into a private temporary folder first and put in its place only when the
// whole run succeeded, so a failed or abandoned run leaves no half-written
// file and replaces nothing.
class PdfFiles {
public:
    // One file of the run: where it goes and the title it carries.
    struct Job {
        QString target;
        QString title;
        QString written; // the temporary file
    };
    // Names the next job (called as each job begins).
    using NameJob = std::function<Job()>;

    // `author` is stored as the document's author (the business name).
    explicit PdfFiles(QString author);

    // False when no private temporary folder could be made.
    bool isValid() const { return m_folder.isValid(); }
    QString folder() const { return m_folder.path(); }

    // A printer whose jobs become PDF files on the page a printout has
    // (DefaultPageLayout: the default printer's paper, else the region's).
    std::unique_ptr<TextPrinter> printer(NameJob nameJob);

    // Jobs written as PDF/A-1b (fonts embedded, an output intent), the
    // ground a Factur-X PDF is made on. Set before printer().
    void setArchival(bool archival) { m_archival = archival; }

    const QList<Job>& jobs() const { return m_jobs; }

    // Copies a written job into its target in one step (a file of that name
    // is replaced only once the new one is whole), with the author set.
    // Empty on success, otherwise why it failed.
    QString place(const Job& job) const;

private:
    QTemporaryDir m_folder;
    QString m_author;
    QList<Job> m_jobs;
    bool m_archival = false;
};

// The PDF bytes with the creator entry of the document information (the
// object the trailer's /Info names) turned into the author entry. Qt's PDF
// writer stores no author; the business name is written as the creator and
// renamed here, the two keys having the same length, so that every byte
// offset of the file stays valid.
QByteArray WithCreatorAsAuthor(QByteArray pdf);

// The file name proposed for invoices: "Invoice_1007.pdf" for one,
// "Invoices_1007-1009.pdf" for several in one file.
QString ProposedPdfName(const QStringList& invoiceNumbers);
