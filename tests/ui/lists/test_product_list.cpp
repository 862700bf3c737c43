// The product list window driven as a user drives it from the main window.
#include "list_window_support.h"

#include "store/product_store.h"
#include "ui/common/twips.h"
#include "ui/main/invoice_form.h"
#include "ui/main/invoice_line_edit.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include <memory>

namespace {

// Stored product lines as the product file holds them. The number, name and the final Y/N tax flag
// are the parts these tests check. Bolt's lowercase "a" number and lowercase "y" flag probe
// ordering and flag reading without regard to case.
const QByteArray Widget = "\"B-200\",\"Widget\",\"1.00\",\"2.50\",\"Parts\",\"N\"";
const QByteArray Bolt = "\"a-100\",\"Bolt\",\"0.05\",\"0.10\",\"Parts\",\"y\"";
const QByteArray Crate = "\"C-300\",\"Crate\",\"4.00\",\"9.00\",\"Boxes\",\"N\"";
// Name of the product file that startWith writes and readFile checks.
const QString Products = ProductStore::FileName;

QString LineOf(const QByteArray& stored) {
    // Appends the CR LF a file line carries and parses it as one product record. It renders that
    // record with the same function the window's rows are compared against, so expectations follow
    // any change in row layout.
    const ProductList list(RecordList(stored + "\r\n", ProductRecord::ValueCount));
    return ProductListLine(list.at(0), true);
}

// Part_No, Desc, Qty, Price, Extended and the tick of item line `index`.
QStringList ItemLine(MainWindowFixture& f, int index) {
    // Copies the record the main window shows now. A row therefore reflects every insertion made
    // before the list closed.
    const InvoiceLine line = f.window().ShownRecord().Lines[size_t(index)];
    return {line.Part_No, line.Desc, line.Qty, line.Price, line.Extended, line.TaxExempt};
}

// The sound the program plays after an insertion, in its program folder.
QString SoundPath() {
    // Only whether the file exists matters to the tests; setSound creates or removes it.
    return QCoreApplication::applicationDirPath() + QStringLiteral("/message2.wav");
}

} // namespace

class TestProductList : public QObject {
    Q_OBJECT
    std::unique_ptr<MainWindowFixture> f;

    void startWith(const QList<QByteArray>& lines) {
        // Each run starts with one invoice for "Ada", so an invoice is shown when the list opens.
        f->writeFile(Products, CrLf(lines));
        f->startWithInvoices({QStringLiteral("Ada")});
    }
    void open(std::function<void(RecordListWindow&)> act) {
        // The `false` picks the product list rather than the customer list, as the two rows of
        // instructionNamesTheFileMenu show.
        OpenListWindow(*f, OpenBy::Key, false, std::move(act));
    }
    // Gives the invoice shown these quantities (and descriptions).
    void setLines(const QStringList& quantities, const QStringList& descriptions = {}) {
        // Changes only the first quantities.size() and descriptions.size() lines; later lines keep
        // their stored text. It then shows the record again under the same invoice number.
        InvoiceRecord record = f->window().ShownRecord();
        for (int i = 0; i < quantities.size(); ++i)
            record.Lines[size_t(i)].Qty = quantities[i];
        for (int i = 0; i < descriptions.size(); ++i)
            record.Lines[size_t(i)].Desc = descriptions[i];
        f->form().showRecord(record, f->window().ShownInvoiceNumber().toLongLong());
    }
    // Removing first keeps a file left by an earlier row from making the silent case play.
    void setSound(bool present) {
        QFile::remove(SoundPath());
        if (present) {
            QFile sound(SoundPath());
            QVERIFY(sound.open(QIODevice::WriteOnly));
            // A four-byte file is enough, since only its presence is tested.
            sound.write("RIFF");
        }
    }

private Q_SLOTS:
    // Every test function, and every data row, gets a new fixture and so a new temporary folder.
    void init() { f = std::make_unique<MainWindowFixture>(); }
    void cleanup() {
        // Fails when a scripted answer was never used, and lists the prompts no answer was
        // scripted for.
        QVERIFY2(f->test().allScriptUsed(), qPrintable(f->test().unexpected().join(u'\n')));
        f.reset();
        QFile::remove(SoundPath());
    }

