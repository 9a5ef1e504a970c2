#include "core/experiment/singularcount.h"

#include <algorithm>
#include <bit>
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
// listed, so clearing it costs what filling it did. Key and count side by side, one cache line
// per probe.
class DirectionCounts {
public:
    explicit DirectionCounts(std::size_t points)
        : slots_(std::bit_ceil(points * 2), Slot { kEmpty, 0 })
        , mask_(std::uint32_t(slots_.size() - 1))
        , shift_(32 - std::countr_zero(slots_.size()))
    {
        used_.reserve(points);
    }

    std::uint32_t slotOf(std::uint32_t key) const { return (key * 0x9E3779B1u) >> shift_; }
    void prefetch([[maybe_unused]] std::uint32_t key) const
    {
#if defined(__GNUC__)
        __builtin_prefetch(&slots_[slotOf(key)]);
#endif
    }

    // Adds `weight` points of this direction; returns the count it had before.
    std::uint32_t add(std::uint32_t key, std::uint32_t weight)
    {
        for (std::uint32_t slot = slotOf(key);; slot = (slot + 1) & mask_) {
            Slot& s = slots_[slot];
            if (s.key == key) {
                const std::uint32_t before = s.count;
                s.count += weight;
                return before;
            }
            if (s.key == kEmpty) {
                s = { key, weight };
                used_.push_back(slot);
                return 0;
            }
        }
    }

    void clear()
    {
        for (const std::uint32_t slot : used_)
            slots_[slot] = { kEmpty, 0 };
        used_.clear();
    }

private:
    struct Slot {
        std::uint32_t key, count;
    };
    static constexpr std::uint32_t kEmpty = ~std::uint32_t(0);
    std::vector<Slot> slots_;
    std::uint32_t mask_;
    int shift_;
    std::vector<std::uint32_t> used_;
};

// Directions in the plane named exactly on integers: (cx, cy) ≠ 0 by cy / cx modulo the prime
// 2^31 − 1, the vertical by the prime itself. Two directions give the same name only when
// cy·cx' − cy'·cx is a multiple of the prime, and with entries below the limit² that difference
// is smaller than the prime, so only when they are the same direction. −(cx, cy) gives the same.
constexpr std::uint64_t kPrime = 2147483647u;
static_assert(2ull * (kExactBoundOrder3 - 1) * (kExactBoundOrder3 - 1) * (kExactBoundOrder3 - 1)
        * (kExactBoundOrder3 - 1)
    < kPrime);

std::uint64_t modPrime(std::uint64_t v)
{
    v = (v & kPrime) + (v >> 31);
    v = (v & kPrime) + (v >> 31);
    return v >= kPrime ? v - kPrime : v;
}

std::uint64_t inverseModPrime(std::uint64_t a)
{
    std::uint64_t result = 1;
    for (std::uint64_t e = kPrime - 2; e != 0; e >>= 1, a = modPrime(a * a))
        if (e & 1)
            result = modPrime(result * a);
    return result;
}

int gcd3(int a, int b, int c)
{
    return std::gcd(std::gcd(a, b), c);
}

// Order 3, rows r1, r2, r3 of the box 0 … b − 1. For r1 = 0 every (r2, r3) is singular. For
// r1 ≠ 0 the matrix is singular when r2 and r3 lie in one plane with r1, and that depends only
// on the line of r1: so only primitive r1 are swept, each standing for its ⌊(b − 1) / max⌋
// multiples in the box, and since permuting the columns permutes r1 and leaves the count as it
// is, only those with x ≤ y ≤ z, weighted by their distinct permutations. The plane of r1 and a
// point p is told by the cross product p × r1, and since it is orthogonal to r1, whose last
// entry z is its largest and not 0, by the direction of its first two entries alone. With L the
// points on the line of r1 (the origin among them) and n_d the points of the plane d off that
// line, the pairs number L·b³ + L·(b³ − L) + Σ n_d². The points p are taken primitive too, each
// with its multiples, so n_d grows by that weight at once.
class Order3Sweep {
public:
    explicit Order3Sweep(int b)
        : b_(b)
        , range_((b - 1) * (b - 1))
    {
        for (int z = 1; z < b; ++z)
            for (int y = 0; y <= z; ++y)
                for (int x = 0; x <= y; ++x)
                    if (gcd3(x, y, z) == 1)
                        firstRows_.push_back({ x, y, z, std::uint32_t((b - 1) / z) });
        for (int px = 0; px < b; ++px)
            for (int py = 0; py < b; ++py)
                for (int pz = 0; pz < b; ++pz)
                    if (gcd3(px, py, pz) == 1)
                        points_.push_back({ px, py, pz, std::uint32_t((b - 1) / std::max({ px, py, pz })) });
        inverse_.resize(std::size_t(2 * range_ + 1));
        for (int c = -range_; c <= range_; ++c)
            inverse_[std::size_t(c + range_)] = c == 0
                ? 0
                : std::uint32_t(inverseModPrime(std::uint64_t(c < 0 ? std::int64_t(kPrime) + c : c)));
    }

