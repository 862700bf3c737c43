// The table part of the document builder: rows and cells of Rich Text
// Format tables become QTextTable rows and cells as they are read.
#include "platform/rtf/rich_text_units.h"
#include "platform/rtf/rtf_document_builder.h"
#include "platform/rtf/rtf_limits.h"

#include <QTextDocument>
#include <QTextTable>

#include <utility>

namespace rtf {

namespace {

// Single maps to solid; None and values the switch does not name give no border.
QTextFrameFormat::BorderStyle qtBorderStyle(BorderStyle style) {
    switch (style) {
    case BorderStyle::Double:
        return QTextFrameFormat::BorderStyle_Double;
    case BorderStyle::Dotted:
        return QTextFrameFormat::BorderStyle_Dotted;
    case BorderStyle::Dashed:
        return QTextFrameFormat::BorderStyle_Dashed;
    case BorderStyle::Single:
        return QTextFrameFormat::BorderStyle_Solid;
    case BorderStyle::None:
        break;
    }
    return QTextFrameFormat::BorderStyle_None;
}

// Top and values the switch does not name give top alignment.
QTextCharFormat::VerticalAlignment qtCellAlignment(CellAlignment alignment) {
    switch (alignment) {
    case CellAlignment::Center:
        return QTextCharFormat::AlignMiddle;
    case CellAlignment::Bottom:
        return QTextCharFormat::AlignBottom;
    case CellAlignment::Top:
        break;
    }
    return QTextCharFormat::AlignTop;
}

// Justify and Left both place the table at the left.
Qt::Alignment qtRowAlignment(Alignment alignment) {
    switch (alignment) {
    case Alignment::Center:
        return Qt::AlignHCenter;
    case Alignment::Right:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

// A level without a row definition gets one static empty definition, so callers always receive a
// valid reference, with no cells.
const RowDefinition& rowAt(const Tables& tables, int level) {
    static const RowDefinition none;
    const auto found = tables.rows.find(level);
    return found == tables.rows.end() ? none : found->second;
}

} // namespace

// Takes room for cells from the document's shares; false when none is left.
bool DocumentBuilder::takeCells(int count) {
    // The cell cap refuses the request without marking the document full; the paragraph cap, which
    // also counts each cell's block, sets m_full. E.g. a three-column table asks for 4: three
    // cells plus the paragraph after it.
    if (m_tableCells + count > limits::maxTableCells)
        return false;
    if (m_paragraphs + count >= limits::maxParagraphs) {
        m_full = true;
        return false;
    }
    m_tableCells += count;
    m_paragraphs += count;
    return true;
}

void DocumentBuilder::setTableLevel(int level) {
    if (m_full)
        return;
    // The level is clamped to the depth cap; deeper tables close first, then absent levels open
    // one at a time.
    level = qBound(0, level, limits::maxTableDepth);
    while (int(m_open.size()) > level)
        closeTable();
    while (int(m_open.size()) < level) {
        const std::size_t before = m_open.size();
        openTable();
        if (m_open.size() == before)
            return; // no room for another table: read on where we are
    }
    if (m_open.empty())
        return;
    OpenTable& open = m_open.back();
    // Effects deferred by \row and \cell happen here, once more content arrives: a closed row
    // starts the next row, a pending cell moves the cursor to the next cell.
    if (open.rowClosed) {
        if (open.table->rows() >= limits::maxRowsPerTable) {
            // Continue in a new table, so that no table grows past its share.
            closeTable();
            // The replacement table opens at the same level and maps its columns afresh from that
            // level's definition.
            openTable();
            return;
        }
        startRow(open);
    } else if (open.cellPending) {
        moveToCell(open);
    }
}

void DocumentBuilder::openTable() {
    // The new table's level is one more than the tables open; its column count comes from that
    // level's definition, at least 1 and at most maxTableColumns.
    const int level = int(m_open.size()) + 1;
    const RowDefinition& row = rowAt(m_tables, level);
    const int columns = qBound(1, int(row.cells.size()), limits::maxTableColumns);
    if (!takeCells(columns + 1)) // the cells and the paragraph after the table
        return;
    // A table is content, so the section's own words are over.
    m_sectionOpen = false;
    flushRun();
    QTextTableFormat format;
    // Table borders, spacing and padding are off; lines and padding are set per cell in formatRow.
    format.setBorder(0);
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    format.setCellPadding(0);
    format.setAlignment(qtRowAlignment(row.alignment));
    // Word processors place the cell's text, not its edge, at \trleft + \trgaph.
    format.setLeftMargin(richtext::twipsToPixels(qBound(0, row.leftTwips, 31680)));
    QTextTable* table = m_cursor.insertTable(1, columns, format);
    OpenTable open;
    open.table = table;
    mapCells(open, row);
    // moveToCell works on the element stored in m_open, not on the local copy.
    m_open.push_back(open);
    moveToCell(m_open.back());
}

void DocumentBuilder::closeTable() {
    flushRun();
    // The entry is copied before pop_back destroys it.
    const OpenTable open = m_open.back();
    m_open.pop_back();
    // From the last cell, NextBlock leads to the block after the table, the paragraph openTable
    // counted.
    m_cursor = open.table->lastCursorPosition();
    m_cursor.movePosition(QTextCursor::NextBlock);
    m_blockPending = false;
    m_blockHasContent = false;
    // A break asked for inside the table carries to the block after it.
    m_breakBeforeBlock = std::exchange(m_breakBeforePending, false);
}

void DocumentBuilder::startRow(OpenTable& open) {
    // Without room for another row, the row stays closed and the cursor stays where it was.
    if (!takeCells(open.table->columns()))
        return;
    flushRun();
    // The row before is no longer the table's last: its bottom line is the
    // one between rows.
    for (const int column : std::exchange(open.bottomFromRow, {})) {
        QTextTableCell cell = open.table->cellAt(open.row, column);
        QTextTableCellFormat format = cell.format().toTableCellFormat();
        setCellLine(format, Side::Bottom, open.lineBelow);
        cell.setFormat(format);
    }
    // The new row is mapped with the definition of this table's level, m_open.size(), as the table
    // is the innermost one.
    open.table->appendRows(1);
    ++open.row;
    open.cell = 0;
    open.rowClosed = false;
    mapCells(open, rowAt(m_tables, int(m_open.size())));
    moveToCell(open);
}

// Which columns each cell of a row covers: a cell reaching past the right
// edge of several columns (a merged cell as Word writes it) spans them.
void DocumentBuilder::mapCells(OpenTable& open, const RowDefinition& row) {
    // The grid of column edges is fixed by the first row mapped (or reset by endRow) and kept for
    // later rows; it holds at most maxTableColumns edges.
    open.firstColumn.clear();
    open.lastColumn.clear();
    if (open.grid.isEmpty()) {
        for (const CellDefinition& cell : row.cells) {
            if (open.grid.size() < limits::maxTableColumns)
                open.grid.append(cell.rightTwips);
        }
    }
    int next = 0;
    for (const CellDefinition& cell : row.cells) {
        if (next >= open.grid.size())
            break;
        // A cell runs from the column after the previous cell to the grid edge closest to its own
        // right edge. Example: grid 1000, 2000, 3000 and a first cell ending at 2100: 2000 is
        // closer than 1000, 3000 is not closer than 2000, so it covers columns 0..1 and the next
        // cell starts at 2. Cells after the grid's last column get no mapping.
        int last = next;
        while (last + 1 < open.grid.size() && qAbs(open.grid.at(last + 1) - cell.rightTwips) <
                                                  qAbs(open.grid.at(last) - cell.rightTwips))
            ++last;
        open.firstColumn.append(next);
        open.lastColumn.append(last);
        next = last + 1;
    }
}

void DocumentBuilder::moveToCell(OpenTable& open) {
    open.cellPending = false;
    // A mapped cell uses its first column; a cell past the map continues after the last mapped
    // column; without a map the index is the column. Example: first {0, 2}, last {1, 2}, cell 3
    // gives 2 + 1 + 3 - 2 = 4.
    int column = open.cell < open.firstColumn.size()
                     ? open.firstColumn.at(open.cell)
                     : (open.firstColumn.isEmpty() ? open.cell
                                                   : open.lastColumn.last() + 1 + open.cell -
                                                         int(open.firstColumn.size()));
    if (column >= open.table->columns()) {
        // A new column costs a cell in every row, so takeCells is asked for the current row count.
        if (open.table->columns() < limits::maxTableColumns && takeCells(open.table->rows())) {
            flushRun();
            open.table->appendColumns(1);
            column = open.table->columns() - 1;
        } else {
            // No column to move to: the cell's text goes on in the last one.
            column = open.table->columns() - 1;
            const QTextTableCell last = open.table->cellAt(open.row, column);
            flushRun();
            m_cursor = last.lastCursorPosition();
            // The cursor goes to the end of the last cell; a new paragraph is asked for only when
            // the block left behind had content.
            m_blockPending = m_blockHasContent;
            return;
        }
    }
    flushRun();
    m_cursor = open.table->cellAt(open.row, column).firstCursorPosition();
    m_blockPending = false;
    m_blockHasContent = false;
    // The cell's paragraph starts a page only when a page break came just
    // before it, never for one an earlier paragraph took already.
    m_breakBeforeBlock = std::exchange(m_breakBeforePending, false);
}

bool DocumentBuilder::endCell(int level, const ParaProps& paragraph, const CharProps& chars) {
    // Setting the level first opens any tables a nested \cell needs and carries out a pending row
    // or cell move.
    setTableLevel(level);
    if (m_full || m_open.empty())
        return m_full;
    // The cell mark ends the cell's last paragraph, an empty one after \par too.
    if (!openPendingBlock())
        return true;
    flushRun();
    applyParagraph(paragraph, chars);
    OpenTable& open = m_open.back();
    // The move to the next cell waits for more content, so a \cell just before \row opens no empty
    // cell.
    ++open.cell;
    open.cellPending = true;
    return true;
}

bool DocumentBuilder::endRow(int level, const ParaProps& paragraph, const CharProps& chars) {
    // Tables are opened only when fewer than the row's level are open; deeper tables are closed
    // after.
    if (m_open.size() < std::size_t(qBound(1, level, limits::maxTableDepth))) {
        setTableLevel(level);
        if (m_full || m_open.empty())
            return m_full;
    }
    while (int(m_open.size()) > qBound(1, level, limits::maxTableDepth))
        closeTable();
    OpenTable& open = m_open.back();
    // A second \row for a row already closed is ignored.
    if (open.rowClosed)
        return true;
    // Content after the last \cell without its own mark is ended as a paragraph of the current
    // cell.
    if (!open.cellPending && m_blockHasContent && !m_blockPending) {
        flushRun();
        applyParagraph(paragraph, chars);
    }
    flushRun();
    const RowDefinition& row = rowAt(m_tables, int(m_open.size()));
    if (open.row == 0 && !row.cells.isEmpty()) {
        // Word gives a nested row's definition after its cells: the table's
        // columns are known only now. Empty columns it does not define go.
        open.grid.clear();
        mapCells(open, row);
        // Trailing columns go only while they lie beyond the defined ones and are empty, first and
        // last position equal; the first one with content stops the removal.
        const int defined = open.lastColumn.isEmpty() ? 1 : open.lastColumn.last() + 1;
        QTextTable& table = *open.table;
        while (table.columns() > qMax(1, defined)) {
            const QTextTableCell last = table.cellAt(0, table.columns() - 1);
            if (last.firstPosition() != last.lastPosition())
                break;
            table.removeColumns(table.columns() - 1, 1);
        }
    }
    formatRow(open, row);
    mergeRow(open, row);
    // The next content starts a new row through setTableLevel.
    open.rowClosed = true;
    open.cellPending = false;
    return true;
}

// Widths (from the table's first row), borders, shading, padding and the
// vertical alignment of the row's cells.
void DocumentBuilder::formatRow(OpenTable& open, const RowDefinition& row) {
    QTextTable& table = *open.table;
    // Column widths are set once, from the first row. Each width is the column's right edge minus
    // the previous edge, starting at the row's left: left 0 and edges 2000, 4000 give 2000 twips
    // each. An edge not past the one before gives a variable width, as do columns added beyond the
    // grid.
    if (open.row == 0 && !open.grid.isEmpty()) {
        QTextTableFormat format = table.format();
        QList<QTextLength> widths;
        int left = row.leftTwips;
        for (const int right : open.grid) {
            widths.append(right > left
                              ? QTextLength(QTextLength::FixedLength,
                                            richtext::twipsToPixels(qMin(right - left, 31680)))
                              : QTextLength());
            left = qMax(left, right);
        }
        while (widths.size() < table.columns())
            widths.append(QTextLength());
        format.setColumnWidthConstraints(widths);
        table.setFormat(format);
    }
    // The row's gap, clamped to 0..1440 twips, pads each cell's left and right.
    const double padding = richtext::twipsToPixels(qBound(0, row.gapTwips, 1440));
    // Only cells both defined and mapped are formatted.
    const qsizetype cells = qMin(row.cells.size(), open.firstColumn.size());
    open.bottomFromRow.clear();
    open.lineBelow = row.borders.horizontal;
    for (qsizetype i = 0; i < cells; ++i) {
        const CellDefinition& definition = row.cells.at(i);
        QTextTableCell cell = table.cellAt(open.row, open.firstColumn.at(i));
        if (!cell.isValid())
            continue;
        QTextTableCellFormat format = cell.format().toTableCellFormat();
        format.setLeftPadding(padding);
        format.setRightPadding(padding);
        format.setVerticalAlignment(qtCellAlignment(definition.alignment));
        // A side the cell gives no line of its own takes the row's line there.
        const RowBorders& lines = row.borders;
        const bool last = i + 1 == cells;
        for (const Side side : richtext::lineSides) {
            if (definition.bordersGiven & (1u << int(side))) {
                setCellLine(format, side, definition.borders.at(side));
                continue;
            }
            switch (side) {
            case Side::Top:
                // The top line is the outer one on the first row and the inner horizontal line on
                // later rows.
                setCellLine(format, side, open.row == 0 ? lines.outer.top : lines.horizontal);
                break;
            case Side::Bottom:
                // Each row's bottom starts as the outer bottom; the columns are recorded so
                // startRow can change them to lineBelow when another row follows.
                setCellLine(format, side, lines.outer.bottom);
                open.bottomFromRow.append(open.firstColumn.at(i));
                break;
            case Side::Left:
                // Left and right take the outer lines at the row's first and last defined cell,
                // the inner vertical line elsewhere.
                setCellLine(format, side, i == 0 ? lines.outer.left : lines.vertical);
                break;
            case Side::Right:
                setCellLine(format, side, last ? lines.outer.right : lines.vertical);
                break;
            }
        }
        if (const QColor shading = m_tables.color(definition.shading); shading.isValid())
            format.setBackground(shading);
        cell.setFormat(format);
    }
}

void DocumentBuilder::setCellLine(QTextTableCellFormat& format, Side side,
                                  const Border& line) const {
    // No style means width 0; a width of 0 takes 15 twips, and the width is clamped to 1..1440
    // twips.
    const double width =
        line.style == BorderStyle::None
            ? 0
            : richtext::twipsToPixels(qBound(1, line.widthTwips ? line.widthTwips : 15, 1440));
    const QColor color = m_tables.color(line.color);
    // Lines without a valid color are black.
    const QBrush brush(color.isValid() ? color : QColor(Qt::black));
    const auto style = qtBorderStyle(line.style);
    switch (side) {
    case Side::Top:
        format.setTopBorder(width);
        format.setTopBorderBrush(brush);
        format.setTopBorderStyle(style);
        break;
    case Side::Bottom:
        format.setBottomBorder(width);
        format.setBottomBorderBrush(brush);
        format.setBottomBorderStyle(style);
        break;
    case Side::Left:
        format.setLeftBorder(width);
        format.setLeftBorderBrush(brush);
        format.setLeftBorderStyle(style);
        break;
    case Side::Right:
        format.setRightBorder(width);
        format.setRightBorderBrush(brush);
        format.setRightBorderStyle(style);
        break;
    }
}

// Cells merged across (\clmgf, \clmrg, or one cell over several columns)
// and down (\clvmgf, \clvmrg).
void DocumentBuilder::mergeRow(OpenTable& open, const RowDefinition& row) {
    QTextTable& table = *open.table;
    const int cells = int(qMin(row.cells.size(), open.firstColumn.size()));
    // first and last are copies, so folding leaves the row's mapping unchanged.
    QList<int> first = open.firstColumn.first(cells);
    QList<int> last = open.lastColumn.first(cells);
    // Fold \clmrg cells into the cell before them.
    QList<int> kept;
    for (int i = 0; i < cells; ++i) {
        // A continued cell extends the last kept cell to its own last column; one with no kept
        // cell before it stays a cell of its own. Example: \clmgf on column 0 and \clmrg on column
        // 1 give one cell of span 2.
        if (row.cells.at(i).horizontal == Merge::Continued && !kept.isEmpty())
            last[kept.last()] = last.at(i);
        else
            kept.append(i);
    }
    for (const int i : kept) {
        const int column = first.at(i);
        const int span = last.at(i) - column + 1;
        // Cells reaching beyond the table's columns are not merged.
        if (last.at(i) >= table.columns())
            continue;
        if (span > 1)
            table.mergeCells(open.row, column, 1, span);
        const Merge vertical = row.cells.at(i).vertical;
        // Vertical merges are tracked by first column: a First cell records its row, a Continued
        // cell merges from that row down to this one with the same span, and any other cell ends
        // the merge in its column.
        if (vertical == Merge::First) {
            open.verticalStart[column] = open.row;
        } else if (vertical == Merge::Continued && open.verticalStart.count(column)) {
            const int top = open.verticalStart[column];
            // The start row is kept, so each further continued row merges again from the top,
            // covering one more row.
            table.mergeCells(top, column, open.row - top + 1, span);
        } else {
            open.verticalStart.erase(column);
        }
    }
}

} // namespace rtf
