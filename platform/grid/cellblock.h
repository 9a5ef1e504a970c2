#pragma once

// Blocks of cells as text, the way spreadsheets, text editors and terminal tools exchange
// them:
//  - Rows are lines, ended by CRLF, LF or a lone CR. A line of blanks only is a row with no
//    cells; such rows at the end of the block (a trailing newline included) are no rows.
//  - One separator for the whole block: a tab if any line has one, else a semicolon if any
//    line has one (CSV from a pt_BR spreadsheet), else runs of blanks.
//  - A cell is trimmed of the blanks around it and otherwise kept exactly as written, except
//    a cell that starts with a double quote (CSV): the text up to the closing quote is the
//    cell's, without the quotes, with "" standing for one " and a separator inside belonging
//    to the cell; what follows the closing quote up to the separator is kept after it. The
//    closing quote may stand on a later line: the line breaks between belong to the cell (as
//    spreadsheets copy a cell of several lines). A quote that is never closed is an ordinary
//    character, and so are the quotes after it on that line. Separators inside quotes do not
//    choose the block's separator.
// A table copied from a web page reads the same way from its HTML: its rows (<tr>) and their
// cells (<td>, <th>), entities decoded, blanks run together, every other tag dropped (with its
// attributes, whatever their quoted values hold).
//
// Cells come as UTF-8, the grid's own form, so that a huge paste holds each cell once.

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <string>
#include <vector>

namespace platform {

struct CellBlock {
    // At most the first maxRows rows, each with at most its first maxCols cells.
    std::vector<std::vector<std::string>> rows;
    // The whole block: its number of rows and the number of cells of its widest row. A block
    // with no cell at all has 0 columns.
    qsizetype rowCount = 0;
    qsizetype colCount = 0;
};

// Reads the whole text, keeping only the cells that can be used; a huge text costs two
// passes at most and no copy beyond the cells kept.
CellBlock parseCellBlock(QStringView text, int maxCols, int maxRows);
// The same for the rows and cells of an HTML table.
CellBlock parseHtmlTable(QStringView html, int maxCols, int maxRows);

// Cells joined by tabs, rows by newlines, with no newline after the last row.
QString blockText(const QList<QStringList>& rows);

} // namespace platform
