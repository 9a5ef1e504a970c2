#pragma once

// The exact side of the steps follows the elimination it explains: its row exchanges replayed,
// and each stage where the two pivots part told.

#include "core/determinant/elimination.h"
#include "core/determinant/exactelimination.h"

#include <optional>

namespace core {

// The exact elimination of the texts the trace starts from, with the row exchanges of the trace
// (the command's, or the continuation's past a zero pivot), and a divergence at every stage
// where one side's pivot is 0 and the other's is not. Past a divergence where the exact side
// needs an exchange of its own: for a continued trace it makes it, and from there on exchanges
// at its own zero pivots (its running product follows its own exchanges); for the command's
// trace it stops there, as the command does. Nullopt when a text of the start is no number.
std::optional<ExactElimination> replayExactly(const EliminationTrace& shown);

} // namespace core