    void opensSortedByNumber_data() {
        QTest::addColumn<QString>("taxWord");
        QTest::addColumn<QString>("heading");
        QTest::newRow("TAX") << QStringLiteral("TAX") << QStringLiteral("Tax Exempt");
        QTest::newRow("vat, any case") << QStringLiteral("vat") << QStringLiteral("VAT Exempt");
        QTest::newRow("GST") << QStringLiteral("GST") << QStringLiteral("GST Exempt");
    }
    // The file order is B-200, a-100, C-300, and the expected rows are a-100, B-200, C-300. The
    // entries are sorted by number without regard to case.
    void opensSortedByNumber() {
        QFETCH(QString, taxWord);
        QFETCH(QString, heading);
        startWith({Widget, Bolt, Crate});
        // Set after start-up but before the list opens: the heading comes from the tax word at
        // opening, upper-cased ("vat" gives "VAT Exempt").
        f->settings().derived.TaxWord = taxWord;
        open([&](RecordListWindow& window) {
            QCOMPARE(window.objectName(), QStringLiteral("Products"));
            QCOMPARE(window.windowTitle(), QStringLiteral("Product List"));
            QCOMPARE(Listed(window), (QStringList{LineOf(Bolt), LineOf(Widget), LineOf(Crate)}));
            QCOMPARE(window.findChild<QLabel*>(QStringLiteral("lblTaxExempt"))->text(), heading);
            // Only the height can change.
            QCOMPARE(window.minimumWidth(), window.maximumWidth());
            // 12100 twips is turned into pixels for this window's screen, so the check holds at
            // any resolution.
            QCOMPARE(window.width(), Twips::of(&window).toPixelsX(12100));
        });
    }

    // The instruction names the File menu as the menu bar shows it, without
    // the "&" that marks its access key.
    void instructionNamesTheFileMenu_data() {
        QTest::addColumn<bool>("customers");
        QTest::newRow("customer list") << true;
        QTest::newRow("product list") << false;
    }
    void instructionNamesTheFileMenu() {
        QFETCH(bool, customers);
        // A customer record is written so that the customer row of this test has a list to open.
        f->writeFile(QStringLiteral("CUSTOMER.v5"), CrLf({"\"Ada\",\"\",\"\",\"\",\"\""}));
        startWith({Widget});
        OpenListWindow(*f, OpenBy::Key, customers, [](RecordListWindow& window) {
            const QString text = window.findChild<QLabel*>(QStringLiteral("Label1"))->text();
            QVERIFY2(text.contains(QStringLiteral("  Use the File pull-down menu to add, delete, "
                                                  "or modify your ")),
                     qPrintable(text));
            QVERIFY(!text.contains(u'&'));
        });
    }

    // --- Insertion -----------------------------------------------------------------

    void insertFillsTheFirstFreeLine_data() {
        QTest::addColumn<QStringList>("quantities");
        QTest::addColumn<QStringList>("descriptions");
        QTest::addColumn<int>("line");
        QTest::newRow("after quantities 2 and 5") << QStringList{"2", "5"} << QStringList{} << 2;
        QTest::newRow("a description without quantity is overwritten")
            << QStringList{"2", ""} << QStringList{"", "note"} << 1;
        // When all 15 lines have quantities, the last line, index 14, is overwritten.
        QTest::newRow("all fifteen taken: the last")
            << QStringList(15, QStringLiteral("3")) << QStringList{} << 14;
    }
    void insertFillsTheFirstFreeLine() {
        QFETCH(QStringList, quantities);
        QFETCH(QStringList, descriptions);
        QFETCH(int, line);
        startWith({Widget, Bolt});
        setLines(quantities, descriptions);
        open([](RecordListWindow& window) {
            // Row 1 is Widget, because a-100 sorts first.
            ClickRow(window, 1);
            PressInList(window, Qt::Key_Return);
            // The window stays open with the same entry highlighted.
            QVERIFY(window.isVisible());
            QCOMPARE(HighlightedRow(window), 1);
        });
        // One unit at 2.50 gives an extended amount of 2.50; the N tax flag comes from the record.
        QCOMPARE(ItemLine(*f, line), (QStringList{"B-200", "Widget", "1", "2.50", "2.50", "N"}));
        QVERIFY(f->window().IsModified());
    }

