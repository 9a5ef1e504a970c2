/*
 * Shrinks a matrix one order at a time, then climbs back up for the determinants. chioReduction
 * feeds each step's reduced matrix to the next chioStep until the stop order is reached or no
 * pivot exists. It finishes the last matrix directly and walks the steps backwards, because a
 * step's determinant depends on that of the smaller matrix it led to.
 */
#include "core/methods/chio.h"

namespace core {

namespace {

// A row of -1 means that the search found nothing.
struct Place {
    int row = -1;
    int col = -1;
};

// The first element equal to 1, a₁₁ first and then in reading order, or none.
Place firstOne(const RationalMatrix& m)
{
    for (int r = 0; r < m.order; ++r)
        for (int c = 0; c < m.order; ++c)
            if (m.at(r, c) == 1)
                return { r, c };
    return {};
}

// The first element of the first row that is not 0, or none.
Place firstNonZeroOfFirstRow(const RationalMatrix& m)
{
    for (int c = 0; c < m.order; ++c)
        if (sgn(m.at(0, c)) != 0)
            return { 0, c };
    return {};
}

// Works on its own copy, so the caller's matrix keeps its row; `by` must not be 0.
RationalMatrix firstRowDivided(RationalMatrix m, const mpq_class& by)
{
    for (int c = 0; c < m.order; ++c)
        m.at(0, c) /= by;
    return m;
}

// B: without row p and column q, bᵢⱼ = aᵢⱼ − aᵢq·aₚⱼ, a_pq being 1.
RationalMatrix reduced(const RationalMatrix& a, int p, int q)
{
    RationalMatrix b;
    b.order = a.order - 1;
    b.entries.reserve(std::size_t(b.order) * std::size_t(b.order));
    for (int i = 0; i < a.order; ++i) {
        if (i == p)
            continue;
        for (int j = 0; j < a.order; ++j)
            if (j != q)
                b.entries.push_back(a.at(i, j) - a.at(i, q) * a.at(p, j));
    }
    return b;
}

} // namespace

// Orders 2 and below are their own stop, so they take no step at all.
int chioStopOrder(int order)
{
    if (order >= 4)
        return 3;
    return order == 3 ? 2 : order;
}

std::optional<ChioStep> chioStep(const RationalMatrix& matrix)
{
    ChioStep step;
    step.before = matrix;
    Place at = firstOne(matrix);
    if (at.row >= 0) {
        step.pivot = at.row == 0 && at.col == 0 ? ChioPivot::FirstEntry : ChioPivot::FirstOne;
    } else {
        at = firstNonZeroOfFirstRow(matrix);
        if (at.row < 0)
            return std::nullopt;
        step.pivot = at.col == 0 ? ChioPivot::FirstEntryTakenOut : ChioPivot::FirstNonZeroTakenOut;
        // For rows (2, 4) and (3, 5) the factor is 2, the first row becomes (1, 2) and the reduced
        // entry is 5 − 3·2 = −1, so det = 2·(−1) = −2.
        step.factor = matrix.at(at.row, at.col);
        step.divided = firstRowDivided(matrix, step.factor);
    }
    step.row = at.row;
    step.col = at.col;
    step.sign = (at.row + at.col) % 2 == 0 ? 1 : -1;
    // reducedFrom picks the divided matrix once it is filled, so this must follow the division.
    step.reduced = reduced(step.reducedFrom(), at.row, at.col);
    return step;
}

ChioReduction chioReduction(const RationalMatrix& matrix)
{
    ChioReduction result;
    result.order = matrix.order;
    const int stop = chioStopOrder(matrix.order);
    RationalMatrix current = matrix;
    while (current.order > stop) {
        std::optional<ChioStep> step = chioStep(current);
        if (!step) {
            result.zeroRow = true;
            break;
        }
        // Copied before the step is moved into the list, which would take the matrix along.
        current = step->reduced;
        result.steps.push_back(std::move(*step));
    }
    // After a zero row the determinant keeps its initial value, 0.
    if (!result.zeroRow) {
        result.finish = sarrusRule(current);
        if (result.finish)
            result.determinant = result.finish->determinant;
        else
            result.determinant = current.order == 1 ? current.at(0, 0) : mpq_class(1);
    }
    result.lastDeterminant = result.determinant;
    result.last = std::move(current);
    // Back up the steps: det(before) = factor · sign · det(reduced).
    mpq_class det = result.determinant;
    // Each pass starts from det(reduced) and leaves det(before) for the step above it.
    for (auto s = result.steps.rbegin(); s != result.steps.rend(); ++s) {
        det *= s->factor;
        if (s->sign < 0)
            det = -det;
        s->determinant = det;
    }
    result.determinant = det;
    return result;
}

} // namespace core
