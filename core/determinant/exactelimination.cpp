#include "core/determinant/exactelimination.h"

#include <cstddef>
#include <utility>

namespace core {

namespace {

// The first row from k+1 down whose entry in column k is not zero, or -1.
int nonZeroBelow(const std::vector<mpq_class>& a, int n, int k)
{
    for (int r = k + 1; r < n; ++r)
        if (sgn(a[std::size_t(r * n + k)]) != 0)
            return r;
    return -1;
}

void exchangeRows(std::vector<mpq_class>& a, int n, int r, int s)
{
    for (int c = 0; c < n; ++c)
        std::swap(a[std::size_t(r * n + c)], a[std::size_t(s * n + c)]);
}

// One stage at pivot k on a, whose pivot is not zero: fills the stage's multipliers and reduces
// the rows below.
void reduce(std::vector<mpq_class>& a, int n, int k, std::vector<mpq_class>& multipliers)
{
    const auto at = [&](int r, int c) -> mpq_class& { return a[std::size_t(r * n + c)]; };
    multipliers.clear();
    for (int i = k + 1; i < n; ++i) {
        mpq_class m = at(i, k) / at(k, k);
        at(i, k) = 0;
        if (sgn(m) != 0)
            for (int j = k + 1; j < n; ++j)
                at(i, j) -= m * at(k, j);
        multipliers.push_back(std::move(m));
    }
}

} // namespace

ExactEliminationStage eliminateStage(std::vector<mpq_class> before, int order, int pivot, int exchangeWith)
{
    ExactEliminationStage stage;
    stage.pivot = pivot;
    if (exchangeWith >= 0 && exchangeWith != pivot) {
        exchangeRows(before, order, pivot, exchangeWith);
        stage.exchangedWith = exchangeWith;
    }
    reduce(before, order, pivot, stage.multipliers);
    stage.after = std::move(before);
    return stage;
}

ExactElimination eliminateExactly(std::vector<mpq_class> matrix, int order, RowExchange exchange)
{
    ExactElimination result;
    const int n = order < 0 ? 0 : order;
    result.order = n;
    matrix.resize(std::size_t(n) * std::size_t(n));
    result.start = matrix;
    bool negative = false;
    for (int k = 0; k + 1 < n; ++k) {
        ExactEliminationStage stage;
        stage.pivot = k;
        if (sgn(matrix[std::size_t(k * n + k)]) == 0) {
            const int r = nonZeroBelow(matrix, n, k);
            if (r < 0 || exchange == RowExchange::None) {
                result.zeroPivot = k;
                // Row reductions keep the determinant, so the rest's (with exchanges) is the matrix's.
                if (r >= 0) {
                    const mpq_class rest
                        = eliminateExactly(std::move(matrix), n, RowExchange::FirstNonZeroBelow).determinant;
                    result.determinant = negative ? mpq_class(-rest) : rest;
                }
                return result;
            }
            exchangeRows(matrix, n, k, r);
            stage.exchangedWith = r;
            negative = !negative;
            ++result.exchanges;
        }
        reduce(matrix, n, k, stage.multipliers);
        stage.after = matrix;
        result.stages.push_back(std::move(stage));
    }
    mpq_class product = 1;
    for (int k = 0; k < n; ++k)
        product *= matrix[std::size_t(k * n + k)];
    result.determinant = negative ? mpq_class(-product) : product;
    return result;
}

} // namespace core
