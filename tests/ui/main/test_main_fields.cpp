// The editing behaviour of the invoice fields: key filters, calculated
// fields, the Delete-key line rule, the paid rule, the date and e-mail
// checks, selection on focus and the edit menu.
#include "main_window_fixture.h"

#include "invoice/line_rules.h"
#include "invoice/totals.h"
#include "store/product_store.h"
#include "ui/main/field_behaviour.h"
#include "ui/main/invoice_banners.h"
#include "ui/main/invoice_form.h"
#include "ui/main/invoice_line_edit.h"
#include "ui/main/main_menus.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QListView>
#include <QPushButton>
#include <QTest>

namespace {

// There is one stored invoice, so the new invoice shown after start is 1002.
QByteArray StoredInvoice() {
    QStringList fields = RecordFields(QStringLiteral("Ada"), MainWindowFixture::Today);
    fields[105] = QStringLiteral("1.00");
    return StoredLine(fields);
}

// A started window showing a new invoice.
struct Started {
    MainWindowFixture f;
    // The files are written before start so that the window reads them when it starts.
    Started() {
        f.writeSettings();
        f.writeInvoices({StoredInvoice()});
        f.start();
    }
    InvoiceForm& form() { return f.form(); }
};

// Puts texts into an item line as the program does.
void ShowLine(InvoiceForm& form, int line, const InvoiceLine& texts) {
    const InvoiceRecord before = form.record();
    InvoiceRecord after = before;
    // The form receives the old and the new record, which differ only in the chosen line.
    after.Lines[std::size_t(line)] = texts;
    form.showChanges(before, after);
}

void FillLine(InvoiceForm& form, int line, const QString& part, const QString& qty,
              const QString& price) {
    // The description is "Item " plus the part number, and the last two line texts are left empty.
    ShowLine(form, line, {qty, part, QStringLiteral("Item ") + part, price, {}, {}});
}

QString Shape(InvoiceForm& form) {
    QString shape;
    for (int i = 0; i < InvoiceForm::LineCount; ++i)
        shape += form.isLineBlank(i) ? QStringLiteral(".") : form.line(i).partNo->text();
    return shape;
}

// Looks a field up by object name among the form's children; a wrong name gives null, which
// keyFilters checks.
InvoiceLineEdit* FieldByName(InvoiceForm& form, const QString& name) {
    return form.findChild<InvoiceLineEdit*>(name);
}

// Lists the names that Tab must skip; Salestax is not among them.
bool IsCalculatedField(const QString& name) {
    return name.startsWith(u"Extended_") || name == u"Subtotal1" || name == u"Subtotal2" ||
           name == u"Total";
}

} // namespace

