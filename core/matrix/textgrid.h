#pragma once

// The store behind a grid of text cells, addressed (column, row) from 0.
//  - A cell never written reads as the empty text.
//  - Cells may be written outside the current counts: they are kept, hidden, and show
//    when the grid grows over them.
//  - A count set to 0 or below becomes 1, so an "empty" grid still shows one cell.
//  - clearColumn(i) empties column i in rows 0 to rowCount() − 1 only;
//    clearRow(i) empties every stored cell of row i, also beyond colCount().

#include <ostream>
#include <string>
#include <vector>

namespace core {

// Told of every change so that a view can follow the store.
class TextGridObserver {
public:
    virtual ~TextGridObserver() = default;
    virtual void cellChanged(int col, int row) = 0; // one cell, outside a batch
    virtual void cellsChanged() = 0; // many cells: once, at the end of a batch
    virtual void countsAboutToChange(int newCols, int newRows) = 0; // each at least 1
    virtual void countsChanged() = 0;
};

class TextGrid {
public:
    TextGrid() = default;
    TextGrid(int cols, int rows);

    int colCount() const { return cols_; }
    int rowCount() const { return rows_; }
    void setColCount(int n);
    void setRowCount(int n);

    // col, row >= 0.
    const std::string& cell(int col, int row) const;
    void setCell(int col, int row, std::string_view text);
    // Exchanges the cell's text with `text`, copying nothing. Needs no memory once the store
    // reaches the cell (reserve), so a prepared command cannot fail halfway.
    void swapCell(int col, int row, std::string& text);
    // Makes the store reach column cols − 1 and row rows − 1; no count and no text changes.
    void reserve(int cols, int rows);

    void clearColumn(int col);
    void clearRow(int row);
    void clearAll(); // every stored cell, shown or not

    // The extent of the stored cells, at least the counts once a cell beyond them was written:
    // every cell outside it reads as the empty text.
    int storedColCount() const { return storedCols_; }
    int storedRowCount() const { return storedRows_; }

    void setObserver(TextGridObserver* observer) { observer_ = observer; }

    // Groups the writes of one command so the observer hears of them once. An observer that
    // fails as the batch ends (out of memory) hears of the batch again at the next one's end.
    class Batch {
    public:
        explicit Batch(TextGrid& grid);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        TextGrid& grid_;
    };

private:
    // The public setters change one count at a time, which is what the observer expects.
    void setCounts(int cols, int rows);
    void clearStored(std::string& text);
    void changed(int col, int row);

    int cols_ = 1;
    int rows_ = 1;
    int storedCols_ = 0; // extent of cells_, independent of the counts
    int storedRows_ = 0;
    std::vector<std::string> cells_; // row-major, storedCols_ per row
    TextGridObserver* observer_ = nullptr;
    int batchDepth_ = 0;
    bool batchDirty_ = false;
};

// Printable form for test failures: the shown cells, rows separated by " / ".
std::ostream& operator<<(std::ostream& out, const TextGrid& grid);
std::string toString(const TextGrid& grid);

} // namespace core
