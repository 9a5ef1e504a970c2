#pragma once

// A square matrix of exact rationals: the cell texts as written, each read as the number it
// writes. The school's methods (Sarrus, Laplace, Chió) work on it, as a student does on paper.

#include <gmpxx.h>

#include <cstddef>
#include <vector>

namespace core {

struct RationalMatrix {
    int order = 0;
    std::vector<mpq_class> entries; // order × order, by row

    const mpq_class& at(int row, int col) const { return entries[std::size_t(row * order + col)]; }
    mpq_class& at(int row, int col) { return entries[std::size_t(row * order + col)]; }
};

// entries: order × order by row; missing ones are 0.
RationalMatrix rationalMatrix(std::vector<mpq_class> entries, int order);

// The matrix without one row and one column (rows and columns from 0): a minor's matrix, or
// what Chió's rule leaves.
RationalMatrix withoutRowAndColumn(const RationalMatrix& matrix, int row, int col);

// The determinant by exact elimination, with row exchanges: what the school's methods are
// checked against, and how a large minor is computed.
mpq_class eliminatedDeterminant(const RationalMatrix& matrix);

} // namespace core
