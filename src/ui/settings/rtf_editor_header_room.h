#pragma once

#include <QLabel>

#include <memory>

class QPrinter;
class QTimer;
class RichTextControl;
struct HeaderRoom;

// The header editor's word on the header's height ("lblHeaderRoom" in its
// status bar): whether the header being edited fits in the room above the
// invoice on the printed page, or how many of the invoice's lines it prints
// over. Follows every change of the text.
class HeaderRoomLabel : public QLabel {
    Q_OBJECT
public:
    HeaderRoomLabel(RichTextControl& header, QWidget* parent = nullptr);
    ~HeaderRoomLabel() override;

    // Measures the header now (otherwise done once the changes of the
    // moment have been made).
    void refresh();

    // The short text for a measured header.
    static QString TextFor(const HeaderRoom& room, bool blank);

private:
    RichTextControl& m_header;
    std::unique_ptr<QPrinter> m_page;
    QTimer* m_pending = nullptr;
};
