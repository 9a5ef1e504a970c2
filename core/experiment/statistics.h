#pragma once

// Shares of a count and their 95 % intervals.

#include <cstdint>

namespace core {

// The normal quantile of a two-sided 95 % interval.
inline constexpr double kZ95 = 1.959964;

struct Interval {
    double low = 0;
    double high = 1;
};

// The Wilson score interval of `successes` in `trials`: it stays within [0, 1] and is sound at
// 0 of n and n of n, where the textbook p ± z·√(p(1 − p)/n) shrinks to a point. [0, 1] for no
// trials.
Interval wilsonInterval(std::int64_t successes, std::int64_t trials, double z = kZ95);

// The same interval for a share observed in `trials` trials, whether or not share × trials is
// whole: what a run with the same share would give with more matrices.
Interval wilsonIntervalAtShare(double share, std::int64_t trials, double z = kZ95);

// The fewest trials for which the Wilson interval at `share` has both ends within `margin` of
// it (margin > 0). Near 0 and 1 the interval is lopsided, so the longer side decides.
std::int64_t trialsForMargin(double share, double margin, double z = kZ95);

} // namespace core
