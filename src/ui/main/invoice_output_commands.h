#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class InvoiceOutputHost;
class PreviewWindow;
struct Platform;

// The main window's output commands: what "&Print Invoice" (Ctrl+P),
// "Print Pre&view" (Ctrl+W), "&E-mail Invoice" (Ctrl+E), "Copy Entire
// Invoice to Clipboard" (Ctrl+I) and their toolbar pictures run. One run at
// a time: while a command runs (its questions and windows included), the
// others return at once, and runningChanged() lets the window disable their
// menu items and toolbar pictures.
class InvoiceOutputCommands : public QObject {
    Q_OBJECT
public:
    InvoiceOutputCommands(Platform& platform, InvoiceOutputHost& host, QObject* parent = nullptr);
    ~InvoiceOutputCommands() override;

    void Print();
    // "&Print" in the preview hands over to the print command.
    void Preview();
    void Email();
    void CopyInvoice();
    // "Save Invoice as P&DF..." and "E-mail Invoice as PDF...".
    void SavePdf();
    void EmailPdf();
    // "Save E-Invoice (XML)..." and "Save Invoice as Factur-X PDF...".
    void SaveEInvoice();
    void SaveFacturX();

    // Where the PDF file dialog opens; unless set, the folder last saved
    // to, kept in the preferences file.
    void setDocumentsFolder(const QString& folder) { m_documentsFolder = folder; }
    void setPreferencesFile(const QString& file) { m_preferencesFile = file; }

    // An output command is running.
    bool isRunning() const { return m_running; }

    // The preview window (frmPreview), created once and reused; null until
    // the first preview.
    PreviewWindow* previewWindow() const;

Q_SIGNALS:
    // An output command began (true) or ended (false).
    void runningChanged(bool running);

private:
    QString saveFolder() const;
    // Runs the command unless one is running already.
    template <typename Command> void runExclusive(Command command);

    Platform& m_platform;
    InvoiceOutputHost& m_host;
    QPointer<PreviewWindow> m_preview; // a child of the main window
    QString m_documentsFolder;
    QString m_preferencesFile;
    bool m_running = false;
};
