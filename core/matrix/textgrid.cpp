#include "core/matrix/textgrid.h"

#include <algorithm>
#include <functional>
#include <sstream>
#include <utility>

namespace core {

namespace {

const std::string& emptyText()
{
    static const std::string empty;
    return empty;
}

// Whether text lies in the buffer of s (std::less orders unrelated pointers too).
bool overlaps(const std::string& s, std::string_view text)
{
    const std::less<const char*> before;
    return before(text.data(), s.data() + s.capacity() + 1) && before(s.data(), text.data() + text.size());
}

} // namespace

TextGrid::TextGrid(int cols, int rows)
    : cols_(std::max(cols, 1))
    , rows_(std::max(rows, 1))
{
}

void TextGrid::setColCount(int n)
{
    setCounts(n, rows_);
}

void TextGrid::setRowCount(int n)
{
    setCounts(cols_, n);
}

void TextGrid::setCounts(int cols, int rows)
{
    cols = std::max(cols, 1);
    rows = std::max(rows, 1);
    if (cols == cols_ && rows == rows_)
        return;
    if (observer_)
        observer_->countsAboutToChange(cols, rows);
    cols_ = cols;
    rows_ = rows;
    if (observer_)
        observer_->countsChanged();
}

const std::string& TextGrid::cell(int col, int row) const
{
    if (col < 0 || row < 0 || col >= storedCols_ || row >= storedRows_)
        return emptyText();
    return cells_[static_cast<std::size_t>(row) * storedCols_ + col];
}

void TextGrid::setCell(int col, int row, std::string_view text)
{
    if (col < 0 || row < 0)
        return;
    if (col >= storedCols_ || row >= storedRows_) {
        // The text may be another cell of this grid, which growing the store moves away.
        const std::string kept(text);
        reserve(std::max(col + 1, cols_), std::max(row + 1, rows_));
        cells_[static_cast<std::size_t>(row) * storedCols_ + col] = kept;
        changed(col, row);
        return;
    }
    std::string& target = cells_[static_cast<std::size_t>(row) * storedCols_ + col];
    // Commands rewrite many short cells of varying length; clearing first keeps the write free
    // of branches on the old length.
    if (text.size() <= target.capacity() && !overlaps(target, text)) {
        target.clear();
        target.append(text);
    } else {
        target.assign(text);
    }
    changed(col, row);
}

void TextGrid::swapCell(int col, int row, std::string& text)
{
    if (col < 0 || row < 0)
        return;
    reserve(col + 1, row + 1);
    cells_[static_cast<std::size_t>(row) * storedCols_ + col].swap(text);
    changed(col, row);
}

void TextGrid::clearColumn(int col)
{
    if (col < 0 || col >= storedCols_)
        return;
    Batch batch(*this);
    const int rows = std::min(rows_, storedRows_);
    for (int row = 0; row < rows; ++row)
        clearStored(cells_[static_cast<std::size_t>(row) * storedCols_ + col]);
}

void TextGrid::clearRow(int row)
{
    if (row < 0 || row >= storedRows_)
        return;
    Batch batch(*this);
    for (int col = 0; col < storedCols_; ++col)
        clearStored(cells_[static_cast<std::size_t>(row) * storedCols_ + col]);
}

void TextGrid::clearAll()
{
    Batch batch(*this);
    for (std::string& text : cells_)
        clearStored(text);
}

// Inside a batch: the observer hears of the emptied cells when the batch ends.
void TextGrid::clearStored(std::string& text)
{
    if (!text.empty()) {
        text.clear();
        batchDirty_ = true;
    }
}

// Re-lays the row-major store for a wider or taller extent; cells keep their addresses.
void TextGrid::reserve(int cols, int rows)
{
    const int newCols = std::max(cols, storedCols_);
    const int newRows = std::max(rows, storedRows_);
    if (newCols == storedCols_) {
        cells_.resize(static_cast<std::size_t>(newRows) * newCols);
        storedRows_ = newRows;
        return;
    }
    std::vector<std::string> grown(static_cast<std::size_t>(newRows) * newCols);
    for (int row = 0; row < storedRows_; ++row)
        for (int col = 0; col < storedCols_; ++col)
            grown[static_cast<std::size_t>(row) * newCols + col]
                = std::move(cells_[static_cast<std::size_t>(row) * storedCols_ + col]);
    cells_ = std::move(grown);
    storedCols_ = newCols;
    storedRows_ = newRows;
}

void TextGrid::changed(int col, int row)
{
    if (batchDepth_ > 0)
        batchDirty_ = true;
    else if (observer_)
        observer_->cellChanged(col, row);
}

TextGrid::Batch::Batch(TextGrid& grid)
    : grid_(grid)
{
    ++grid_.batchDepth_;
}

TextGrid::Batch::~Batch()
{
    if (--grid_.batchDepth_ > 0 || !grid_.batchDirty_ || !grid_.observer_)
        return;
    // A destructor must not throw: the command that ran the batch is over either way.
    try {
        grid_.observer_->cellsChanged();
        grid_.batchDirty_ = false;
    } catch (...) {
    }
}

std::ostream& operator<<(std::ostream& out, const TextGrid& grid)
{
    for (int row = 0; row < grid.rowCount(); ++row) {
        if (row > 0)
            out << " / ";
        for (int col = 0; col < grid.colCount(); ++col) {
            if (col > 0)
                out << '|';
            out << grid.cell(col, row);
        }
    }
    return out;
}

std::string toString(const TextGrid& grid)
{
    std::ostringstream out;
    out << grid;
    return out.str();
}

} // namespace core
