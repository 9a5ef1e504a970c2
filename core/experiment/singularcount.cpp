#include "core/experiment/singularcount.h"

#include <bit>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <vector>

namespace core {

namespace {

std::uint64_t power(std::uint64_t base, int exponent)
{
    std::uint64_t result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= base;
    return result;
}

// Order 2: a·d = b·c. Pairs with a product 0 number 2b − 1 of the b² pairs, so (2b − 1)² of the
// quadruples have both products 0. With all four in 1 … m (m = b − 1), a/b = c/d: for each
// reduced fraction p/q the pairs (a, b) equal to it number ⌊m / max(p, q)⌋, and the reduced
// fractions with max(p, q) = k are 1/1 for k = 1 and 2·φ(k) for k ≥ 2.
std::uint64_t singular2(std::uint64_t b)
{
    const std::uint64_t m = b - 1;
    std::vector<std::uint32_t> phi(m + 1);
    std::iota(phi.begin(), phi.end(), 0u);
    for (std::uint64_t p = 2; p <= m; ++p)
        if (phi[p] == p)
            for (std::uint64_t k = p; k <= m; k += p)
                phi[k] -= phi[k] / std::uint32_t(p);
    std::uint64_t count = (2 * b - 1) * (2 * b - 1);
    for (std::uint64_t k = 1; k <= m; ++k) {
        const std::uint64_t fractions = k == 1 ? 1 : 2 * phi[k];
        const std::uint64_t pairs = m / k;
        count += fractions * pairs * pairs;
    }
    return count;
}

// Counts of the directions met for one first row: an open-addressed table whose used slots are
// listed, so clearing it costs what filling it did.
class DirectionCounts {
public:
    explicit DirectionCounts(std::size_t points)
        : mask_(std::bit_ceil(points * 2) - 1)
        , keys_(mask_ + 1, kEmpty)
        , counts_(mask_ + 1, 0)
    {
        used_.reserve(points);
    }

    // Adds one point of this direction; returns the count it had before.
    std::uint64_t add(std::uint64_t key)
    {
        std::size_t slot = std::size_t((key * 0x9E3779B97F4A7C15ull) >> 20) & mask_;
        while (keys_[slot] != key) {
            if (keys_[slot] == kEmpty) {
                keys_[slot] = key;
                used_.push_back(slot);
                break;
            }
            slot = (slot + 1) & mask_;
        }
        return counts_[slot]++;
    }

    void clear()
    {
        for (const std::size_t slot : used_) {
            keys_[slot] = kEmpty;
            counts_[slot] = 0;
        }
        used_.clear();
    }

private:
    static constexpr std::uint64_t kEmpty = ~std::uint64_t(0);
    std::size_t mask_;
    std::vector<std::uint64_t> keys_;
    std::vector<std::uint32_t> counts_;
    std::vector<std::size_t> used_;
};

// Order 3, rows r1, r2, r3 of the box 0 … b − 1. For r1 = 0 every (r2, r3) is singular. For
// r1 ≠ 0 the matrix is singular when the images of r2 and r3 modulo the line of r1 are
// dependent. The image of p is told by the cross product p × r1, and since it is orthogonal to
// r1, whose last entry z is its largest and not 0, by its first two entries alone; a line of
// such images by their slope. With z0 the
// points on the line of r1 (the origin among them) and n_d the points whose image lies on the
// line d, the pairs number z0·b³ + z0·(b³ − z0) + Σ n_d²; Σ n_d² grows by 2·n + 1 for each
// point added to a line that held n. Permuting the columns permutes r1 and leaves the count as
// it is, so only r1 with x ≤ y ≤ z is swept, weighted by its distinct permutations.
std::optional<std::uint64_t> singular3(
    std::uint64_t b, const std::atomic<bool>* stop, std::atomic<int>* progress)
{
    const std::uint64_t cube = b * b * b;
    std::uint64_t count = cube * cube; // r1 = 0
    DirectionCounts directions(cube);
    const std::uint64_t rows = b * (b + 1) * (b + 2) / 6 - 1;
    std::uint64_t done = 0;
    const int bi = int(b);
    for (int z = 1; z < bi; ++z) {
        for (int y = 0; y <= z; ++y) {
            for (int x = 0; x <= y; ++x) {
                if (stop && stop->load(std::memory_order_relaxed))
                    return std::nullopt;
                std::uint64_t onLine = 0;
                std::uint64_t squares = 0;
                for (int px = 0; px < bi; ++px) {
                    for (int py = 0; py < bi; ++py) {
                        // (p × r1) first two entries: py·z − pz·y and pz·x − px·z.
                        int cx = py * z;
                        int cy = -px * z;
                        for (int pz = 0; pz < bi; ++pz, cx -= y, cy += x) {
                            if ((cx | cy) == 0) {
                                ++onLine;
                                continue;
                            }
                            // The line's slope identifies it: a correctly rounded quotient is
                            // the same double for every multiple of a direction, and two
                            // directions of entries below 2^16 differ by far more than a
                            // double's spacing. −p gives the same quotient as p.
                            const double slope = cx == 0 ? std::numeric_limits<double>::infinity()
                                                         : double(cy) / double(cx) + 0.0;
                            const std::uint64_t key = std::bit_cast<std::uint64_t>(slope);
                            squares += 2 * directions.add(key) + 1;
                        }
                    }
                }
                directions.clear();
                const std::uint64_t pairs = onLine * cube + onLine * (cube - onLine) + squares;
                const std::uint64_t permutations = x == z ? 1 : (x == y || y == z) ? 3 : 6;
                count += permutations * pairs;
                ++done;
            }
            if (progress)
                progress->store(int(done * 1000 / rows), std::memory_order_relaxed);
        }
    }
    return count;
}

} // namespace

bool exactCountReaches(int order, std::int32_t bound)
{
    switch (order) {
    case 1:
    case 2:
        return bound >= 0 && bound <= kExactBoundOrder2;
    case 3:
        return bound >= 0 && bound <= kExactBoundOrder3;
    default:
        return false;
    }
}

std::optional<MatrixCount> countMatrices(
    int order, std::int32_t bound, const std::atomic<bool>* stop, std::atomic<int>* progress)
{
    if (!exactCountReaches(order, bound))
        return std::nullopt;
    // The bounds 0 and 1 draw only 0: one matrix, the zero matrix.
    const std::uint64_t b = bound <= 1 ? 1 : std::uint64_t(bound);
    MatrixCount result { 0, power(b, order * order) };
    switch (order) {
    case 1:
        result.singular = 1;
        break;
    case 2:
        result.singular = singular2(b);
        break;
    default: {
        const auto singular = singular3(b, stop, progress);
        if (!singular)
            return std::nullopt;
        result.singular = *singular;
        break;
    }
    }
    if (progress)
        progress->store(1000, std::memory_order_relaxed);
    return result;
}

} // namespace core
