/*
 * Builds square matrices whose entries run row by row and number the order squared, and passes a
 * matrix on to exact elimination for its determinant.
 */
#include "core/methods/rationalmatrix.h"

#include "core/determinant/exactelimination.h"

#include <utility>

namespace core {

RationalMatrix rationalMatrix(std::vector<mpq_class> entries, int order)
{
    RationalMatrix m;
    m.order = order < 0 ? 0 : order;
    // Missing entries become 0 and surplus ones are dropped: three entries at order 2 gain a final
    // 0.
    entries.resize(std::size_t(m.order) * std::size_t(m.order));
    m.entries = std::move(entries);
    return m;
}

// Row and col must lie inside the matrix, or more entries are kept than the new order counts.
RationalMatrix withoutRowAndColumn(const RationalMatrix& matrix, int row, int col)
{
    RationalMatrix out;
    out.order = matrix.order - 1;
    out.entries.reserve(std::size_t(out.order) * std::size_t(out.order));
    for (int r = 0; r < matrix.order; ++r)
        for (int c = 0; c < matrix.order; ++c)
            if (r != row && c != col)
                out.entries.push_back(matrix.at(r, c));
    return out;
}

mpq_class eliminatedDeterminant(const RationalMatrix& matrix)
{
    if (matrix.order <= 0)
        return 1;
    return eliminateExactly(matrix.entries, matrix.order, RowExchange::FirstNonZeroBelow).determinant;
}

} // namespace core
