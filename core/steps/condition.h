#pragma once

// The condition of a matrix of cell texts as written: κ∞(A) = ‖A‖∞ · ‖A⁻¹‖∞, from the exact
// inverse on GMP's rationals. A rule of thumb for the steps: a result computed with it may lose
// up to ⌈log₁₀ κ⌉ of its digits.

#include "core/determinant/exactmatrix.h"

#include <string>
#include <vector>

namespace core {

struct Condition {
    enum class Outcome {
        Value, // kappa and digitsLost hold it
        Singular, // no inverse: κ is infinite
        NotComputed, // a text is no number, or too long or too far from 1 for an exact inverse here
    };
    Outcome outcome = Outcome::NotComputed;
    std::string kappa; // 3 significant digits, in the program's style with its separator
    int digitsLost = 0; // ⌈log₁₀ κ⌉
};

// cells: order × order texts by row.
Condition conditionNumber(const std::vector<std::string>& cells, int order, char separator);
// The same of a matrix already read.
Condition conditionNumber(const ExactMatrix& matrix, int order, char separator);

} // namespace core
