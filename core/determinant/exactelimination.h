#pragma once

// Gaussian elimination in exact rational arithmetic (or in t significant digits), stage by
// stage, in the textbook's form: m_ik = a_ik / a_kk and L_i ← L_i − m_ik·L_k for the rows below
// the pivot. What a student does by hand, and what the exact steps and the practice check
// against. All of it runs on the one elimination engine (core/determinant/engine.h).

#include "core/determinant/engine.h"
#include "core/determinant/rationalarithmetic.h"

#include <gmpxx.h>

#include <string>
#include <vector>

namespace core {

enum class RowExchange {
    None, // a zero pivot ends the elimination
    FirstNonZeroBelow, // a zero pivot is replaced by the first row below with a non-zero entry there
};

struct ExactEliminationStage {
    int pivot = 0; // k, from 0: the pivot's row and column
    int exchangedWith = -1; // the row exchanged with row k before this stage, or -1
    int columnExchangedWith = -1; // complete pivoting: the column exchanged with column k, or -1
    std::vector<mpq_class> multipliers; // m_ik = a_ik / a_kk for i = k+1 … n−1
    std::vector<mpq_class> after; // the n × n matrix after the stage, by row
};

// A stage where the exact pivot is 0 and the pivot of the elimination explained is not, or the
// reverse: the two eliminations part there.
struct ExactDivergence {
    int stage = 0; // k, from 0
    std::string shownPivot; // the explained elimination's pivot text at this stage, before any exchange
    // The exact pivot is 0 and the shown one is not (or the shown side's exchange brings the exact
    // side a 0); false: the shown pivot is 0 and the exact one is not.
    bool exactZero = true;
    // The row the exact elimination exchanges with row k (the first below whose entry is not 0),
    // which the explained one did not; -1 when it needs none or none helps.
    int exchangeWith = -1;
};

struct ExactElimination {
    int order = 0;
    std::vector<mpq_class> start; // the n × n matrix, by row
    // One per pivot from 0 to n−2, up to the stage where a zero pivot stopped it.
    std::vector<ExactEliminationStage> stages;
    // The stage at whose pivot the elimination stopped (0 and no exchange made), else -1;
    // stages then holds the stages before it. A zero in the last diagonal place stops nothing:
    // the matrix is triangular, its determinant 0.
    int zeroPivot = -1;
    int exchanges = 0; // row and column exchanges
    // (−1)^exchanges · the product of the pivots; 0 when it stopped at a zero pivot that no row
    // below could replace. When it stopped at a zero pivot that a row below could have replaced
    // (RowExchange::None), still the matrix's determinant, as the exchange would have found it.
    // In t digits: the running product, rounded at every factor.
    mpq_class determinant;
    // Under Pivoting::Replay (replayExactly, core/determinant/exactreplay.h): where the exact pivot
    // and the replayed one part, in the order of the stages.
    std::vector<ExactDivergence> divergences;
    // The matrix at the end: triangular when the elimination ran through, else as it stopped.
    const std::vector<mpq_class>& last() const { return stages.empty() ? start : stages.back().after; }
};

// The first row below k of matrix (order × order by row) whose entry in column k is not 0, or -1.
int firstNonZeroBelow(const std::vector<mpq_class>& matrix, int order, int k);

// One stage at `pivot` of `before` (order × order by row): rows pivot and exchangeWith exchanged
// first when exchangeWith is not -1, then the rows below reduced, exactly or, with digits 2 to 15,
// each operation rounded to that many significant digits. The pivot, after the exchange, must
// not be 0.
ExactEliminationStage eliminateStage(std::vector<mpq_class> before, int order, int pivot, int exchangeWith = -1,
    int digits = 0, DigitRounding rounding = DigitRounding::HalfAwayFromZero);

// matrix: order × order entries by row.
ExactElimination eliminateExactly(std::vector<mpq_class> matrix, int order, RowExchange exchange);

// The elimination in `digits` significant digits (2 to 15; 0: exact) under a pivoting rule (not
// Replay): each entry first rounded, then every operation. A zero pivot under Pivoting::None
// stops it (zeroPivot); a pivot column of zeros under the other rules leaves its stage out.
ExactElimination eliminateInDigits(
    std::vector<mpq_class> matrix, int order, int digits, DigitRounding rounding, Pivoting rule);

// The exact elimination (digits 0) or the t-digit one under any plan, Replay included.
ExactElimination eliminateWithPlan(std::vector<mpq_class> matrix, int order, int digits,
    DigitRounding rounding, const PivotPlan& plan);

} // namespace core
