#pragma once

// Which cell an unreadable text came from, so that the window can point the user at it.

#include "core/matrix/textgrid.h"

#include <optional>

namespace core {

struct CellAt {
    int col = 0;
    int row = 0;
    bool operator==(const CellAt&) const = default;
};

// The first cell of the top-left order × order block, in the order in which the determinant
// first reads the cells (for each row below the first: its first element, the pivot, then
// the pivot row's and its own elements column by column), whose text the number reading
// refuses. None when every one of them reads, or when the order is 0 or below.
std::optional<CellAt> firstUnreadableCell(const TextGrid& grid, int order, char separator);

} // namespace core
