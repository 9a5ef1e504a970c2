#pragma once

// The determinant by the school's methods, told in the steps' blocks: Sarrus' six products (or
// the 2 × 2 rule), Laplace's terms with their signs and minors, Chió's reduced matrices element
// by element. Each works in exact rationals on the cell texts as written, and ends with its value
// beside the exact elimination's and the determinant command's 15-digit one. The renderers of the
// elimination's steps lay these blocks out too.

#include "core/determinant/elimination.h"
#include "core/methods/laplace.h"
#include "core/steps/narration.h"

#include <optional>
#include <vector>

namespace core {

enum class StepMethod {
    Elimination, // the command's own elimination: stepBlocks
    Sarrus,
    Laplace,
    Chio,
};

// The line Laplace expands along; the one with the most zeros when none is given.
struct MethodOptions {
    StepMethod method = StepMethod::Elimination;
    std::optional<MatrixLine> line;
};

// The steps of `options.method` (not Elimination) on the trace's matrix; trace gives the cells,
// the separator and the command's result.
std::vector<StepBlock> methodBlocks(const EliminationTrace& trace, const MethodOptions& options);

// The line Laplace takes by default on the trace's matrix: the one with the most zeros, the first
// row when the matrix does not read exactly.
MatrixLine defaultLine(const EliminationTrace& trace);

// "a linha 2 tem dois zeros": why Laplace takes its line by default.
std::string mostZerosReason(MatrixLine line, int zeros);

} // namespace core