    // The list opens with the keyboard on its first entry, chosen: Enter
    // inserts it at once, Down goes to the second.
    void keysPickFromTheOpenedList_data() {
        QTest::addColumn<int>("downs");
        QTest::addColumn<QString>("inserted");
        // With no Down press the pre-chosen row 0, a-100, is inserted.
        QTest::newRow("enter") << 0 << "a-100";
        QTest::newRow("down, enter") << 1 << "B-200";
    }
    void keysPickFromTheOpenedList() {
        QFETCH(int, downs);
        QFETCH(QString, inserted);
        startWith({Widget, Bolt});
        open([&](RecordListWindow& window) {
            QCOMPARE(HighlightedRow(window), 0);
            for (int i = 0; i < downs; ++i)
                Press(window, Qt::Key_Down);
            Press(window, Qt::Key_Return);
        });
        QCOMPARE(ItemLine(*f, 0).first(), inserted);
    }

    // Several products in a row, by Enter and by double-click; each plays
    // the sound when the program has it.
    void insertsOneAfterAnother_data() {
        QTest::addColumn<bool>("soundPresent");
        QTest::newRow("with message2.wav") << true;
        QTest::newRow("without it: silence") << false;
    }
    void insertsOneAfterAnother() {
        QFETCH(bool, soundPresent);
        setSound(soundPresent);
        startWith({Widget, Bolt});
        open([](RecordListWindow& window) {
            ClickRow(window, 0);
            PressInList(window, Qt::Key_Return);
            DoubleClickRow(window, 1);
            QVERIFY(window.isVisible());
        });
        QCOMPARE(ItemLine(*f, 0), (QStringList{"a-100", "Bolt", "1", "0.10", "0.10", "Y"}));
        QCOMPARE(ItemLine(*f, 1), (QStringList{"B-200", "Widget", "1", "2.50", "2.50", "N"}));
        // The stored lowercase "y" both shows as "Y" and ticks the line's box.
        QCOMPARE(f->form().line(0).taxExempt->isChecked(), true);
        const QStringList played =
            soundPresent ? QStringList{SoundPath(), SoundPath()} : QStringList();
        QCOMPARE(f->test().sound.played(), played);
    }

    // The record's own texts go into the line: a 39-character name and a
    // nine-character price arrive whole, whatever the list's columns hold.
    void insertTakesTheRecordsOwnTexts() {
        // 39 is also the name field's length limit in the add dialog. The nine-character price
        // "12,345.67" matches the price limit of 9.
        const QString name = QStringLiteral("Stainless steel hex bolt M8 x 40, A2-70");
        QCOMPARE(name.size(), 39);
        startWith(
            {"\"LONG-1\",\"" + name.toLatin1() + "\",\"123,456.78\",\"12,345.67\",\"\",\"N\""});
        open([](RecordListWindow& window) {
            ClickRow(window, 0);
            // The keypad's Enter key inserts just as Return does.
            PressInList(window, Qt::Key_Enter, Qt::KeypadModifier);
        });
        QCOMPARE(ItemLine(*f, 0),
                 (QStringList{"LONG-1", name, "1", "12,345.67", "12,345.67", "N"}));
    }

    // A name longer than an invoice field holds is refused before anything
    // changes (it would be cut); the window stays open for another product.
    void insertRefusesAProductNameTheInvoiceCannotHold() {
        // B-200 sorts before HUGE-1, so row 0 is Widget and row 1 is the oversized record.
        startWith(
            {"\"HUGE-1\",\"" + QByteArray(40000, 'n') + "\",\"1.00\",\"2.00\",\"\",\"N\"", Widget});
        const InvoiceRecord before = f->window().ShownRecord();
        // The Ok answers the refusal message that the first attempt raises.
        f->prompter().answer(MessageAnswer::Ok);
        open([this](RecordListWindow& window) {
            ClickRow(window, 1); // listed after B-200
            PressInList(window, Qt::Key_Return);
            QVERIFY(window.isVisible());
            QCOMPARE(ItemLine(*f, 0).first(), QString());
            ClickRow(window, 0);
            PressInList(window, Qt::Key_Return);
        });
        const AskedQuestion& asked = f->prompter().asked().value(0);
        QVERIFY2(asked.text.startsWith(QStringLiteral("The product's name is 40,000 characters "
                                                      "long, but a field of the invoice holds at "
                                                      "most 32,767.")),
                 qPrintable(asked.text));
        QCOMPARE(asked.title, QStringLiteral("Product List"));
        QCOMPARE(ItemLine(*f, 0).first(), QStringLiteral("B-200"));
        QCOMPARE(f->window().ShownRecord().Lines[1], before.Lines[1]); // nothing else arrived
    }

