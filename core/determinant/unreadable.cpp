/*
 * Runs the whole traced elimination and keeps from it only the place where a text failed to read.
 */
#include "core/determinant/unreadable.h"

#include "core/determinant/elimination.h"
#include "core/matrix/limits.h"

#include <algorithm>
#include <string>

namespace core {

std::optional<CellAt> firstUnreadableCell(const TextGrid& grid, int order, char separator)
{
    const int n = std::min(order, MAX_ORDEM);
    if (n <= 0)
        return std::nullopt;
    const EliminationTrace trace = traceDeterminant(std::to_string(n), grid, separator);
    if (trace.failure != TraceFailure::Unreadable)
        return std::nullopt;
    // CellAt takes the column first, then the row.
    return CellAt { trace.col, trace.row };
}

} // namespace core
