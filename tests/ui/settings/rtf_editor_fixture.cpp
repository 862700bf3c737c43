/*
 * Gives tests a temporary data folder holding header.rtf and an RTFEditor opened on that file,
 * shown and active, plus shortcuts to its text area, actions, toolbar buttons and combo boxes.
 * Files are written into the folder before open() builds the editor. Every editor helper
 * dereferences m_editor, so open() must run first. The destructor destroys the editor before
 * anything else is torn down.
 */
#include "ui/settings/rtf_editor_fixture.h"

#include "platform/rtf/rich_text_control.h"
#include "ui/settings/rtf_editor_toolbar.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QTest>
#include <QToolButton>

RtfEditorFixture::RtfEditorFixture() = default;

RtfEditorFixture::~RtfEditorFixture() {
    m_editor.reset();
}

// If the file cannot be opened, nothing is written and the caller is not told.
void RtfEditorFixture::writeFile(const QString& name, const QByteArray& content) const {
    QFile file(m_folder.path() + u'/' + name);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
}

void RtfEditorFixture::writeHeader(const QByteArray& rtf) const {
    writeFile(QStringLiteral("header.rtf"), rtf);
}

QByteArray RtfEditorFixture::readHeader() const {
    QFile file(headerPath());
    // A missing or unreadable header gives an empty array, the same result as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

RTFEditor& RtfEditorFixture::open() {
    m_editor =
        std::make_unique<RTFEditor>(platform, m_folder.path() + QStringLiteral("/header.rtf"));
    m_editor->show();
    // After the warning the test goes on with the editor anyway.
    if (!QTest::qWaitForWindowActive(m_editor.get()))
        qWarning("the editor did not become active");
    return *m_editor;
}

void RtfEditorFixture::setDocument(const QByteArray& rtf, int start, int length) {
    RichTextControl* text = m_editor->textArea();
    text->setRtf(rtf);
    // A negative length selects from start to the end of the plain text. For example, with 10
    // characters and start 3, the length becomes 7.
    text->setSelection(start, length < 0 ? text->plainText().size() - start : length);
}

QAction* RtfEditorFixture::entry(const char* name) const {
    return m_editor->findChild<QAction*>(QLatin1String(name));
}

QAbstractButton* RtfEditorFixture::toolButton(const QString& key) const {
    RtfEditorToolbar* toolbar = m_editor->toolbar();
    // Gives null when the action's widget is not a button.
    return qobject_cast<QAbstractButton*>(toolbar->widgetForAction(toolbar->button(key)));
}

QComboBox* RtfEditorFixture::box(const char* name) const {
    return m_editor->findChild<QComboBox*>(QLatin1String(name));
}

void RtfEditorFixture::click(const QString& key) const {
    QTest::mouseClick(toolButton(key), Qt::LeftButton);
}

void RtfEditorFixture::choose(QComboBox* box, const QString& text) const {
    const int index = box->findText(text);
    if (index < 0) {
        qWarning("no entry %s", qPrintable(text));
        return;
    }
    // The popup is opened first so that the list view is shown, and the Return key commits its
    // current row as a keyboard user would.
    box->showPopup();
    QAbstractItemView* list = box->view();
    list->setCurrentIndex(box->model()->index(index, box->modelColumn()));
    QTest::keyClick(list, Qt::Key_Return);
}
