#include "core/determinant/unreadable.h"

#include "core/number/errors.h"
#include "core/matrix/limits.h"
#include "core/number/numtext.h"

#include <algorithm>

namespace core {

namespace {

bool reads(const TextGrid& grid, CellAt at, char separator)
{
    try {
        (void)readNumber(grid.cell(at.col, at.row), separator);
        return true;
    } catch (const ConversionError&) {
        return false;
    } catch (const ArithmeticError&) {
        return true; // a number, if one too large
    }
}

} // namespace

std::optional<CellAt> firstUnreadableCell(const TextGrid& grid, int order, char separator)
{
    const int n = std::min(order, MAX_ORDEM);
    if (n <= 0)
        return std::nullopt;
    if (n == 1) {
        if (!reads(grid, { 0, 0 }, separator))
            return CellAt { 0, 0 };
        return std::nullopt;
    }
    // The first pivot step reads every cell; later steps read only texts it wrote.
    for (int row = 1; row < n; ++row) {
        for (const CellAt at : { CellAt { 0, row }, CellAt { 0, 0 } })
            if (!reads(grid, at, separator))
                return at;
        for (int col = 0; col < n; ++col)
            for (const CellAt at : { CellAt { col, 0 }, CellAt { col, row } })
                if (!reads(grid, at, separator))
                    return at;
    }
    return std::nullopt;
}

} // namespace core