    // Back in the main window after the list closes, the keyboard is on the
    // quantity of the line filled last, also when the insertion started a
    // new invoice; without an insertion it stays where it was.
    void focusReturnsToTheQuantityOfTheLineFilled_data() {
        QTest::addColumn<bool>("invoiceShown");
        QTest::addColumn<int>("insertions");
        QTest::addColumn<int>("focusedLine"); // -1: the field focused before
        QTest::newRow("two products") << true << 2 << 1;
        QTest::newRow("one product into a new invoice") << false << 1 << 0;
        QTest::newRow("none") << true << 0 << -1;
    }
    void focusReturnsToTheQuantityOfTheLineFilled() {
        QFETCH(bool, invoiceShown);
        QFETCH(int, insertions);
        QFETCH(int, focusedLine);
        startWith({Widget, Bolt});
        if (!invoiceShown) {
            f->form().setInvoiceNumberText(QString());
            f->prompter().answer(MessageAnswer::Yes); // Create a new invoice?
        }
        // A known starting field, which the "none" row expects the keyboard to stay on.
        f->form().note(0)->setFocus(Qt::OtherFocusReason);
        open([insertions](RecordListWindow& window) {
            for (int i = 0; i < insertions; ++i)
                PressInList(window, Qt::Key_Return);
        });
        QWidget* expected = focusedLine >= 0
                                ? static_cast<QWidget*>(f->form().line(focusedLine).qty)
                                : static_cast<QWidget*>(f->form().note(0));
        // The field that takes the keyboard when the window is active again.
        QTRY_COMPARE(f->window().focusWidget(), expected);
    }

    void insertWithoutInvoiceShownAsks() {
        startWith({Widget});
        // Clearing the number leaves no invoice shown, so each insertion first asks whether to
        // create one.
        f->form().setInvoiceNumberText(QString());
        f->prompter().answer(MessageAnswer::No);
        f->prompter().answer(MessageAnswer::Yes);
        open([this](RecordListWindow& window) {
            ClickRow(window, 0);
            PressInList(window, Qt::Key_Return);
            QCOMPARE(ItemLine(*f, 0).first(), QString());
            PressInList(window, Qt::Key_Return);
        });
        QCOMPARE(f->prompter().askedTexts(),
                 (QStringList{"Create a new invoice?", "Create a new invoice?"}));
        QVERIFY(!f->window().ShownInvoiceNumber().isEmpty());
        QCOMPARE(ItemLine(*f, 0).first(), QStringLiteral("B-200"));
    }

    // --- Add ------------------------------------------------------------------------------

    // Amounts are stored in two-decimal form, an empty one as 0.00 and any
    // other text unchanged; after a save the next product can follow.
    void addStoresAmountsAndOffersAnother() {
        startWith({Widget});
        // Yes after the first save opens the second dialog; No after the second ends the sequence.
        f->prompter().answer(MessageAnswer::Yes); // Add another?
        f->prompter().answer(MessageAnswer::No);  // Add another?
        open([&](RecordListWindow& window) {
            WhenAddDialogShown(*f, [](QDialog& dialog) {
                QCOMPARE(dialog.objectName(), QStringLiteral("ProductsAdd"));
                QCOMPARE(dialog.windowTitle(), QStringLiteral("Add Product"));
                // Limits in stored field order: number 15, name 39, cost 9, price 9 and category
                // 15.
                const QList<QPair<const char*, int>> limits = {{"Product_0", 15},
                                                               {"Product_1", 39},
                                                               {"Product_2", 9},
                                                               {"Product_3", 9},
                                                               {"Product_4", 15}};
                for (const auto& [box, limit] : limits)
                    QCOMPARE(Box(dialog, box)->maxLength(), limit);
                auto* exempt = dialog.findChild<QCheckBox*>(QStringLiteral("chkTaxExempt"));
                QCOMPARE(exempt->text(), QStringLiteral("Tax Exempt . . . . . . ."));
                TypeInto(Box(dialog, "Product_0"), QStringLiteral("D-400"));
                TypeInto(Box(dialog, "Product_1"), QStringLiteral("Drill"));
                TypeInto(Box(dialog, "Product_3"), QStringLiteral("1347.95"));
                TypeInto(Box(dialog, "Product_4"), QStringLiteral("Tools"));
                Click(exempt);
                ClickButton(dialog, "btnOk");
            });
            // Dialog handlers are queued and used in order, one per showing: the first for Ctrl+A,
            // the second for the showing that Yes starts.
            WhenAddDialogShown(*f, [](QDialog& dialog) {
                // A fresh, empty dialog.
                QCOMPARE(Box(dialog, "Product_0")->text(), QString());
                TypeInto(Box(dialog, "Product_0"), QStringLiteral("E-500"));
                TypeInto(Box(dialog, "Product_1"), QStringLiteral("Epoxy"));
                TypeInto(Box(dialog, "Product_2"), QStringLiteral("abc"));
                TypeInto(Box(dialog, "Product_3"), QStringLiteral("5"));
                ClickButton(dialog, "btnOk");
            });
            // Ctrl+A opens the add dialog. Both queued handlers run before this press returns,
            // which the count of 3 right after relies on.
            Press(window, Qt::Key_A, Qt::ControlModifier);
            QCOMPARE(Listed(window).size(), 3);
        });
        QCOMPARE(f->prompter().askedTexts(),
                 (QStringList{"Product saved.  Add another product now?",
                              "Product saved.  Add another product now?"}));
        QCOMPARE(f->prompter().asked().value(0).title, QStringLiteral("Add Another Product?"));
        QCOMPARE(f->readFile(Products),
                 CrLf({Widget, "\"D-400\",\"Drill\",\"0.00\",\"1,347.95\",\"Tools\",\"Y\"",
                       "\"E-500\",\"Epoxy\",\"abc\",\"5.00\",\"\",\"N\""}));
    }

