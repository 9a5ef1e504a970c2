#pragma once

// Determinant by Gaussian elimination without row exchanges, every element and every
// partial product passed through its number text.

#include "core/matrix/cellmatrix.h"
#include "core/number/number.h"
#include "core/matrix/textgrid.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace core {

// What the determinant command reads and writes besides the grid.
struct DeterminantState {
    std::int32_t& ordemAtual; // the order read from the order field
    CellMatrix& matCalculo; // rows and columns 0 to n − 1 overwritten
    double& multiplicador; // each step's multiplier, rounded to double
    std::string& detText; // the determinant field: partial products, then the result
};

// Runs the determinant command on the order text and the grid. With showTriangular the
// eliminated matrix replaces the grid's top-left n × n cells.
// Throws ConversionError, ArithmeticError, or OrderTooLarge (then nothing is written).
// On an error everything written before the failing step stays written.
template <NumberType N = Number>
void computeDeterminant(
    std::string_view orderText, TextGrid& grid, bool showTriangular, char separator, DeterminantState state);

} // namespace core
