#pragma once

#include "store/data_folder.h"
#include "ui/lists/list_entries.h"
#include "ui/main/toolbar_icons.h"

#include <QByteArrayView>
#include <QKeySequence>
#include <QList>
#include <QString>

#include <memory>

class MainWindow;
class RecordAddForm;

// A find command of a list window's File menu.
struct FindCommand {
    QString name; // objectName of the menu item
    QString caption;
    QKeySequence key;
    QString prompt;
    QString title;
    int field = 0; // the record value searched
};

// What a list window shows and offers: the customer and product lists are
// one window with two such designs.
struct ListWindowDesign {
    QString objectName;
    QString caption;
    int leftTwips = 0, topTwips = 0, widthTwips = 0, heightTwips = 0;
    bool fixedWidth = false; // only the height can change
    ToolbarPicture picture = ToolbarPicture::CustomerList;
    QString pictureName;
    QString pictureToolTip;
    QString instruction;
    QString heading;      // column heading above the list; empty: none
    QString rightHeading; // heading at the right above the list; empty: none
    QString rightHeadingName;

    QString addCaption;
    QString deleteCaption;
    QList<FindCommand> finds;
    QString showAllCaption;
    QKeySequence showAllKey;

    // The question after a record was added ("add another?"); empty: none.
    QString addAnotherQuestion;
    QString addAnotherTitle;
    // Whether the focus goes to the list and the last entry is highlighted
    // when the window is back from a question or dialog.
    bool highlightLastOnReturn = false;

    QString deleteFailure; // said when a record could not be deleted
    // Asked by the main window's command when the file does not exist.
    QString missingQuestion;
    QString missingTitle;
    // The help topic that F1 opens.
    int helpTopic = 0;
};

// The records behind a list window: the customers of CUSTOMER.v5 or the
// products of PRODUCTS.v5.
class RecordListKind {
public:
    virtual ~RecordListKind() = default;

    virtual const ListWindowDesign& design() const = 0;
    virtual QString fileName() const = 0;
    virtual bool fileExists() const = 0;

    // Compacts and reads the file, keeps its records for insert(), and
    // returns the entries to list, sorted. `compaction` receives the outcome
    // of dropping blank lines.
    virtual ListEntries load(const ListFind& find, FileResult* compaction) = 0;
    // Deletes the line at `position` while it still holds `storedLine` (as
    // the entries read it); otherwise leaves the file alone and fails.
    virtual FileResult deleteLine(qint64 position, QByteArrayView storedLine) const = 0;
    virtual std::unique_ptr<RecordAddForm> addForm() const = 0;

    // Why the record at `position` (of the last load) cannot go into the
    // invoice; empty when it can.
    virtual QString insertRefusal(qint64 position) const = 0;
    // Puts the record at `position` (of the last load) into the invoice the
    // main window shows, which is already marked modified. True when the
    // list window closes afterwards.
    virtual bool insert(qint64 position, MainWindow& main) = 0;
};
