#pragma once

// How many matrices of order 1, 2 or 3 with independent entries from 0 to bound − 1 are
// singular, counted exactly on integers: the share of invertible ones among all bound^(n·n)
// matrices is the probability that the experiment estimates.

#include <atomic>
#include <cstdint>
#include <optional>

namespace core {

struct MatrixCount {
    std::uint64_t singular = 0;
    std::uint64_t total = 0; // bound^(n·n); 1 for the bounds 0 and 1, whose draws are all 0
};

// Where the counts stop: beyond these bounds a count is not attempted (order 3 grows as bound^6
// and beyond 40 would take minutes; orders 1 and 2 are bounded only by the 64-bit total).
inline constexpr std::int32_t kExactBoundOrder2 = 9999;
inline constexpr std::int32_t kExactBoundOrder3 = 40;

// Whether countMatrices answers for this order and bound (negative bounds never: their draws
// range over all 32-bit integers).
bool exactCountReaches(int order, std::int32_t bound);

// How far a count of order 3 came: the first rows swept and the singular matrices they gave.
struct PartialCount {
    std::uint64_t rowsDone = 0;
    std::uint64_t singular = 0;
};

// The count, or nothing when exactCountReaches says no or `stop` was set while counting.
// `progress`, when given, follows the count in thousandths (order 3 only moves it). `partial`,
// when given, is where a count of order 3 of this bound starts (a fresh one: from the start)
// and where it leaves off when stopped, so the next call goes on from there.
std::optional<MatrixCount> countMatrices(int order, std::int32_t bound,
    const std::atomic<bool>* stop = nullptr, std::atomic<int>* progress = nullptr,
    PartialCount* partial = nullptr);

} // namespace core
