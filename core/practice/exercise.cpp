#include "core/practice/exercise.h"

#include "core/determinant/exactelimination.h"

#include <gmpxx.h>

#include <cstddef>
#include <utility>

namespace core {

namespace {

// A row's draws before the rows above it are drawn again: a prefix that admits no row is left.
constexpr int kRowTries = 400;

bool small(const mpq_class& q)
{
    return cmp(q.get_den(), kExerciseDenominator) <= 0;
}

bool small(const ExactEliminationStage& stage)
{
    for (const mpq_class& m : stage.multipliers)
        if (!small(m))
            return false;
    for (const mpq_class& a : stage.after)
        if (!small(a))
            return false;
    return true;
}

// From stage k on: exactly `exchanges` zero pivots, each stage after every possible exchange
// checked, every denominator small and the last pivot not 0.
bool goesOn(std::vector<mpq_class> m, int n, int k, int exchanges)
{
    const auto at = [&](int r, int c) -> const mpq_class& { return m[std::size_t(r * n + c)]; };
    for (; k + 1 < n; ++k) {
        if (sgn(at(k, k)) == 0) {
            if (exchanges == 0)
                return false;
            bool any = false;
            for (int r = k + 1; r < n; ++r) {
                if (sgn(at(r, k)) == 0)
                    continue;
                any = true;
                ExactEliminationStage stage = eliminateStage(m, n, k, r);
                if (!small(stage) || !goesOn(std::move(stage.after), n, k + 1, exchanges - 1))
                    return false;
            }
            return any;
        }
        ExactEliminationStage stage = eliminateStage(std::move(m), n, k);
        if (!small(stage))
            return false;
        m = std::move(stage.after);
    }
    return exchanges == 0 && n > 0 && sgn(at(n - 1, n - 1)) != 0;
}

// A matrix whose elimination has non-zero pivots and small denominators, drawn row by row: row i
// is reduced by the final pivot rows above it, which gives its entries after every stage, and
// drawn again until they and its multipliers are small and its pivot is not 0. With zeroRow set,
// that row's entry in column zeroCol is 0 once the stages before zeroCol have reduced it.
std::vector<int> drawRowByRow(int n, ExerciseGenerator& random, int zeroRow, int zeroCol)
{
    std::vector<int> matrix(static_cast<std::size_t>(n * n));
    std::vector<std::vector<mpq_class>> pivotRows(static_cast<std::size_t>(n));
    std::vector<int> drawn(static_cast<std::size_t>(n));
    std::vector<mpq_class> row(static_cast<std::size_t>(n));
    mpq_class m;
    for (;;) {
        bool restart = false;
        for (int i = 0; i < n && !restart; ++i) {
            bool accepted = false;
            for (int tries = 0; tries < kRowTries && !accepted; ++tries) {
                for (int c = 0; c < n; ++c) {
                    drawn[std::size_t(c)] = random.between(-kExerciseEntry, kExerciseEntry);
                    row[std::size_t(c)] = drawn[std::size_t(c)];
                }
                bool ok = true;
                for (int j = 0; j < i && ok; ++j) {
                    if (i == zeroRow && j == zeroCol && sgn(row[std::size_t(j)]) != 0) {
                        ok = false;
                        break;
                    }
                    const std::vector<mpq_class>& pivot = pivotRows[std::size_t(j)];
                    m = row[std::size_t(j)] / pivot[std::size_t(j)];
                    ok = small(m);
                    row[std::size_t(j)] = 0;
                    if (sgn(m) != 0)
                        for (int c = j + 1; c < n && ok; ++c) {
                            row[std::size_t(c)] -= m * pivot[std::size_t(c)];
                            ok = small(row[std::size_t(c)]);
                        }
                }
                if (ok && sgn(row[std::size_t(i)]) != 0) {
                    accepted = true;
                    pivotRows[std::size_t(i)] = row;
                    for (int c = 0; c < n; ++c)
                        matrix[std::size_t(i * n + c)] = drawn[std::size_t(c)];
                }
            }
            restart = !accepted;
        }
        if (!restart)
            return matrix;
    }
}

std::vector<mpq_class> rationals(const std::vector<int>& matrix)
{
    std::vector<mpq_class> q;
    q.reserve(matrix.size());
    for (int v : matrix)
        q.emplace_back(v);
    return q;
}

} // namespace

std::uint64_t ExerciseGenerator::next()
{
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

int ExerciseGenerator::between(int low, int high)
{
    const auto span = std::uint64_t(high - low + 1);
    // Draws above the largest multiple of span are drawn again, so every value is as likely.
    const std::uint64_t limit = ~std::uint64_t(0) - ~std::uint64_t(0) % span;
    std::uint64_t v = next();
    while (v >= limit)
        v = next();
    return low + int(v % span);
}

bool isExercise(const std::vector<int>& matrix, int order, int exchanges)
{
    if (order < 1 || matrix.size() != std::size_t(order * order))
        return false;
    for (int v : matrix)
        if (v < -kExerciseEntry || v > kExerciseEntry)
            return false;
    return goesOn(rationals(matrix), order, 0, exchanges);
}

std::vector<int> drawExercise(const ExerciseRequest& request, ExerciseGenerator& random)
{
    const int n = request.order < 2 ? 2 : request.order > 4 ? 4 : request.order;
    if (!request.exchange)
        return drawRowByRow(n, random, -1, -1);
    // A matrix without exchanges whose row r has a 0 in column k when stage k comes, with rows k
    // and r exchanged: stage k then meets a zero pivot, and exchanging them back goes on.
    for (;;) {
        const int k = random.between(0, n - 2);
        const int r = random.between(k + 1, n - 1);
        std::vector<int> matrix = drawRowByRow(n, random, r, k);
        for (int c = 0; c < n; ++c)
            std::swap(matrix[std::size_t(k * n + c)], matrix[std::size_t(r * n + c)]);
        if (isExercise(matrix, n, 1))
            return matrix;
    }
}

} // namespace core
