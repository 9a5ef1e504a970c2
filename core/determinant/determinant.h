#pragma once

// Determinant by Gaussian elimination without row exchanges, every element and every
// partial product passed through its number text.

#include "core/matrix/cellmatrix.h"
#include "core/matrix/textgrid.h"
#include "core/number/number.h"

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

// Called by the elimination as it goes; i is the pivot position, j the row being reduced,
// k the column, all from 0. An error ends the calls at the step that failed.
class EliminationObserver {
public:
    virtual ~EliminationObserver() = default;
    virtual void copied(const CellMatrix& matrix, int order) = 0; // the working copy, before any step
    virtual void rowStarted(int i, int j) = 0; // before the multiplier of row j is formed
    virtual void multiplierStored(int i, int j, double multiplier) = 0;
    virtual void columnStarted(int k) = 0; // before column k of row j is written
    virtual void rowReduced(int i, int j) = 0;
    virtual void factorStarted(int i) = 0; // before the diagonal element i enters the product
    virtual void partialProduct(int i, const std::string& text) = 0; // the determinant field's text
};

// The determinant command without the triangular display, telling the observer of each step.
// Writes and throws exactly as computeDeterminant does.
template <NumberType N = Number>
void observeDeterminant(std::string_view orderText, const TextGrid& grid, char separator,
    DeterminantState state, EliminationObserver& observer);

} // namespace core
