#pragma once

// The determinant command's elimination, stage by stage: the trace that the steps window and
// the copies are made from (traceDeterminant). The trace is the command itself run on a
// scratch state through an observer of the elimination engine (core/determinant/engine.h), so
// what it shows is what the command computes, bit for bit.

#include "core/determinant/determinant.h"
#include "core/determinant/engine.h"
#include "core/matrix/cellmatrix.h"
#include "core/matrix/textgrid.h"
#include "core/number/number.h"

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
    int exchangedWith = -1; // continued past a zero pivot: the row exchanged with the pivot's first
    bool zeroPivot = false; // the pivot was 0 before any exchange (the command stopped, or it was exchanged)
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
    FailureKind kind = FailureKind::None; // the elimination's own kind of failure; None for the order
    std::string message; // the command's message, without the box's full stop
    bool inProduct = false; // the failure came while forming the product of the diagonal
    int stage = -1; // the pivot position of the failing stage (or the failing factor)
    int row = -1; // the cell that failed, from 0: the text that is no number, the entry whose
    int col = -1; // result overflowed (the one below the pivot for a multiplier), or the zero pivot
    int exchangeRow = -1; // a zero pivot: a row below whose entry in that column is not zero

    // Continued past the zero pivot with row exchanges (continueWithExchanges): the stages from
    // the zero pivot's on are the continuation's, not the command's.
    bool continued = false;
    int continuedFrom = -1; // the first stage of the continuation
    int exchanges = 0;
    std::string product; // the product of the diagonal, before the exchanges' sign

    const std::string& cell(const CellTexts& cells, int row, int col) const
    {
        return cells[row * order + col];
    }
};

// The command's elimination of the grid at the order text, on a scratch state: nothing of the
// program's is written.
template <NumberType N = Number>
EliminationTrace traceDeterminant(std::string_view orderText, const TextGrid& grid, char separator);

// The elimination a student goes on with by hand where the command stopped at a zero pivot:
// from that stage on, each zero pivot is exchanged with the first row below whose entry in its
// column is not zero (a column of zeros there is left as it is), in the command's own arithmetic
// (15-digit texts, the multiplier a double); det = (−1)^exchanges · the product of the diagonal.
// A trace that did not stop at a zero pivot comes back as it is. Nothing of the program's changes.
template <NumberType N = Number> EliminationTrace continueWithExchanges(const EliminationTrace& stopped);

} // namespace core
