#include "core/experiment/statistics.h"

#include <algorithm>
#include <cmath>

namespace core {

Interval wilsonInterval(std::int64_t successes, std::int64_t trials, double z)
{
    if (trials <= 0)
        return {};
    const double n = double(trials);
    const double p = double(successes) / n;
    const double z2 = z * z;
    const double scale = 1 + z2 / n;
    const double centre = (p + z2 / (2 * n)) / scale;
    const double half = z / scale * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n));
    // At 0 of n the lower end is 0 exactly, at n of n the upper end 1 (centre ∓ half would leave a
    // rounding's worth beside them).
    return { successes <= 0 ? 0.0 : std::max(0.0, centre - half),
        successes >= trials ? 1.0 : std::min(1.0, centre + half) };
}

} // namespace core
