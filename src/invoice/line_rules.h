#pragma once

#include "store/invoice_record.h"

struct ProductRecord;

#include <QString>
#include <QStringView>

// Rules of the 15 item lines of an invoice.

// A line is blank when its product number, description, quantity and price
// are all empty; the extended amount and the tax-exempt tick do not count.
bool IsBlankLine(const InvoiceLine& line);

// CheckToShiftLines: one pass from the first line to the second last. A
// blank line takes the whole content of the line below it (texts and tick),
// which is then emptied. A single gap closes completely; a run of k blank
// lines becomes k - 1. The last line is never filled from below.
void CheckToShiftLines(InvoiceRecord& record);

// MenuEditDeleteLine without its window steps: empties line `index` (texts
// and tick) and closes up the lines below it.
void DeleteLine(InvoiceRecord& record, int index);

// What a product puts into an item line.
struct ProductForLine {
    QString Part_No;
    QString Desc;
    QString Price;
    bool TaxExempt = false;
};

// The product a product-list entry stands for, taken from the record itself
// so that the name and price are not cut by the list's columns: the first
// 15 characters of the number (those by which the profit analysis finds the
// product), the name and the price, each without blanks around it; tax
// exempt when the last character of the tax flag (blanks around it
// removed) is "Y" in either letter case.
ProductForLine ProductForLineOf(const ProductRecord& record);

// The line a product goes into: the first of lines 1 to 14 whose quantity
// reads as zero (an empty or non-numeric quantity does); when all of them
// hold a quantity, the last line, whatever it holds.
int FirstFreeLine(const InvoiceRecord& record);

// Puts a product into the first free line with quantity 1 and returns that
// line's index. The line's extended amount is left to the recalculation.
int InsertProduct(InvoiceRecord& record, const ProductForLine& product);
