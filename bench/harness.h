#pragma once

// A small chrono harness: runs a piece of work until about `budget` has passed and reports
// the best time of one call, so figures are stable on a busy machine.

#include <chrono>
#include <cstdio>
#include <functional>

namespace bench {

// Keeps the optimiser from dropping results.
template <class T>
inline void keep(const T& value)
{
    asm volatile("" : : "g"(&value) : "memory");
}

// Best nanoseconds of one call of `work` (each sample runs it `batch` times).
inline double bestNanoseconds(const std::function<void()>& work, int batch = 1000,
                              std::chrono::milliseconds budget = std::chrono::milliseconds(300))
{
    using clock = std::chrono::steady_clock;
    double best = 1e300;
    const auto end = clock::now() + budget;
    int samples = 0;
    do {
        const auto start = clock::now();
        for (int i = 0; i < batch; ++i)
            work();
        const double ns = std::chrono::duration<double, std::nano>(clock::now() - start).count() / batch;
        if (ns < best)
            best = ns;
        ++samples;
    } while (clock::now() < end || samples < 3);
    return best;
}

// One line per figure: what, our time, the libc pipeline's time, the target.
inline bool report(const char* what, double ours, double libc, double target, const char* unit)
{
    const bool ok = ours <= target;
    std::printf("%-52s %10.2f %s   libc %10.2f %s   target <= %.0f %s   %s\n", what, ours, unit, libc,
                unit, target, unit, ok ? "ok" : "MISSED");
    return ok;
}

} // namespace bench
