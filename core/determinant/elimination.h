#pragma once

// The determinant command's elimination, stage by stage: the trace that the steps window and
// the copies are made from (traceDeterminant). The trace is the command itself run on a
// scratch state through its observer (core/determinant/determinant.h), so what it shows is
// what the command computes, bit for bit.

#include "core/matrix/cellmatrix.h"
#include "core/determinant/determinant.h"
#include "core/number/number.h"
#include "core/matrix/textgrid.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// One row operation: row ← row + multiplier · pivot row.
struct RowOperation {
    int row = 0;
    double multiplier = 0; // as the command stored it
    std::string multiplierText; // its number text
    bool whole = true; // false: the command failed within this row, at the failure's column
};

// Cells by row, order × order, row-major.
using CellTexts = std::vector<std::string>;

struct EliminationStage {
    int pivot = 0;
    std::vector<RowOperation> operations; // the rows reduced, in order
    CellTexts after; // the matrix once the stage ended, or as the failure left it
};

enum class TraceFailure {
    None,
    OrderNotInteger, // the order text
    OrderTooLarge,
    Unreadable, // a cell's text is not a number
    ZeroPivot, // division by zero, or zero divided by zero
    Overflow,
};

struct EliminationTrace {
    std::string orderText;
    char separator = ','; // the decimal separator the texts were read with
    int order = 0; // 0 when the order failed or is 0 or below
    CellTexts start; // the matrix as read from the grid
    std::vector<EliminationStage> stages;
    std::vector<std::string> partials; // the determinant field after each diagonal element
    std::string determinant; // the last partial; empty when the command failed

    TraceFailure failure = TraceFailure::None;
    std::string message; // the command's message, without the box's full stop
    bool inProduct = false; // the failure came while forming the product of the diagonal
    int stage = -1; // the pivot position of the failing stage (or the failing factor)
    int row = -1; // the cell that failed, from 0
    int col = -1;
    int exchangeRow = -1; // a zero pivot: a row below whose entry in that column is not zero

    const std::string& cell(const CellTexts& cells, int row, int col) const
    {
        return cells[row * order + col];
    }
};

// The command's elimination of the grid at the order text, on a scratch state: nothing of the
// program's is written.
template <NumberType N = Number>
EliminationTrace traceDeterminant(std::string_view orderText, const TextGrid& grid, char separator);

} // namespace core
