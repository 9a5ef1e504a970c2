#pragma once

// The two forms of the 80-bit format side by side (core/number/number.h): each figure of the
// calculation benchmarks is taken on the x87 path, where there is one, and on the software
// path, in the same run.

#include "bench/harness.h"
#include "core/number/number.h"

#include <cstdio>

namespace bench {

// One line per figure: the x87 path, the software path, the C library doing the same work
// (libc < 0: none), and the target both paths must meet.
inline bool reportPaths(
    const char* what, double x87, double software, double libc, double target, const char* unit)
{
    const bool ok = software <= target && (!core::kHasX87 || x87 <= target);
    char x87Text[32] = "      -";
    if (core::kHasX87)
        std::snprintf(x87Text, sizeof x87Text, "%10.2f", x87);
    char libcText[40] = "";
    if (libc >= 0)
        std::snprintf(libcText, sizeof libcText, "   libc %10.2f %s", libc, unit);
    bench::print("%-44s x87 %s %s   software %10.2f %s%s   target <= %.0f %s   %s", what, x87Text, unit,
        software, unit, libcText, target, unit, ok ? "ok" : "MISSED");
    return ok;
}

// A figure without a target.
inline void reportInfo(const char* what, double x87, double software, const char* unit)
{
    char x87Text[32] = "      -";
    if (core::kHasX87)
        std::snprintf(x87Text, sizeof x87Text, "%10.2f", x87);
    bench::print("%-44s x87 %s %s   software %10.2f %s   (no target)", what, x87Text, unit, software, unit);
}

// The software path against the x87's: at most `factor` times its time.
inline bool reportRatio(const char* what, double x87, double software, double factor)
{
    if (!core::kHasX87)
        return true;
    const bool ok = software <= factor * x87;
    bench::print("%-44s %10.2fx   target <= %.0fx   %s", what, software / x87, factor, ok ? "ok" : "MISSED");
    return ok;
}

} // namespace bench
