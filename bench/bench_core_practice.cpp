// The practice window's work: checking a 4 × 4 stage (what Conferir does), and drawing an
// exercise of every kind, over many seeds, with its slowest draw.

#include "bench/harness.h"

#include "core/practice/exercise.h"
#include "core/practice/practice.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

const bench::Style kStyle { 66, 4, "ms" };

} // namespace

int main()
{
    bool ok = true;
    // Conferir on each stage of a drawn 4 × 4, the answer typed as the exact fractions with one
    // entry wrong and one a decimal approximation; the slowest stage counts.
    core::ExerciseGenerator random(2027);
    const std::vector<int> drawn = core::drawExercise({ 4, false }, random);
    core::Practice practice(std::vector<mpq_class>(drawn.begin(), drawn.end()), 4);
    double slowest = 0;
    while (!practice.atEnd()) {
        core::StageAnswer answer;
        for (const mpq_class& v : practice.expected().after)
            answer.entries.push_back(v.get_str());
        for (const mpq_class& m : practice.expected().multipliers)
            answer.multipliers.push_back(m.get_str());
        answer.entries[15] = "1,333";
        answer.entries[10] = "7/3";
        const bench::Timing t = bench::timeNanoseconds(
            [&] { bench::keep(practice.check(answer, ',')); }, 200, std::chrono::milliseconds(200));
        slowest = std::max(slowest, t.median);
        practice.show();
        practice.next();
    }
    ok &= bench::report(kStyle, "Conferir, a 4 x 4 stage (median, slowest stage)", slowest / 1e6, 1);

    for (int order = 2; order <= 4; ++order)
        for (bool exchange : { false, true }) {
            std::vector<double> times;
            for (std::uint64_t seed = 0; seed < 2000; ++seed) {
                core::ExerciseGenerator g(seed * 7919 + 1);
                const auto start = std::chrono::steady_clock::now();
                bench::keep(core::drawExercise({ order, exchange }, g));
                times.push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                        .count());
            }
            std::sort(times.begin(), times.end());
            char what[96];
            std::snprintf(what, sizeof what, "Drawing an exercise, order %d%s (median)", order,
                exchange ? ", one exchange" : "");
            ok &= bench::report(kStyle, what, times[times.size() / 2], 10);
            std::snprintf(what, sizeof what, "Drawing an exercise, order %d%s (slowest of 2000)", order,
                exchange ? ", one exchange" : "");
            ok &= bench::report(kStyle, what, times.back(), 10);
        }
    return ok ? 0 : 1;
}