    // Cost and price typed as a user of the region writes them are stored
    // in the form every amount of the program has: a decimal comma never
    // multiplies an amount by 100.
    void addReadsAmountsOfTheRegion_data() {
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QByteArray>("stored");
        // German decimal comma and dot grouping: "1.234,56" is stored as 1,234.56.
        QTest::newRow("de") << "de_DE"
                            << "45,50"
                            << "1.234,56" << QByteArray("\"45.50\",\"1,234.56\"");
        // French space grouping is read the same way.
        QTest::newRow("fr") << "fr_FR"
                            << "45,50"
                            << "1 234,56" << QByteArray("\"45.50\",\"1,234.56\"");
        // Under German conventions the program's own dot-decimal form is still accepted.
        QTest::newRow("de, the program's own form")
            << "de_DE"
            << "45.50"
            << "1,234.56" << QByteArray("\"45.50\",\"1,234.56\"");
        QTest::newRow("us") << "en_US"
                            << "45.50"
                            << "1,234.56" << QByteArray("\"45.50\",\"1,234.56\"");
        // Under United States conventions the comma groups thousands, so "45,50" is 4,550.00.
        QTest::newRow("us comma groups thousands")
            << "en_US"
            << "45,50"
            << "1,234" << QByteArray("\"4,550.00\",\"1,234.00\"");
    }
    void addReadsAmountsOfTheRegion() {
        QFETCH(QString, region);
        QFETCH(QString, cost);
        QFETCH(QString, price);
        QFETCH(QByteArray, stored);
        // Overrides the en_US default the fixture set. The next test's fixture sets it back.
        QLocale::setDefault(QLocale(region));
        startWith({Widget});
        f->prompter().answer(MessageAnswer::No); // Add another?
        open([&](RecordListWindow& window) {
            WhenAddDialogShown(*f, [&](QDialog& dialog) {
                TypeInto(Box(dialog, "Product_0"), QStringLiteral("D-400"));
                TypeInto(Box(dialog, "Product_1"), QStringLiteral("Drill"));
                TypeInto(Box(dialog, "Product_2"), cost);
                TypeInto(Box(dialog, "Product_3"), price);
                ClickButton(dialog, "btnOk");
            });
            Press(window, Qt::Key_A, Qt::ControlModifier);
        });
        QCOMPARE(f->readFile(Products),
                 CrLf({Widget, "\"D-400\",\"Drill\"," + stored + ",\"\",\"N\""}));
    }

    // Cancel in the dialog shows every product again and asks nothing more.
    void addCancelledAfterFindListsEveryProduct() {
        startWith({Widget, Bolt, Crate});
        // Answers the find prompt; the lowercase "bolt" still finds the product named "Bolt".
        f->prompter().answerInput(QStringLiteral("bolt"));
        open([&](RecordListWindow& window) {
            WhenAddDialogShown(*f, [](QDialog& dialog) { ClickButton(dialog, "btnCancel"); });
            Press(window, Qt::Key_F, Qt::ControlModifier);
            QCOMPARE(Listed(window), QStringList{LineOf(Bolt)});
            Press(window, Qt::Key_A, Qt::ControlModifier);
            QCOMPARE(Listed(window).size(), 3);
        });
        // The one question is the find prompt; cancelling the dialog asks nothing.
        QCOMPARE(f->prompter().asked().size(), 1);
        QCOMPARE(f->readFile(Products), CrLf({Widget, Bolt, Crate}));
    }

