#pragma once

#include "platform/rtf/rich_text_control.h"

#include <QDialog>
#include <QList>

class QButtonGroup;
class QLineEdit;
class QListWidget;
class QPushButton;

// The header editor's "Tabs" dialog: the tab stops of the selected
// paragraphs, each a position (in inches, or in centimetres where the
// regional settings measure in metric) and a kind (left, centre, right,
// decimal). Set adds a stop or changes the one at the same position, Clear
// removes the chosen stop, Clear All every stop. Enter in the position
// box sets the stop and keeps the dialog open for the next; OK closes it.
class RtfEditorTabsDialog : public QDialog {
    Q_OBJECT
public:
    using TabStop = RichTextControl::TabStop;

    explicit RtfEditorTabsDialog(const QList<TabStop>& stops, QWidget* parent = nullptr);

    QList<TabStop> stops() const { return m_stops; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setStop();
    void clearStop();
    void clearAll();
    void showStops();
    void showChosenStop();
    void updateButtons();
    QString positionText(int twips) const;
    std::optional<int> typedTwips() const;

    QList<TabStop> m_stops;
    double m_twipsPerUnit = 1440;
    QListWidget* m_list = nullptr;
    QLineEdit* m_position = nullptr;
    QButtonGroup* m_kinds = nullptr;
    QPushButton* m_set = nullptr;
    QPushButton* m_clear = nullptr;
    QPushButton* m_clearAll = nullptr;
};
