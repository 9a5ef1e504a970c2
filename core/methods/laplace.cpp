/*
 * Expands a determinant along one line, chosen by counting zeros unless the caller names one
 * inside the matrix. The helper along turns a position on that line into a row and column, so both
 * kinds of line share the same loops. The rule for minors is fixed once from the matrix's order,
 * and laplaceExpansion sums the products as term delivers them.
 */
#include "core/methods/laplace.h"

namespace core {

namespace {

// The entry of `line` at position k along it.
std::pair<int, int> along(MatrixLine line, int k)
{
    return line.column ? std::pair { k, line.index } : std::pair { line.index, k };
}

LaplaceTerm term(const RationalMatrix& matrix, int row, int col, MinorRule rule)
{
    LaplaceTerm t;
    t.row = row;
    t.col = col;
    t.element = matrix.at(row, col);
    t.sign = (row + col) % 2 == 0 ? 1 : -1;
    t.skipped = sgn(t.element) == 0;
    // The product stays 0 here, so the caller can add every term without checking for skipped
    // ones.
    if (t.skipped)
        return t;
    t.minor = withoutRowAndColumn(matrix, row, col);
    switch (rule) {
    case MinorRule::Entry:
        t.minorDeterminant = t.minor.order == 0 ? mpq_class(1) : t.minor.at(0, 0);
        break;
    case MinorRule::Diagonals:
        t.diagonals = sarrusRule(t.minor);
        t.minorDeterminant = t.diagonals->determinant;
        break;
    case MinorRule::Elimination:
        t.minorDeterminant = eliminatedDeterminant(t.minor);
        break;
    }
    t.cofactor = t.sign > 0 ? t.minorDeterminant : mpq_class(-t.minorDeterminant);
    t.product = t.element * t.cofactor;
    return t;
}

} // namespace

int zerosIn(const RationalMatrix& matrix, MatrixLine line)
{
    int zeros = 0;
    for (int k = 0; k < matrix.order; ++k) {
        const auto [r, c] = along(line, k);
        if (sgn(matrix.at(r, c)) == 0)
            ++zeros;
    }
    return zeros;
}

MatrixLine mostZerosLine(const RationalMatrix& matrix)
{
    MatrixLine best;
    // Starts below any real count, so the first row is taken even when the matrix has no zeros;
    // the strict comparison then keeps the earlier line on a tie.
    int most = -1;
    for (const bool column : { false, true })
        for (int i = 0; i < matrix.order; ++i) {
            const MatrixLine line { column, i };
            if (const int zeros = zerosIn(matrix, line); zeros > most) {
                most = zeros;
                best = line;
            }
        }
    return best;
}

// Takes the order of the whole matrix, not of the minor: 4 gives minors of order 3, 5 gives minors
// of order 4.
MinorRule minorRuleFor(int order)
{
    if (order <= 2)
        return MinorRule::Entry;
    return order <= 4 ? MinorRule::Diagonals : MinorRule::Elimination;
}

LaplaceExpansion laplaceExpansion(const RationalMatrix& matrix, std::optional<MatrixLine> line)
{
    LaplaceExpansion e;
    e.order = matrix.order;
    e.mostZeros = mostZerosLine(matrix);
    e.mostZerosCount = zerosIn(matrix, e.mostZeros);
    const bool inside = line && line->index >= 0 && line->index < matrix.order;
    e.line = inside ? *line : e.mostZeros;
    e.zeros = zerosIn(matrix, e.line);
    e.minors = minorRuleFor(matrix.order);
    e.determinant = 0;
    for (int k = 0; k < matrix.order; ++k) {
        const auto [r, c] = along(e.line, k);
        e.terms.push_back(term(matrix, r, c, e.minors));
        e.determinant += e.terms.back().product;
    }
    return e;
}

} // namespace core
