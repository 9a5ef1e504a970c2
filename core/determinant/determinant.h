#pragma once

// Determinant by Gaussian elimination without row exchanges, every element and every
// partial product passed through its number text: the elimination engine with the command's
// text arithmetic and no pivoting.

#include "core/determinant/engine.h"
#include "core/determinant/textarithmetic.h"
#include "core/matrix/cellmatrix.h"
#include "core/matrix/limits.h"
#include "core/matrix/textgrid.h"
#include "core/number/number.h"
#include "core/number/numtext.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// A cell of the grid, by column and row from 0.
struct CellAt {
    int col = 0;
    int row = 0;
    bool operator==(const CellAt&) const = default;
};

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
// On an error everything written before the failing step stays written. With unreadable, a text
// that stops the command as no number leaves there the cell it came from, as the elimination read
// it, so that the window can point at it without running the command again.
template <NumberType N = Number>
void computeDeterminant(std::string_view orderText, TextGrid& grid, bool showTriangular, char separator,
    DeterminantState state, std::optional<CellAt>* unreadable = nullptr);

// The command's reading of the order, its copy of the grid and its elimination (no pivoting,
// the 15-digit text arithmetic), all but the triangular display, heard by observer (an
// observer of core/determinant/engine.h; copied(matrix, order) is called once the grid is
// copied). Writes and throws exactly as computeDeterminant does. Returns the order read.
template <NumberType N, class Observer>
std::int32_t runDeterminant(
    std::string_view orderText, const TextGrid& grid, char separator, DeterminantState state, Observer& observer)
{
    const std::int32_t n = readInteger(orderText);
    // The working matrix holds MAX_ORDEM rows and columns: refuse before anything is written.
    checkOrder(n);
    state.ordemAtual = n;
    CellMatrix& m = state.matCalculo;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            m[i][j] = grid.cell(j, i);
    observer.copied(m, n);
    TextArithmetic<N> arithmetic(m, n, state.detText, state.multiplicador, separator);
    eliminate(arithmetic, n, PivotPlan {}, observer);
    return n;
}

} // namespace core
