#include "core/methods/sarrus.h"

namespace core {

namespace {

// The product of the diagonal that starts at (0, col) and runs down to the right (or to the
// left when `right` is false), wrapping past the last column as the columns written again do.
DiagonalProduct diagonal(const RationalMatrix& m, int col, bool right)
{
    DiagonalProduct product;
    product.value = 1;
    const int n = m.order;
    for (int r = 0; r < n; ++r) {
        const int c = ((right ? col + r : col - r) % n + n) % n;
        product.entries.emplace_back(r, c);
        product.value *= m.at(r, c);
    }
    return product;
}

} // namespace

bool sarrusApplies(int order)
{
    return order == 2 || order == 3;
}

std::optional<SarrusRule> sarrusRule(const RationalMatrix& matrix)
{
    if (!sarrusApplies(matrix.order))
        return std::nullopt;
    const int n = matrix.order;
    SarrusRule rule;
    rule.order = n;
    if (n == 2) {
        rule.added.push_back(diagonal(matrix, 0, true));
        rule.subtracted.push_back(diagonal(matrix, 1, false));
    } else {
        for (const int col : { 0, 1, 2 })
            rule.added.push_back(diagonal(matrix, col, true));
        for (const int col : { 2, 0, 1 })
            rule.subtracted.push_back(diagonal(matrix, col, false));
    }
    rule.addedSum = 0;
    for (const DiagonalProduct& p : rule.added)
        rule.addedSum += p.value;
    rule.subtractedSum = 0;
    for (const DiagonalProduct& p : rule.subtracted)
        rule.subtractedSum += p.value;
    rule.determinant = rule.addedSum - rule.subtractedSum;
    return rule;
}

} // namespace core
