// The header editor tells, while the header is edited, whether it fits in
// the room above the invoice on the printed page, measured as printing
// measures it.
#include "platform/rtf/rich_text_control.h"
#include "ui/common/printed_page.h"
#include "ui/settings/rtf_editor_fixture.h"
#include "ui/settings/rtf_editor_status.h"

#include <QLabel>
#include <QPrinter>
#include <QTest>

namespace {

QByteArray Lines(int count) {
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs24 ";
    for (int i = 1; i <= count; ++i)
        rtf += "Header line " + QByteArray::number(i) + "\\par ";
    return rtf + "}";
}

QLabel* RoomLabel(RtfEditorFixture& f) {
    return f.editor().statusPanels()->findChild<QLabel*>(QStringLiteral("lblHeaderRoom"));
}

} // namespace

class TestRtfEditorHeaderRoom : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Typing lines until the header no longer fits, then clearing it: the
    // status bar follows, and says what the preview and printing find.
    void statusBarFollowsTheHeadersHeight() {
        RtfEditorFixture f;
        f.writeHeader(Lines(6));
        f.open();
        QLabel* room = RoomLabel(f);
        QVERIFY(room);
        QVERIFY(room->isVisible());
        QCOMPARE(room->text(), QStringLiteral("The header fits above the invoice"));
        QCOMPARE(room->toolTip(), QString());

        RichTextControl* text = f.editor().textArea();
        text->setFocus();
        QTest::keyClick(text, Qt::Key_End, Qt::ControlModifier);
        for (int i = 0; i < 4; ++i) {
            QTest::keyClicks(text, QStringLiteral("More"));
            QTest::keyClick(text, Qt::Key_Return);
        }
        const std::unique_ptr<QPrinter> page = NewInvoicePagePrinter();
        const HeaderRoom measured = MeasureHeaderRoom(*text, *page);
        QVERIFY(measured.linesOverprinted() > 0);
        QTRY_COMPARE(room->text(),
                     QStringLiteral("Header too tall: prints over the invoice's first %1 line%2")
                         .arg(measured.linesOverprinted())
                         .arg(measured.linesOverprinted() == 1 ? "" : "s")
                         .replace(QStringLiteral("first 1 line"), QStringLiteral("first line")));
        QVERIFY(room->toolTip().startsWith(HeaderTooTallText(measured)));

        QTest::keyClick(text, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(text, Qt::Key_Delete);
        QTRY_COMPARE(room->text(), QStringLiteral("No header: the business lines print instead"));
    }
};

QTEST_MAIN(TestRtfEditorHeaderRoom)
#include "test_rtf_editor_header_room.moc"