    // Cancel at the incomplete-entry question keeps the dialog with the
    // 0.00 texts already filled in.
    void incompleteEntryCancelKeepsTheDialog() {
        startWith({Widget});
        // The Cancel answers the incomplete-entry question, raised here because no number was
        // typed.
        f->prompter().answer(MessageAnswer::Cancel);
        open([&](RecordListWindow& window) {
            WhenAddDialogShown(*f, [](QDialog& dialog) {
                TypeInto(Box(dialog, "Product_1"), QStringLiteral("Nameless number"));
                ClickButton(dialog, "btnOk");
                QVERIFY(dialog.isVisible());
                // The empty amounts were filled with 0.00 before the question was asked, and they
                // stay after Cancel.
                QCOMPARE(Box(dialog, "Product_2")->text(), QStringLiteral("0.00"));
                QCOMPARE(Box(dialog, "Product_3")->text(), QStringLiteral("0.00"));
                QCOMPARE(Box(dialog, "Product_1")->text(), QStringLiteral("Nameless number"));
                ClickButton(dialog, "btnCancel");
            });
            Press(window, Qt::Key_A, Qt::ControlModifier);
        });
        QCOMPARE(f->prompter().asked().value(0).text,
                 QStringLiteral("Entry appears incomplete.  Save entry anyway?"));
        // Nothing was saved, so the file still holds only Widget.
        QCOMPARE(f->readFile(Products), CrLf({Widget}));
    }

    // --- Find, show all and delete -------------------------------------------------------

    void findByNameOrNumber_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("listed");
        // Ctrl+F searches names. Surrounding spaces and case are ignored, so " CRATE " finds
        // Crate.
        QTest::newRow("name") << int(Qt::Key_F) << QStringLiteral(" CRATE ")
                              << QStringLiteral("Enter a name (or partial name) to search for.")
                              << QStringLiteral("Find Product Name") << QStringList{LineOf(Crate)};
        // Ctrl+N searches numbers by part. "-1" occurs only in a-100, since the others hold "-2"
        // and "-3".
        QTest::newRow("number") << int(Qt::Key_N) << QStringLiteral("-1")
                                << QStringLiteral(
                                       "Enter a product # (or partial product #) to search for.")
                                << QStringLiteral("Find Product Number")
                                << QStringList{LineOf(Bolt)};
        // The name search does not look at numbers, so "B-200" finds nothing.
        QTest::newRow("number is not searched by name")
            << int(Qt::Key_F) << QStringLiteral("B-200")
            << QStringLiteral("Enter a name (or partial name) to search for.")
            << QStringLiteral("Find Product Name") << QStringList{};
    }
    void findByNameOrNumber() {
        QFETCH(int, key);
        QFETCH(QString, typed);
        QFETCH(QString, prompt);
        QFETCH(QString, title);
        QFETCH(QStringList, listed);
        startWith({Widget, Bolt, Crate});
        f->prompter().answerInput(typed);
        open([&](RecordListWindow& window) {
            Press(window, Qt::Key(key), Qt::ControlModifier);
            QCOMPARE(Listed(window), listed);
            // The product list leaves the highlight alone.
            QCOMPARE(HighlightedRow(window), -1);
            // F6 lists every product again after the find.
            Press(window, Qt::Key_F6);
            QCOMPARE(Listed(window).size(), 3);
        });
        QCOMPARE(f->prompter().asked().value(0).text, prompt);
        QCOMPARE(f->prompter().asked().value(0).title, title);
    }

    void deleteRemovesTheHighlightedProduct() {
        startWith({Widget, Bolt, Crate});
        f->prompter().answer(MessageAnswer::Yes);
        open([](RecordListWindow& window) {
            // Row 0 is Bolt, the second line of the file; the remaining records keep their file
            // order.
            ClickRow(window, 0); // Bolt, the second line of the file
            Press(window, Qt::Key_D, Qt::ControlModifier);
            QCOMPARE(Listed(window), (QStringList{LineOf(Widget), LineOf(Crate)}));
        });
        QCOMPARE(f->readFile(Products), CrLf({Widget, Crate}));
    }
};

QTEST_MAIN(TestProductList)
#include "test_product_list.moc"
