#pragma once

// Blocks of cells as text, the way spreadsheets, text editors and terminal tools exchange
// them: rows on lines (LF or CRLF, a trailing newline adds no row); in a row, cells at
// tabs, else at semicolons (CSV from a pt_BR spreadsheet), else at runs of blanks. Each cell
// is trimmed of surrounding blanks and otherwise kept exactly as written.

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace platform {

struct CellBlock {
    // At most the first maxRows rows, each with at most its first maxCols cells.
    QList<QStringList> rows;
    // The whole block: its number of rows and the number of cells of its widest row.
    int rowCount = 0;
    int colCount = 0;
};

// Reads the whole text, keeping only the cells that can be used; a huge text costs one pass.
CellBlock parseCellBlock(QStringView text, int maxCols, int maxRows);

// Cells joined by tabs, rows by newlines, with no newline after the last row.
QString blockText(const QList<QStringList>& rows);

} // namespace platform
