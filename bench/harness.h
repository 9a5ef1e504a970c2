#pragma once

// A small chrono harness: runs a piece of work until about `budget` has passed and reports
// the best time of one call, so figures are stable on a busy machine.

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bench {

namespace detail {
    [[gnu::cold, gnu::format(printf, 2, 0)]] inline void writeLine(std::FILE* to, const char* pattern, va_list parts)
    {
        std::vfprintf(to, pattern, parts);
        std::fputc('\n', to);
    }
}

// The one place a benchmark writes its output: one whole line, printf-style, its newline added.
// Cold, so the printing stays out of the timed code's layout: a few bytes more ahead of a timed
// loop moved its alignment and one figure by 2 %.
[[gnu::cold, gnu::format(printf, 1, 2)]] inline void print(const char* pattern, ...)
{
    va_list parts;
    va_start(parts, pattern);
    detail::writeLine(stdout, pattern, parts);
    va_end(parts);
}

// The same on stderr, for a failure that leaves no figure to print.
[[gnu::cold, gnu::format(printf, 1, 2)]] inline void printError(const char* pattern, ...)
{
    va_list parts;
    va_start(parts, pattern);
    detail::writeLine(stderr, pattern, parts);
    va_end(parts);
}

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

// How a benchmark prints its figures: the width of the name column, the digits after the
// point, the unit.
struct Style {
    int width = 52;
    int digits = 2;
    const char* unit = "ms";
};
// What a line may show beside the figure: the worst run, the libc pipeline's figure, and a
// note after the verdict.
struct Besides {
    std::optional<double> worst = std::nullopt;
    std::optional<double> libc = std::nullopt;
    const char* note = "";
};

// One line per figure: what, the figure, what it shows beside it, and the target it must not
// pass with the verdict, or, without a target, that it is for information. False: missed.
inline bool report(const Style& style, const char* what, double figure, std::optional<double> target,
    const Besides& besides = {})
{
    const auto number = [&](double value) {
        char text[64];
        std::snprintf(text, sizeof text, "%10.*f %s", style.digits, value, style.unit);
        return std::string(text);
    };
    std::string line = number(figure);
    if (besides.worst)
        line += "   worst " + number(*besides.worst);
    if (besides.libc)
        line += "   libc " + number(*besides.libc);
    const bool ok = !target || figure <= *target;
    if (target)
        print("%-*s %s   target <= %g %s   %s%s", style.width, what, line.c_str(), *target, style.unit,
            ok ? "ok" : "MISSED", besides.note);
    else
        print("%-*s %s   (for information)", style.width, what, line.c_str());
    return ok;
}

} // namespace bench
