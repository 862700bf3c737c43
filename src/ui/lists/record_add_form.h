#pragma once

#include "store/data_folder.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

// One text box of an add dialog.
struct AddField {
    QString name;  // objectName, e.g. "Address_0"
    QString label; // empty: the box shares the label above it
    int maxLength = 30;
    bool selectAllOnFocus = false;
    // An amount: on OK a number typed with the region's separators ("45,50"
    // in de_DE) is put in the program's form ("45.50").
    bool amount = false;
};

// What an add dialog shows: the customer and product add dialogs are one
// dialog with two such designs.
struct AddFormDesign {
    QString objectName;
    QString caption;
    int widthTwips = 0;
    int heightTwips = 0;
    QList<AddField> fields;
    QString checkBoxName; // empty: no check box
    QString checkBoxCaption;
    // Fields that must not be empty (blanks count as text), and the
    // question asked when one is.
    QList<int> requiredFields;
    QString incompleteQuestion;
    // Fields that receive "0.00" when they are empty on OK.
    QList<int> zeroWhenEmpty;
    // Said when the record could not be written.
    QString appendFailure;
    // The help topic that F1 opens.
    int helpTopic = 0;
};

// The record kind behind an add dialog: its design and how a record made of
// the typed texts is appended to its file.
class RecordAddForm {
public:
    virtual ~RecordAddForm() = default;
    virtual const AddFormDesign& design() const = 0;
    // Appends the record of `texts` (one per field) and the check box.
    virtual FileResult append(const QStringList& texts, bool checked) const = 0;
};
