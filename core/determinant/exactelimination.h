#pragma once

// Gaussian elimination in exact rational arithmetic, stage by stage, in the textbook's form:
// m_ik = a_ik / a_kk and L_i ← L_i − m_ik·L_k for the rows below the pivot. What a student
// does by hand, and what the exact steps and the practice check against.

#include <gmpxx.h>

#include <optional>
#include <string_view>
#include <vector>

namespace core {

// Reads a cell text as the exact rational it writes (the number reading's grammar: sign,
// digits, the separator, exponent), or nullopt when it is no number.
std::optional<mpq_class> readExactNumber(std::string_view text, char separator);

enum class RowExchange {
    None, // a zero pivot ends the elimination
    FirstNonZeroBelow, // a zero pivot is replaced by the first row below with a non-zero entry there
};

struct ExactEliminationStage {
    int pivot = 0; // k, from 0: the pivot's row and column
    int exchangedWith = -1; // the row exchanged with row k before this stage, or -1
    std::vector<mpq_class> multipliers; // m_ik = a_ik / a_kk for i = k+1 … n−1
    std::vector<mpq_class> after; // the n × n matrix after the stage, by row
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
    int exchanges = 0;
    // (−1)^exchanges · the product of the pivots; 0 when it stopped at a zero pivot that no row
    // below could replace. When it stopped at a zero pivot that a row below could have replaced
    // (RowExchange::None), still the matrix's determinant, as the exchange would have found it.
    mpq_class determinant;
    // The matrix at the end: triangular when the elimination ran through, else as it stopped.
    const std::vector<mpq_class>& last() const { return stages.empty() ? start : stages.back().after; }
};

// One stage at `pivot` of `before` (order × order by row): rows pivot and exchangeWith exchanged
// first when exchangeWith is not -1, then the rows below reduced. The pivot, after the exchange,
// must not be 0.
ExactEliminationStage eliminateStage(
    std::vector<mpq_class> before, int order, int pivot, int exchangeWith = -1);

// matrix: order × order entries by row.
ExactElimination eliminateExactly(std::vector<mpq_class> matrix, int order, RowExchange exchange);

} // namespace core
