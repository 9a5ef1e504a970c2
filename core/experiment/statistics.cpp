#include "core/experiment/statistics.h"

#include <algorithm>
#include <cmath>

namespace core {

namespace {

// Centre ∓ half-width, kept within [0, 1]; `lowIsZero` and `highIsOne` pin the ends at 0 of n
// and n of n, where centre ∓ half would leave a rounding's worth beside them.
Interval wilsonAround(double p, double n, double z, bool lowIsZero, bool highIsOne)
{
    const double z2 = z * z;
    const double scale = 1 + z2 / n;
    const double centre = (p + z2 / (2 * n)) / scale;
    const double half = z / scale * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n));
    return { lowIsZero ? 0.0 : std::max(0.0, centre - half), highIsOne ? 1.0 : std::min(1.0, centre + half) };
}

} // namespace

Interval wilsonInterval(std::int64_t successes, std::int64_t trials, double z)
{
    if (trials <= 0)
        return {};
    const double n = double(trials);
    return wilsonAround(double(successes) / n, n, z, successes <= 0, successes >= trials);
}

Interval wilsonIntervalAtShare(double share, std::int64_t trials, double z)
{
    if (trials <= 0)
        return {};
    return wilsonAround(share, double(trials), z, share <= 0, share >= 1);
}

std::int64_t trialsForMargin(double share, double margin, double z)
{
    const auto within = [&](std::int64_t trials) {
        const Interval interval = wilsonIntervalAtShare(share, trials, z);
        return share - interval.low <= margin && interval.high - share <= margin;
    };
    // Both distances shrink as the trials grow: double until the margin is met, then halve the gap.
    std::int64_t enough = 1;
    while (!within(enough))
        enough *= 2;
    std::int64_t tooFew = enough / 2;
    while (enough - tooFew > 1) {
        const std::int64_t middle = tooFew + (enough - tooFew) / 2;
        (within(middle) ? enough : tooFew) = middle;
    }
    return enough;
}

} // namespace core
