/*
 * Shows in a status-bar label whether the edited header fits above the invoice on the printed
 * page. Each text change restarts a single-shot zero-interval timer, so a burst of edits leads to
 * one call of refresh. refresh measures the header against an invoice page printer and sets the
 * label's text, plus a tooltip only when the header is too tall.
 */
#include "ui/settings/rtf_editor_header_room.h"

#include "platform/rtf/rich_text_control.h"
#include "ui/common/printed_page.h"

#include <QPrinter>
#include <QTimer>

HeaderRoomLabel::HeaderRoomLabel(RichTextControl& header, QWidget* parent)
    : QLabel(parent), m_header(header), m_page(NewInvoicePagePrinter()) {
    setObjectName(QStringLiteral("lblHeaderRoom"));
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    // Typing goes on undisturbed: a burst of changes is measured once.
    m_pending = new QTimer(this);
    m_pending->setSingleShot(true);
    // A zero interval fires once control returns to the event loop, so the changes made in one
    // pass are measured together.
    m_pending->setInterval(0);
    connect(m_pending, &QTimer::timeout, this, &HeaderRoomLabel::refresh);
    connect(&m_header, &QTextEdit::textChanged, m_pending, qOverload<>(&QTimer::start));
    refresh();
}

HeaderRoomLabel::~HeaderRoomLabel() = default;

void HeaderRoomLabel::refresh() {
    // Stopping the timer drops a measurement that is still pending when refresh is called
    // directly.
    m_pending->stop();
    const HeaderRoom room = MeasureHeaderRoom(m_header, *m_page);
    const bool blank = IsBlankHeader(m_header);
    setText(TextFor(room, blank));
    const QString tooTall = HeaderTooTallText(room);
    setToolTip(tooTall.isEmpty() ? QString()
                                 : tooTall + QStringLiteral("  Make the header shorter: fewer "
                                                            "lines, smaller text or picture."));
    setAccessibleDescription(toolTip());
}

QString HeaderRoomLabel::TextFor(const HeaderRoom& room, bool blank) {
    // A blank header wins over any measured overlap; otherwise, for example, three overprinted
    // lines read "first 3 lines".
    if (blank)
        return QStringLiteral("No header: the business lines print instead");
    const int lines = room.linesOverprinted();
    if (lines == 0)
        return QStringLiteral("The header fits above the invoice");
    return lines == 1 ? QStringLiteral("Header too tall: prints over the invoice's first line")
                      : QStringLiteral("Header too tall: prints over the invoice's first %1 lines")
                            .arg(lines);
}
