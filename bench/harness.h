#pragma once

// A small chrono harness: runs a piece of work until about `budget` has passed and reports
// the best time of one call, so figures are stable on a busy machine.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace bench {

// Keeps the optimiser from dropping results.
template <class T> inline void keep(const T& value)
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

// The best and the median nanoseconds of one call of `work`, over the samples taken in about
// `budget` (each sample runs it `batch` times): the best says what the code can do, the median
// what a loaded machine let it do.
struct Timing {
    double best = 0;
    double median = 0;
};
inline Timing timeNanoseconds(const std::function<void()>& work, int batch = 1000,
    std::chrono::milliseconds budget = std::chrono::milliseconds(300))
{
    using clock = std::chrono::steady_clock;
    std::vector<double> samples;
    const auto end = clock::now() + budget;
    do {
        const auto start = clock::now();
        for (int i = 0; i < batch; ++i)
            work();
        samples.push_back(std::chrono::duration<double, std::nano>(clock::now() - start).count() / batch);
    } while (clock::now() < end || samples.size() < 5);
    std::sort(samples.begin(), samples.end());
    return { samples.front(), samples[samples.size() / 2] };
}

// One line per figure: what, our time, the libc pipeline's time, the target.
inline bool report(const char* what, double ours, double libc, double target, const char* unit)
{
    const bool ok = ours <= target;
    std::printf("%-52s %10.2f %s   libc %10.2f %s   target <= %.0f %s   %s\n", what, ours, unit, libc, unit,
        target, unit, ok ? "ok" : "MISSED");
    return ok;
}

} // namespace bench