class TestMainFields : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows show each field's filter. A quantity refuses a letter with one beep, and a price
    // takes digits with any number of points. Shipping and tax take a minus while the discount
    // refuses it, the date refuses letters, and a description takes anything.
    void keyFilters_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("beeps");
        QTest::newRow("letter in a quantity") << "Qty_0"
                                              << "a"
                                              << "" << 1;
        QTest::newRow("digits and points in a price") << "Price_4"
                                                      << "1.2.5"
                                                      << "1.2.5" << 0;
        QTest::newRow("minus in shipping") << "Shipping"
                                           << "-5"
                                           << "-5" << 0;
        QTest::newRow("minus in the discount") << "Discount"
                                               << "5-"
                                               << "5" << 1;
        QTest::newRow("minus in the tax") << "Salestax"
                                          << "-1"
                                          << "-1" << 0;
        QTest::newRow("letters in the date") << "Inv_Date"
                                             << "3x/4"
                                             << "3/4" << 1;
        QTest::newRow("anything in a description") << "Desc_3"
                                                   << "a-1,\"b\""
                                                   << "a-1,\"b\"" << 0;
    }
    void keyFilters() {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(int, beeps);
        Started s;
        InvoiceLineEdit* edit = FieldByName(s.form(), field);
        QVERIFY(edit);
        // The field is cleared first, so the typed text is all it holds.
        edit->setFieldText({});
        TypeInto(edit, typed);
        QCOMPARE(edit->text(), text);
        QCOMPARE(s.f.prompter().beeps(), beeps);
        // Even a refused character marks the invoice as changed.
        QVERIFY(s.f.window().IsModified());
        QVERIFY(s.f.banners().isCreateNewSaveShown());
    }

    // Filtered fields drop typed characters, never editing shortcuts.
    void editingShortcutsWorkInFilteredFields() {
        Started s;
        InvoiceForm& form = s.form();
        InvoiceLineEdit* price = form.line(0).price;
        // Trace: quantity 2 and price 12.5. Typing 7 over the selection gives 2 × 7 = 14.00, and
        // undo restores 12.5. Cutting the "5" leaves "12.", so 2 × 12 = 24.00, and pasting it back
        // gives 25.00.
        TypeInto(form.line(0).qty, QStringLiteral("2"));
        TypeInto(price, QStringLiteral("12.5"));
        QTest::keyClick(price, Qt::Key_Home, Qt::ShiftModifier);
        QCOMPARE(price->selectedText(), QStringLiteral("12.5"));
        QTest::keyClick(price, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("12.5"));
        QTest::keyClicks(price, QStringLiteral("7"));
        QCOMPARE(price->text(), QStringLiteral("7"));
        QCOMPARE(form.line(0).extended->text(), QStringLiteral("14.00"));
        QTest::keyClick(price, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(price->text(), QStringLiteral("12.5"));
        QTest::keyClick(price, Qt::Key_End);
        QTest::keyClick(price, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClick(price, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(price->text(), QStringLiteral("12."));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("5"));
        QCOMPARE(form.line(0).extended->text(), QStringLiteral("24.00"));
        QTest::keyClick(price, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(price->text(), QStringLiteral("12.5"));
        QCOMPARE(form.line(0).extended->text(), QStringLiteral("25.00"));
        QCOMPARE(s.f.prompter().beeps(), 0);
    }

    // Pasted text passes the field's filter: refused characters are dropped
    // with a beep, as if typed.
    void pastedTextPassesTheFilter_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("beeps");
        // A paste beeps once however many characters it loses: "3 x4" loses a space and an x for a
        // single beep, "$1,250.00" loses the sign and the comma, and the date loses its trailing
        // newline.
        QTest::newRow("quantity") << "Qty_0"
                                  << "3 x4"
                                  << "34" << 1;
        QTest::newRow("price with a currency sign") << "Price_0"
                                                    << "$1,250.00"
                                                    << "1250.00" << 1;
        QTest::newRow("signed shipping") << "Shipping"
                                         << "-7.5"
                                         << "-7.5" << 0;
        QTest::newRow("date") << "Inv_Date"
                              << "3/14/2024\n"
                              << "3/14/2024" << 1;
        QTest::newRow("description takes anything") << "Desc_0"
                                                    << "$1,250.00"
                                                    << "$1,250.00" << 0;
    }
    void pastedTextPassesTheFilter() {
        QFETCH(QString, field);
        QFETCH(QString, clipboard);
        QFETCH(QString, text);
        QFETCH(int, beeps);
        Started s;
        InvoiceLineEdit* edit = FieldByName(s.form(), field);
        edit->setFieldText({});
        // Focus is set before the key so that Ctrl+V reaches the field.
        edit->setFocus(Qt::OtherFocusReason);
        QApplication::clipboard()->setText(clipboard);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), text);
        QCOMPARE(s.f.prompter().beeps(), beeps);
        // The edit menu's paste follows the same rule.
        edit->setFieldText({});
        s.f.actions().paste->trigger();
        QCOMPARE(edit->text(), text);
        // The menu paste beeps as many times again as the key paste did.
        QCOMPARE(s.f.prompter().beeps(), 2 * beeps);
    }

    // Ctrl+A belongs to the window's Profit Analysis command, also inside a
    // text field.
    void windowCommandKeepsItsShortcutInFields() {
        Started s;
        QAction* profit = s.f.actions().profitAnalysis;
        profit->setEnabled(true);
        int runs = 0;
        // runs counts the action's triggers. The field must not take Ctrl+A as select-all, so no
        // text ends up selected.
        QObject::connect(profit, &QAction::triggered, [&runs] { ++runs; });
        InvoiceLineEdit* qty = s.form().line(0).qty;
        TypeInto(qty, QStringLiteral("12"));
        // The new invoice has no total: the analysis explains why it cannot run.
        s.f.prompter().answer(MessageAnswer::Ok);
        QTest::keyClick(qty, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(runs, 1);
        QCOMPARE(s.f.prompter().asked().last().title, QStringLiteral("Profit Analysis"));
        QVERIFY(!qty->hasSelectedText());
        QCOMPARE(s.f.prompter().beeps(), 0);
    }

    void backspaceWorksInFilteredFields() {
        Started s;
        TypeInto(s.form().line(0).qty, QStringLiteral("12"));
        QTest::keyClick(s.form().line(0).qty, Qt::Key_Backspace);
        QCOMPARE(s.form().line(0).qty->text(), QStringLiteral("1"));
        QCOMPARE(s.f.prompter().beeps(), 0);
    }

    // Each row names where focus moves after the explanation: the line's price for an extended
    // field, the discount for both subtotals and the tax for the total.
    void calculatedFieldsRefuseKeys_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focusAfter");
        QTest::newRow("extended") << "Extended_2" << FieldBehaviour::ExtendedMessage() << "Price_2";
        QTest::newRow("first subtotal")
            << "Subtotal1" << FieldBehaviour::Subtotal1Message() << "Discount";
        QTest::newRow("second subtotal")
            << "Subtotal2" << FieldBehaviour::Subtotal2Message() << "Discount";
        QTest::newRow("total") << "Total" << FieldBehaviour::TotalMessage() << "Salestax";
    }
    void calculatedFieldsRefuseKeys() {
        QFETCH(QString, field);
        QFETCH(QString, message);
        QFETCH(QString, focusAfter);
        Started s;
        InvoiceLineEdit* edit = FieldByName(s.form(), field);
        // The field is given a value so the test can see that the key left it unchanged.
        edit->setFieldText(QStringLiteral("5.00"));
        edit->setFocus();
        s.f.prompter().answer(MessageAnswer::Ok);
        // A printable key is refused with one beep and one Critical, Ok-only message titled
        // "Calculated Field".
        QTest::keyClick(edit, Qt::Key_7);
        QCOMPARE(edit->text(), QStringLiteral("5.00"));
        QCOMPARE(s.f.prompter().beeps(), 1);
        QCOMPARE(s.f.prompter().asked().size(), 1);
        const AskedQuestion& asked = s.f.prompter().asked()[0];
        QCOMPARE(asked.text, message);
        QCOMPARE(asked.title, QStringLiteral("Calculated Field"));
        QCOMPARE(asked.icon, MessageIcon::Critical);
        QCOMPARE(asked.buttons, MessageButtons::Ok);
        QCOMPARE(QApplication::focusWidget()->objectName(), focusAfter);
        // A key that types nothing only beeps.
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Left);
        QCOMPARE(s.f.prompter().beeps(), 2);
        QCOMPARE(s.f.prompter().asked().size(), 1);
    }

    // Tab and Shift+Tab pass over the calculated fields and the invoice
    // number; the tax stays in the chain because the user may type over it.
    void tabSkipsCalculatedFields() {
        Started s;
        InvoiceForm& form = s.form();
        QWidget* start = form.address(0);
        start->setFocus(Qt::OtherFocusReason);
        QStringList visited;
        // Tab is pressed until focus comes back to the starting name field; the limit of 300
        // presses ends the walk if the chain never returns.
        for (int i = 0; i < 300; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* next = QApplication::focusWidget();
            if (next == start)
                break;
            // visited keeps object names, so a failure names the field at fault.
            visited << next->objectName();
        }
        for (const QString& name : std::as_const(visited))
            QVERIFY2(!IsCalculatedField(name) && name != u"Inv_No", qPrintable(name));
        // follows is true only when second comes directly after first in the visited order.
        const auto follows = [&visited](const QString& first, const QString& second) {
            const qsizetype at = visited.indexOf(first);
            return at >= 0 && visited.value(at + 1) == second;
        };
        // Each price leads to its own line's tax-exempt box, and Notes_3 leads on to the discount,
        // the shipping and then the tax.
        QVERIFY(follows(QStringLiteral("Price_0"), QStringLiteral("chkTaxExempt_0")));
        QVERIFY(follows(QStringLiteral("Price_14"), QStringLiteral("chkTaxExempt_14")));
        QVERIFY(follows(QStringLiteral("Notes_3"), QStringLiteral("Discount")));
        QVERIFY(follows(QStringLiteral("Discount"), QStringLiteral("Shipping")));
        QVERIFY(follows(QStringLiteral("Shipping"), QStringLiteral("Salestax")));

        // Shift+Tab walks the same chain backwards, from shipping to discount to note 3.
        form.shipping()->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(form.shipping(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), form.discount());
        QTest::keyClick(form.discount(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), form.note(3));
    }

    // Tab leads from the previous-invoices list straight to the customer's
    // name, and Shift+Tab back: nothing unseen takes a stop between them.
    void tabLeadsFromTheListToTheName() {
        Started s;
        s.f.list()->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(s.f.list(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), s.form().address(0));
        QTest::keyClick(s.form().address(0), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), s.f.list());
    }

    // A click still reaches a calculated field, and typing there still
    // explains what the field is.
    void clickingACalculatedFieldStillExplainsIt() {
        Started s;
        InvoiceLineEdit* subtotal = s.form().subtotal2();
        // A click reaches the field even though Tab skips it.
        Click(subtotal);
        QCOMPARE(QApplication::focusWidget(), subtotal);
        s.f.prompter().answer(MessageAnswer::Ok);
        QTest::keyClick(subtotal, Qt::Key_1);
        QCOMPARE(s.f.prompter().asked().size(), 1);
        QCOMPARE(s.f.prompter().asked()[0].text, FieldBehaviour::Subtotal2Message());
        // The explanation for the second subtotal sends focus on to the discount.
        QCOMPARE(QApplication::focusWidget(), s.form().discount());
    }

    // Copying from a calculated field works; nothing can be pasted into it.
    void calculatedFieldsCanBeCopied() {
        Started s;
        InvoiceLineEdit* total = s.form().total();
        total->setFieldText(QStringLiteral("12.50"));
        Click(total);
        total->selectAll();
        QTest::keyClick(total, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("12.50"));
        // Ctrl+V leaves the text as it was and, unlike a typed key, neither beeps nor explains.
        QTest::keyClick(total, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(total->text(), QStringLiteral("12.50"));
        QCOMPARE(s.f.prompter().beeps(), 0);
        QVERIFY(s.f.prompter().asked().isEmpty());
    }

    // Calculated fields look read-only; the invoice number is read-only but
    // readable, not greyed out.
    void calculatedFieldsLookReadOnly() {
        Started s;
        InvoiceForm& form = s.form();
        // The quantity's palette stands for an editable field, and every calculated field and the
        // invoice number must differ from it in base colour.
        const QPalette editable = form.line(0).qty->palette();
        for (InvoiceLineEdit* field :
             {form.line(0).extended, form.line(14).extended, form.subtotal1(), form.subtotal2(),
              form.total(), form.invoiceNumber()}) {
            QVERIFY2(field->isReadOnly(), qPrintable(field->objectName()));
            QVERIFY2(field->palette().color(QPalette::Base) != editable.color(QPalette::Base),
                     qPrintable(field->objectName()));
        }
        InvoiceLineEdit* number = form.invoiceNumber();
        QVERIFY(number->isEnabled());
        // The invoice number stays enabled and keeps the editable text colour, yet a typed digit
        // leaves its text unchanged.
        QCOMPARE(number->palette().color(QPalette::Active, QPalette::Text),
                 editable.color(QPalette::Active, QPalette::Text));
        // The new invoice shows 1002, after the one stored invoice.
        QCOMPARE(number->text(), QStringLiteral("1002"));
        QTest::keyClicks(number, QStringLiteral("9"));
        QCOMPARE(number->text(), QStringLiteral("1002"));
    }

    void calculatedMessagesAreExact() {
        QCOMPARE(FieldBehaviour::ExtendedMessage(),
                 QStringLiteral("The EXTENDED field is a calculated field and computed as "
                                "'Quantity' x 'Price'."));
        QCOMPARE(FieldBehaviour::Subtotal1Message(),
                 QStringLiteral("This is a calculated field and is computed as the sum of all "
                                "values in the 'Extended' column."));
        QCOMPARE(FieldBehaviour::Subtotal2Message(),
                 QStringLiteral("This is a calculated field and is computed as the First SubTotal "
                                "Field minus any discount that has been applied."));
        QCOMPARE(FieldBehaviour::TotalMessage(), QStringLiteral("This is a calculated field."));
    }

    void deleteInAnEmptyFieldOfAFilledLineAsks_data() {
        QTest::addColumn<MessageAnswer>("answer");
        QTest::addColumn<QString>("shape");
        QTest::newRow("yes deletes and closes up") << MessageAnswer::Yes << "ABD";
        QTest::newRow("no keeps the line") << MessageAnswer::No << "ABCD";
    }
    void deleteInAnEmptyFieldOfAFilledLineAsks() {
        QFETCH(MessageAnswer, answer);
        QFETCH(QString, shape);
        Started s;
        InvoiceForm& form = s.form();
        // The lines are A 1 × 1, B 1 × 2, C with no quantity and price 4, and D 1 × 8, so the
        // first subtotal is 1 + 2 + 0 + 8 = 11.00.
        FillLine(form, 0, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("1"));
        FillLine(form, 1, QStringLiteral("B"), QStringLiteral("1"), QStringLiteral("2"));
        FillLine(form, 2, QStringLiteral("C"), QString(), QStringLiteral("4"));
        FillLine(form, 3, QStringLiteral("D"), QStringLiteral("1"), QStringLiteral("8"));
        form.recalculateTotals();
        QCOMPARE(form.subtotal1()->text(), QStringLiteral("11.00"));
        s.f.prompter().answer(answer);
        form.line(2).qty->setFocus();
        // Delete in the empty quantity of line index 2 asks a Yes-No question about "Line #3".
        QTest::keyClick(form.line(2).qty, Qt::Key_Delete);
        QCOMPARE(s.f.prompter().asked().size(), 1);
        const AskedQuestion& asked = s.f.prompter().asked()[0];
        QCOMPARE(asked.title, QStringLiteral("Delete Entire Line?"));
        QCOMPARE(asked.icon, MessageIcon::Question);
        QCOMPARE(asked.buttons, MessageButtons::YesNo);
        QVERIFY(asked.text.endsWith(QStringLiteral("\r\rDelete Line #3 now?")));
        // Shape is padded with dots to the full line count, so every line after the expected ones
        // must be blank.
        QCOMPARE(Shape(form), shape.leftJustified(InvoiceForm::LineCount, u'.'));
        QVERIFY(s.f.window().IsModified());
        if (answer == MessageAnswer::Yes) {
            QCOMPARE(form.line(2).extended->text(), QStringLiteral("8.00"));
            QCOMPARE(form.subtotal1()->text(), QStringLiteral("11.00"));
            QCOMPARE(form.line(3).extended->text(), QString());
        }
    }

    void deleteInAFieldWithTextDeletesText() {
        Started s;
        InvoiceForm& form = s.form();
        FillLine(form, 0, QStringLiteral("AB"), QStringLiteral("1"), QStringLiteral("1"));
        form.line(0).partNo->setFocus();
        form.line(0).partNo->setCursorPosition(0);
        // With text at the caret, Delete removes one character as usual: at caret 0 of "AB" it
        // leaves "B", and no question is asked.
        QTest::keyClick(form.line(0).partNo, Qt::Key_Delete);
        QVERIFY(s.f.prompter().asked().isEmpty());
        QCOMPARE(form.line(0).partNo->text(), QStringLiteral("B"));
        QVERIFY(s.f.window().IsModified());
    }

    void deleteInABlankLineClearsTheTick() {
        Started s;
        InvoiceForm& form = s.form();
        form.line(5).taxExempt->setChecked(true);
        form.line(5).desc->setFocus();
        QTest::keyClick(form.line(5).desc, Qt::Key_Delete);
        QVERIFY(s.f.prompter().asked().isEmpty());
        QVERIFY(!form.line(5).taxExempt->isChecked());
    }

    // deleteLine[i] is the menu entry for line i counted from 0: index 1 of "ABC" removes B, and
    // index 14 of a full form removes O. Deleting a blank line after the filled ones still leaves
    // a gap one blank shorter, so "A.CD" becomes "ACD" and "A..D" becomes "A.D".
    void menuDeleteLine_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("deleted");
        QTest::addColumn<QString>("after");
        QTest::newRow("gap of one closes") << "A.CD" << 4 << "ACD";
        QTest::newRow("gap of two narrows") << "A..D" << 5 << "A.D";
        QTest::newRow("a filled line") << "ABC" << 1 << "AC";
        QTest::newRow("the last line") << "ABCDEFGHIJKLMNO" << 14 << "ABCDEFGHIJKLMN";
    }
    void menuDeleteLine() {
        QFETCH(QString, before);
        QFETCH(int, deleted);
        QFETCH(QString, after);
        Started s;
        InvoiceForm& form = s.form();
        for (int i = 0; i < before.size(); ++i)
            if (before[i] != u'.')
                FillLine(form, i, before[i], QStringLiteral("1"), QStringLiteral("1"));
        // The menu action is triggered directly rather than through the opened menu.
        s.f.actions().deleteLine[size_t(deleted)]->trigger();
        QCOMPARE(Shape(form), after.leftJustified(InvoiceForm::LineCount, u'.'));
        QVERIFY(s.f.window().IsModified());
        // Every filled line is 1 × 1, so the first subtotal equals the number of filled lines
        // left: "A.D" gives 2.00.
        const qsizetype filled = after.size() - after.count(u'.');
        QCOMPARE(form.subtotal1()->text(), QStringLiteral("%1.00").arg(filled));
    }

    // Choosing a term from the list sets the paid box: the credit-card row ends up ticked, and the
    // cash, quote and net rows end up unticked.
    void choosingATermAppliesThePaidRule_data() {
        QTest::addColumn<QString>("term");
        QTest::addColumn<bool>("paid");
        QTest::newRow("credit card") << "VISA (CREDIT CARD)" << true;
        QTest::newRow("mixed case cash") << "Cash/Check/Money Order" << false;
        QTest::newRow("quote") << "*** QUOTE/ESTIMATE ***" << false;
        QTest::newRow("net terms") << "NET 30 (SIGNATURE)" << false;
    }
    void choosingATermAppliesThePaidRule() {
        QFETCH(QString, term);
        QFETCH(bool, paid);
        Started s;
        QComboBox* terms = s.form().terms();
        // The box starts opposite to the expected result, so each row proves that the rule changed
        // it.
        s.form().paid()->setChecked(!paid);
        const int index = terms->findText(term);
        QVERIFY(index >= 0);
        terms->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, which Qt sends only for a user's choice,
        // so the test emits it as a choice would.
        Q_EMIT terms->activated(index);
        QCOMPARE(s.form().paid()->isChecked(), paid);
        QVERIFY(s.f.window().IsModified());
    }

    // Typing a term, even one naming cash, leaves the paid box unticked, though the invoice counts
    // as modified.
    void typingATermDoesNotApplyThePaidRule() {
        Started s;
        TypeInto(s.form().terms(), QStringLiteral("CASH"));
        QCOMPARE(s.form().terms()->currentText(), QStringLiteral("CASH"));
        QVERIFY(!s.form().paid()->isChecked());
        QVERIFY(s.f.window().IsModified());
    }

    void enterInTheDateOpensTheCalendarThenBeeps() {
        Started s;
        InvoiceLineEdit* date = s.form().invoiceDate();
        date->setFocus();
        int beepsWhenShown = -1;
        s.f.test().modal.whenShown([&](QWidget& calendar) {
            beepsWhenShown = s.f.prompter().beeps();
            // The calendar is closed with reject, so it picks no date.
            static_cast<QDialog&>(calendar).reject();
        });
        QTest::keyClick(date, Qt::Key_Return);
        QCOMPARE(s.f.test().modal.shown(), QStringList{QStringLiteral("frmCalendar")});
        // The calendar opens before any beep: the count is still 0 while it is shown, and the
        // single beep comes after it closes.
        QCOMPARE(beepsWhenShown, 0);
        QCOMPARE(s.f.prompter().beeps(), 1);
        // The date keeps the new invoice's date of today, and the invoice still counts as
        // modified.
        QCOMPARE(date->text(), MainWindowFixture::Today);
        QVERIFY(s.f.window().IsModified());
    }

    // An empty date and "99-99-9999" are refused, while "3/1/2024" and "3-1-2024" pass, so dashes
    // are accepted as separators.
    void leavingAnInvalidDate_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("invalid");
        QTest::newRow("empty") << "" << true;
        QTest::newRow("not a date") << "99-99-9999" << true;
        QTest::newRow("short date") << "3/1/2024" << false;
        QTest::newRow("with dashes") << "3-1-2024" << false;
    }
    void leavingAnInvalidDate() {
        QFETCH(QString, date);
        QFETCH(bool, invalid);
        Started s;
        InvoiceLineEdit* field = s.form().invoiceDate();
        field->setFieldText(date);
        field->setFocus();
        // An Ok is queued only where the Invalid Date message is expected.
        if (invalid)
            s.f.prompter().answer(MessageAnswer::Ok);
        QTest::keyClick(field, Qt::Key_Tab);
        Settle();
        if (!invalid) {
            QVERIFY(s.f.prompter().asked().isEmpty());
            return;
        }
        QCOMPARE(s.f.prompter().asked().size(), 1);
        const AskedQuestion& asked = s.f.prompter().asked()[0];
        QCOMPARE(asked.title, QStringLiteral("Invalid Date"));
        QCOMPARE(asked.text, QStringLiteral("Invalid Date Entered.  You may wish to select the "
                                            "\"...\" button (next to the date field) to use the "
                                            "pop-up calendar."));
        QCOMPARE(asked.icon, MessageIcon::Critical);
        // After the message, focus sits on the calendar button and the typed text is kept.
        QCOMPARE(QApplication::focusWidget(), s.form().dateButton());
        QCOMPARE(field->text(), date);
    }

    void leavingAnInvalidEmail_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<MessageAnswer>("answer");
        QTest::newRow("valid") << "ab@c.de" << MessageAnswer::None;
        QTest::newRow("blank") << "   " << MessageAnswer::None;
        QTest::newRow("invalid, edit now") << "a@b.c" << MessageAnswer::Yes;
        QTest::newRow("invalid, leave it") << "ab@cde" << MessageAnswer::No;
    }
    void leavingAnInvalidEmail() {
        QFETCH(QString, email);
        QFETCH(MessageAnswer, answer);
        Started s;
        InvoiceLineEdit* field = s.form().email();
        field->setFieldText(email);
        field->setFocus();
        if (answer != MessageAnswer::None)
            s.f.prompter().answer(answer);
        QTest::keyClick(field, Qt::Key_Tab);
        Settle();
        if (answer == MessageAnswer::None) {
            QVERIFY(s.f.prompter().asked().isEmpty());
            return;
        }
        QCOMPARE(s.f.prompter().asked().size(), 1);
        const AskedQuestion& asked = s.f.prompter().asked()[0];
        QCOMPARE(asked.title, QStringLiteral("Invalid Email Address"));
        QCOMPARE(asked.text,
                 QStringLiteral("Invalid E-mail Address.  Edit the Email address now?"));
        QCOMPARE(asked.icon, MessageIcon::Question);
        QCOMPARE(asked.buttons, MessageButtons::YesNo);
        // Yes puts focus back in the field and No lets it move on; either way the text stays as
        // typed.
        QCOMPARE(QApplication::focusWidget() == field, answer == MessageAnswer::Yes);
        QCOMPARE(field->text(), email);
    }

    void focusSelectsFromTheCaretToTheEnd() {
        Started s;
        InvoiceLineEdit* contact = s.form().address(1);
        contact->setFieldText(QStringLiteral("14 Tide Lane"));
        s.form().address(0)->setFocus();
        // Entering by Tab for the first time selects the whole address.
        QTest::keyClick(s.form().address(0), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), contact);
        QCOMPARE(contact->selectedText(), QStringLiteral("14 Tide Lane"));
        // Left with the caret after "14 ", it selects from there next time.
        contact->setCursorPosition(3);
        s.form().address(0)->setFocus();
        // Moving focus away and back with TabFocusReason repeats an entry by Tab.
        contact->setFocus(Qt::TabFocusReason);
        QCOMPARE(contact->selectedText(), QStringLiteral("Tide Lane"));
        // A calculated field selects nothing.
        InvoiceLineEdit* extended = s.form().line(0).extended;
        extended->setFieldText(QStringLiteral("9.00"));
        extended->setFocus(Qt::TabFocusReason);
        QVERIFY(!extended->hasSelectedText());
    }

    void editMenuWorksOnTheFocusedField() {
        Started s;
        InvoiceForm& form = s.form();
        const MainActions& actions = s.f.actions();
        FillLine(form, 0, QStringLiteral("A"), QStringLiteral("2"), QString());
        QApplication::clipboard()->setText(QStringLiteral("4.5"));
        form.line(0).price->setFocus();
        actions.paste->trigger();
        QCOMPARE(form.line(0).price->text(), QStringLiteral("4.5"));
        QCOMPARE(form.line(0).extended->text(), QStringLiteral("9.00"));
        QVERIFY(s.f.window().IsModified());

        form.address(0)->setFieldText(QStringLiteral("Mara Quill"));
        form.address(0)->setFocus();
        form.address(0)->setSelection(0, 4);
        // Copy and Cut act on the focused field's selection, here its first four characters, and
        // the cut leaves the rest with its leading space.
        actions.copy->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Mara"));
        actions.cut->trigger();
        QCOMPARE(form.address(0)->text(), QStringLiteral(" Quill"));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Mara"));

        // Nothing happens outside a text field.
        s.f.list()->setFocus();
        actions.paste->trigger();
        QCOMPARE(form.address(0)->text(), QStringLiteral(" Quill"));
    }

    // The menu shows the fields' own keys in its shortcut column; the keys
    // stay with the fields, so a paste by key arrives once.
    void editMenuShowsTheFieldKeys() {
        Started s;
        const MainActions& actions = s.f.actions();
        QCOMPARE(actions.cut->text(), QStringLiteral("Cu&t"));
        QCOMPARE(actions.copy->text(), QStringLiteral("&Copy"));
        QCOMPARE(actions.paste->text(), QStringLiteral("&Paste"));
        QCOMPARE(actions.cut->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_X));
        QCOMPARE(actions.copy->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
        QCOMPARE(actions.paste->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_V));

        QApplication::clipboard()->setText(QStringLiteral("Mara"));
        s.form().address(1)->clear();
        s.form().address(1)->setFocus();
        // A key paste into the emptied field must give exactly the clipboard text.
        QTest::keyClick(s.form().address(1), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(s.form().address(1)->text(), QStringLiteral("Mara"));
        TypeInto(s.form().address(2), QStringLiteral("Quill"));
        s.form().address(2)->selectAll();
        QTest::keyClick(s.form().address(2), Qt::Key_X, Qt::ControlModifier);
        // Cutting the whole selected text empties the field and puts that text on the clipboard.
        QCOMPARE(s.form().address(2)->text(), QString());
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Quill"));
    }

    void menuShortcutsWinInsideTextFields() {
        Started s;
        TypeInto(s.form().address(0), QStringLiteral("Someone"));
        QTest::keyClick(s.form().address(0), Qt::Key_Insert, Qt::ControlModifier);
        // The half-typed invoice is given up and a new one started.
        QCOMPARE(s.form().address(0)->text(), QString());
        // The number stays 1002 because the abandoned invoice was never stored.
        QCOMPARE(s.form().invoiceNumberText(), QStringLiteral("1002"));
    }

    // Amounts beyond the range: the totals show that they cannot be
    // computed, never a stale figure, and the invoice is not saved.
    void amountsThatCannotBeComputedAreNeverStale() {
        Started s;
        InvoiceForm& form = s.form();
        TypeInto(form.address(0), QStringLiteral("Mara Quill"));
        TypeInto(form.line(0).qty, QStringLiteral("1"));
        TypeInto(form.line(0).price, QStringLiteral("10"));
        // A price of 10.00 plus tax gives 10.75 under the test settings, a rate of 7.5 percent.
        QCOMPARE(form.total()->text(), QStringLiteral("10.75"));
        TypeInto(form.line(1).qty, QStringLiteral("9999999"));
        TypeInto(form.line(1).price, QStringLiteral("999999999999999"));
        const QString marker = NotComputableText;
        for (InvoiceLineEdit* field : {form.line(1).extended, form.subtotal1(), form.subtotal2(),
                                       form.salestax(), form.total()}) {
            QCOMPARE(field->text(), marker);
            QVERIFY(!field->toolTip().isEmpty());
        }
        QCOMPARE(form.line(0).extended->text(), QStringLiteral("10.00"));

        const QByteArray before = s.f.readFile(QStringLiteral("INVOICES.v5"));
        // Ctrl+S is refused with one Exclamation message that quotes the marker; the file stays
        // unchanged and the invoice stays modified.
        s.f.prompter().answer(MessageAnswer::Ok);
        QTest::keyClick(&s.f.window(), Qt::Key_S, Qt::ControlModifier);
        Settle();
        QCOMPARE(s.f.prompter().asked().size(), 1);
        const AskedQuestion& asked = s.f.prompter().asked()[0];
        QCOMPARE(asked.title, QStringLiteral("Invoice Not Saved"));
        QCOMPARE(asked.text, NotComputableSaveText);
        QVERIFY(asked.text.contains(marker));
        QCOMPARE(asked.icon, MessageIcon::Exclamation);
        QCOMPARE(s.f.readFile(QStringLiteral("INVOICES.v5")), before);
        QVERIFY(s.f.window().IsModified());

        // Mending the quantity brings every figure back.
        form.line(1).qty->setFocus(Qt::OtherFocusReason);
        form.line(1).qty->selectAll();
        QTest::keyClicks(form.line(1).qty, QStringLiteral("2"));
        QCOMPARE(form.line(1).extended->text(), marker); // the price alone is beyond the range
        QCOMPARE(form.total()->text(), marker);
        form.line(1).price->setFocus(Qt::OtherFocusReason);
        form.line(1).price->selectAll();
        QTest::keyClicks(form.line(1).price, QStringLiteral("5"));
        // With price 5 the line is 2 × 5 = 10.00 and the total is (10 + 10) × 1.075 = 21.50, and
        // the tooltip is gone.
        QCOMPARE(form.line(1).extended->text(), QStringLiteral("10.00"));
        QCOMPARE(form.total()->text(), QStringLiteral("21.50"));
        QVERIFY(form.total()->toolTip().isEmpty());
    }

    // A product from the product list goes into the first line whose
    // quantity reads as zero, with quantity 1, and the totals follow.
    void productGoesIntoTheFirstFreeLine() {
        Started s;
        InvoiceForm& form = s.form();
        FillLine(form, 0, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("10"));
        FillLine(form, 1, QStringLiteral("B"), QStringLiteral("0"), QStringLiteral("5"));
        const ProductRecord product{QStringLiteral("SVC"),    QStringLiteral("Installation"),
                                    QStringLiteral("40.00"),  QStringLiteral("1,250.00"),
                                    QStringLiteral("Labour"), QStringLiteral("Y")};
        // insertProduct returns the index of the line it used, and the product's price is kept as
        // written, comma included.
        QCOMPARE(form.insertProduct(ProductForLineOf(product)), 1);
        const ItemLineWidgets& line = form.line(1);
        QCOMPARE(line.partNo->text(), QStringLiteral("SVC"));
        QCOMPARE(line.desc->text(), QStringLiteral("Installation"));
        QCOMPARE(line.qty->text(), QStringLiteral("1"));
        QCOMPARE(line.price->text(), QStringLiteral("1,250.00"));
        QVERIFY(line.taxExempt->isChecked());
        QCOMPARE(line.extended->text(), QStringLiteral("1,250.00"));
        QCOMPARE(form.subtotal1()->text(), QStringLiteral("1,260.00"));
        QCOMPARE(form.salestax()->text(), QStringLiteral("0.75")); // the exempt line untaxed
        QVERIFY(s.f.window().IsModified());
    }

    // A line ticked before it has an amount is exempt at its first
    // recalculation, and stored ticked once it has one.
    void tickFirstThenTypeIsExempt() {
        Started s;
        InvoiceForm& form = s.form();
        Click(form.line(0).taxExempt);
        // The tick is set before the line has any amount.
        QVERIFY(form.line(0).taxExempt->isChecked());
        TypeInto(form.line(0).qty, QStringLiteral("1"));
        TypeInto(form.line(0).price, QStringLiteral("100"));
        QCOMPARE(form.line(0).extended->text(), QStringLiteral("100.00"));
        // A tax of 0.00 and a total of 100.00 show that the ticked line is left untaxed.
        QCOMPARE(form.salestax()->text(), QStringLiteral("0.00"));
        QCOMPARE(form.total()->text(), QStringLiteral("100.00"));
        QVERIFY(form.line(0).taxExempt->isChecked());
        // A tick on a line without an amount stays on screen.
        Click(form.line(1).taxExempt);
        TypeInto(form.line(2).qty, QStringLiteral("1"));
        QVERIFY(form.line(1).taxExempt->isChecked());
    }

    void incompleteCount() {
        Started s;
        InvoiceForm& form = s.form();
        // This line has a quantity, description and price but no part number.
        ShowLine(form, 0,
                 {QStringLiteral("1"), QString(), QStringLiteral("Rope"), QStringLiteral("2"),
                  QStringLiteral("2.00"), QStringLiteral("N")});
        QCOMPARE(s.f.window().IncompleteCount(), 1);
        form.address(2)->setFieldText(QStringLiteral("Somewhere"));
        QCOMPARE(s.f.window().IncompleteCount(), 0);
        form.line(0).qty->setFieldText({});
        QCOMPARE(s.f.window().IncompleteCount(), 1);
    }

    void incompleteCountOverSelectedInvoices() {
        MainWindowFixture f;
        f.writeSettings();
        QStringList complete = RecordFields(QStringLiteral("Ada"), MainWindowFixture::Today);
        complete[10] = QStringLiteral("1");
        complete[12] = QStringLiteral("Rope");
        complete[13] = QStringLiteral("2");
        complete[14] = QStringLiteral("2.00");
        // The middle record is the plain StoredInvoice, while the outer two carry further field
        // values; with all three selected, only one invoice counts as incomplete.
        f.writeInvoices({StoredLine(complete), StoredInvoice(), StoredLine(complete)});
        f.start();
        f.window().GoToInvoiceNumber(1001);
        f.list()->selectAll();
        // Selecting all leaves the form on 1003 without marking anything modified.
        QCOMPARE(f.window().IncompleteCount(), 1);
        QCOMPARE(f.form().invoiceNumberText(), QStringLiteral("1003"));
        QVERIFY(!f.window().IsModified());
    }
};

QTEST_MAIN(TestMainFields)
#include "test_main_fields.moc"
