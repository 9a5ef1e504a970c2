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

// The cell of the top-left order × order block whose text stopped the determinant's
// elimination as no number, as its trace records it (core/determinant/elimination.h). None
// when the elimination reads every cell, stops for another reason first, or the order is 0 or
// below; an order above MAX_ORDEM looks at the block that the stores hold.
std::optional<CellAt> firstUnreadableCell(const TextGrid& grid, int order, char separator);

} // namespace core
