#pragma once

#include "doubles/test_platform.h"
#include "ui/settings/rtf_editor.h"

#include <QTemporaryDir>

#include <memory>

class QAction;
class QAbstractButton;
class QComboBox;

// A data folder with a header.rtf and a header editor opened on it as the
// settings window opens it, shown and active.
class RtfEditorFixture {
public:
    RtfEditorFixture();
    ~RtfEditorFixture();

    QString headerPath() const { return m_folder.path() + QStringLiteral("/header.rtf"); }
    QString folderPath() const { return m_folder.path(); }
    void writeHeader(const QByteArray& rtf) const;
    void writeFile(const QString& name, const QByteArray& content) const;
    QByteArray readHeader() const;

    // Opens the editor on header.rtf, shown and active.
    RTFEditor& open();
    RTFEditor& editor() { return *m_editor; }
    // Replaces the document and selects the characters from start on.
    void setDocument(const QByteArray& rtf, int start = 0, int length = -1);

    QAction* entry(const char* name) const;
    QAbstractButton* toolButton(const QString& key) const;
    QComboBox* box(const char* name) const;
    // Clicks the toolbar button with the given key.
    void click(const QString& key) const;
    // Chooses an entry of a toolbar box as the user does (opening it and
    // picking the entry with the keyboard).
    void choose(QComboBox* box, const QString& text) const;

    TestPlatform platform;

private:
    QTemporaryDir m_folder;
    std::unique_ptr<RTFEditor> m_editor;
};