    std::uint64_t firstRows() const { return firstRows_.size(); }

    // The singular matrices whose first row is a multiple or a permutation of first row i.
    std::uint64_t pairsOf(std::size_t i, DirectionCounts& directions) const
    {
        const auto [x, y, z, multiples] = firstRows_[i];
        const std::uint64_t cube = std::uint64_t(b_) * std::uint64_t(b_) * std::uint64_t(b_);
        const std::uint64_t onLine = 1 + multiples;
        std::uint64_t squares = 0;
        // In batches: the names of a batch first, their slots fetched while the rest are named.
        constexpr std::size_t kBatch = 32;
        std::uint32_t keys[kBatch];
        std::uint32_t weights[kBatch];
        for (std::size_t from = 0; from < points_.size(); from += kBatch) {
            const std::size_t to = std::min(points_.size(), from + kBatch);
            std::size_t named = 0;
            for (std::size_t j = from; j < to; ++j) {
                const Point& p = points_[j];
                // (p × r1) first two entries: py·z − pz·y and pz·x − px·z.
                const int cx = p.y * z - p.z * y;
                const int cy = p.z * x - p.x * z;
                if ((cx | cy) == 0)
                    continue; // r1 itself
                const std::uint32_t key = cx == 0
                    ? std::uint32_t(kPrime)
                    : std::uint32_t(modPrime(
                        std::uint64_t(std::int64_t(kPrime) + cy) * inverse_[std::size_t(cx + range_)]));
                directions.prefetch(key);
                keys[named] = key;
                weights[named] = p.weight;
                ++named;
            }
            for (std::size_t k = 0; k < named; ++k) {
                const std::uint64_t before = directions.add(keys[k], weights[k]);
                squares += (2 * before + weights[k]) * weights[k];
            }
        }
        directions.clear();
        const std::uint64_t pairs = onLine * cube + onLine * (cube - onLine) + squares;
        const std::uint64_t permutations = x == z ? 1 : (x == y || y == z) ? 3 : 6;
        return permutations * multiples * pairs;
    }

    DirectionCounts directions() const { return DirectionCounts(points_.size()); }

private:
    struct Point {
        int x, y, z;
        std::uint32_t weight; // its multiples in the box, itself included
    };
    int b_;
    int range_; // the first two entries of a cross product lie within ±range_
    std::vector<Point> firstRows_;
    std::vector<Point> points_;
    std::vector<std::uint32_t> inverse_; // of −range_ … range_ modulo the prime
};

std::optional<std::uint64_t> singular3(
    std::uint64_t b, const std::atomic<bool>* stop, std::atomic<int>* progress, PartialCount* partial)
{
    const std::uint64_t cube = b * b * b;
    PartialCount state = partial ? *partial : PartialCount {};
    if (state.rowsDone == 0)
        state.singular = cube * cube; // r1 = 0
    const Order3Sweep sweep { int(b) };
    DirectionCounts directions = sweep.directions();
    const std::uint64_t rows = sweep.firstRows();
    for (; state.rowsDone < rows; ++state.rowsDone) {
        if (stop && stop->load(std::memory_order_relaxed)) {
            if (partial)
                *partial = state;
            return std::nullopt;
        }
        state.singular += sweep.pairsOf(std::size_t(state.rowsDone), directions);
        if (progress)
            progress->store(int(state.rowsDone * 1000 / rows), std::memory_order_relaxed);
    }
    if (partial)
        *partial = state;
    return state.singular;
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

std::optional<MatrixCount> countMatrices(int order, std::int32_t bound, const std::atomic<bool>* stop,
    std::atomic<int>* progress, PartialCount* partial)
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
        const auto singular = singular3(b, stop, progress, partial);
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
