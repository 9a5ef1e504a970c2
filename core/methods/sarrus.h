#pragma once

// Sarrus' rule for order 3 (the six products along the diagonals of the matrix with its first
// two columns written again on its right) and the 2 × 2 rule (the main diagonal minus the
// secondary), in exact arithmetic.

#include "core/methods/rationalmatrix.h"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace core {

// Why the rule is refused at other orders, as the window says it.
inline constexpr std::string_view kSarrusOrders = "a regra de Sarrus vale só para a ordem 3";

// Order 3, and the 2 × 2 rule that has the same form at order 2.
bool sarrusApplies(int order);

struct DiagonalProduct {
    std::vector<std::pair<int, int>> entries; // (row, col) from 0, in the order multiplied
    mpq_class value;
};

struct SarrusRule {
    int order = 0; // 2 or 3
    // Order 3: a₁₁a₂₂a₃₃, a₁₂a₂₃a₃₁, a₁₃a₂₁a₃₂; order 2: a₁₁a₂₂.
    std::vector<DiagonalProduct> added;
    // Order 3: a₁₃a₂₂a₃₁, a₁₁a₂₃a₃₂, a₁₂a₂₁a₃₃; order 2: a₁₂a₂₁.
    std::vector<DiagonalProduct> subtracted;
    mpq_class addedSum;
    mpq_class subtractedSum;
    mpq_class determinant; // addedSum − subtractedSum
};

// nullopt where the rule does not apply (sarrusApplies).
std::optional<SarrusRule> sarrusRule(const RationalMatrix& matrix);

} // namespace core
