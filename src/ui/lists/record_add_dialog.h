#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

class QCheckBox;
class QLineEdit;
class RecordAddForm;
struct Platform;

// The dialog that adds one customer or one product: a column of labelled
// text boxes, perhaps a check box, OK and Cancel. OK asks about an
// incomplete entry, then appends the record; the dialog is accepted only
// when the record was written. A failed write is reported and the dialog
// stays open with everything typed.
class RecordAddDialog : public QDialog {
    Q_OBJECT
public:
    // Placed 99 twips right of and below `mainWindow`'s top left corner.
    RecordAddDialog(Platform& platform, const RecordAddForm& form, QWidget* mainWindow,
                    QWidget* parent = nullptr);

    // Shows a dialog modally; true when it appended a record.
    static bool addRecord(Platform& platform, const RecordAddForm& form, QWidget* mainWindow,
                          QWidget* parent);

    QStringList texts() const;
    bool checked() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void ok();

    Platform& m_platform;
    const RecordAddForm& m_form;
    QList<QLineEdit*> m_fields;
    QCheckBox* m_check = nullptr;
};
