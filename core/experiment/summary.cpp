/*
 * Replays a recorded experiment and sets each pass's recorded verdict against an exact one. One
 * generator state runs through all passes: each matrix is redrawn as integers, its determinant
 * taken without rounding, and running totals of both verdicts kept. The first pass and a limited
 * number of disagreements are then refilled as text from the state saved before that pass. The two
 * agree only while the integer draw and the grid fill take their numbers in the same order.
 */
#include "core/experiment/summary.h"

#include "core/experiment/random.h"
#include "core/number/numtext.h"

#include <array>

namespace core {

namespace {

using Matrix = std::array<std::array<Int128, 3>, 3>;

// Draws one matrix as the fill does, column by column and each column from the top down.
Matrix drawIntegers(int order, std::int32_t bound, std::uint32_t& semente)
{
    Matrix k {};
    // Swapping the loops would put the same draws into other cells, and so give another matrix for
    // orders 2 and 3.
    for (int col = 0; col < order; ++col)
        for (int row = 0; row < order; ++row)
            k[row][col] = Sortear(semente, bound);
    return k;
}

// Exact, on integers: entries below 2^31 in magnitude keep every order-3 product below 2^94.
Int128 integerDeterminant(const Matrix& k, int order)
{
    switch (order) {
    case 1:
        return k[0][0];
    case 2:
        return k[0][0] * k[1][1] - k[0][1] * k[1][0];
    default:
        return k[0][0] * (k[1][1] * k[2][2] - k[1][2] * k[2][1])
            - k[0][1] * (k[1][0] * k[2][2] - k[1][2] * k[2][0])
            + k[0][2] * (k[1][0] * k[2][1] - k[1][1] * k[2][0]);
    }
}

Int128 gcd(Int128 a, Int128 b)
{
    if (a < 0)
        a = -a;
    if (b < 0)
        b = -b;
    // With b = 0 the result is a, so a zero determinant over 4 has the divisor 4 and reduces to
    // 0/1.
    while (b != 0) {
        const Int128 r = a % b;
        a = b;
        b = r;
    }
    return a;
}

// det(K / n) = det(K) / n^n for the real type.
Rational rationalDeterminant(const Matrix& k, int order, RandomType type)
{
    Rational value { integerDeterminant(k, order), 1 };
    if (type == RandomType::Real) {
        for (int i = 0; i < order; ++i)
            value.denominator *= order;
        // Order 2 with integer determinant 6 gives 6/4, divisor 2, hence 3/2; the sign stays in
        // the numerator.
        const Int128 g = gcd(value.numerator, value.denominator);
        if (g > 1) {
            value.numerator /= g;
            value.denominator /= g;
        }
    }
    return value;
}

// The pass again through the experiment's own fill and closed formula.
MiscountedPass replayPass(
    const ExperimentRecord& record, std::int32_t pass, std::uint32_t semente, const Rational& exact)
{
    MiscountedPass shown { pass + 1, {}, {}, exact };
    const int n = record.order;
    TextGrid grid(n, n);
    fillRandom(grid, n, record.settings, semente, record.separator);
    switch (n) {
    case 1:
        shown.detText = grid.cell(0, 0);
        break;
    case 2:
        shown.detText = numberText(closedDeterminant2(grid, record.separator), record.separator);
        break;
    default:
        shown.detText = numberText(closedDeterminant3(grid, record.separator), record.separator);
        break;
    }
    for (int row = 0; row < n; ++row) {
        auto& cells = shown.rows.emplace_back();
        // The grid is addressed column first, while the example is stored row by row.
        for (int col = 0; col < n; ++col)
            cells.push_back(grid.cell(col, row));
    }
    return shown;
}

} // namespace

ExperimentSummary summariseExperiment(const ExperimentRecord& record)
{
    ExperimentSummary summary;
    summary.order = record.order;
    summary.type = record.settings.type;
    summary.bound = record.settings.maxRand;
    summary.passes = std::int32_t(record.counted.size());
    summary.runningCounted.reserve(record.counted.size());
    summary.runningTrue.reserve(record.counted.size());
    // Other orders return with the pass count set but both running lists empty, since the matrix
    // and its formulas end at order 3.
    if (record.order < 1 || record.order > 3)
        return summary;

    summary.fromStart = record.sementeBefore == 0;
    std::uint32_t semente = record.sementeBefore;
    for (std::int32_t pass = 0; pass < summary.passes; ++pass) {
        // Drawing advances the state, so a replay needs this copy to get the same matrix.
        const std::uint32_t before = semente;
        const Matrix k = drawIntegers(record.order, record.settings.maxRand, semente);
        // Dividing the entries by n scales the determinant by a nonzero factor, so the integer
        // test holds for the real type too.
        const bool invertible = integerDeterminant(k, record.order) != 0;
        const bool counted = record.counted[std::size_t(pass)] != 0;
        summary.countedInvertible += counted;
        summary.trulyInvertible += invertible;
        summary.runningCounted.push_back(summary.countedInvertible);
        summary.runningTrue.push_back(summary.trulyInvertible);
        if (pass == 0)
            summary.firstPass = replayPass(
                record, pass, before, rationalDeterminant(k, record.order, record.settings.type));
        if (counted == invertible)
            continue;
        auto& examples
            = counted ? summary.singularCountedInvertibleExamples : summary.invertibleCountedSingularExamples;
        // Every disagreement is counted, even once its list of examples is full.
        ++(counted ? summary.singularCountedInvertible : summary.invertibleCountedSingular);
        if (examples.size() < kMiscountExamples)
            examples.push_back(
                replayPass(record, pass, before, rationalDeterminant(k, record.order, record.settings.type)));
    }
    return summary;
}

} // namespace core
