// The conversions every cell of every calculation passes through, beside the same work done
// by the C library. Exits non-zero when a target is missed.

#include "bench/harness.h"
#include "core/numtext.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

// A few inputs in turn, so neither side is timed on one branch-predicted case.
constexpr std::string_view kShortIntegers[] = { "3", "17", "-8", "250", "4", "1000", "99", "-12" };
constexpr core::Number kIntegers[] = { 3, 17, -8, 250, 4, 1000, 123456, -12 };
const core::Number kReals[] = { 1.0L / 3, -2.5L, 0.1L, 1234567.891L, 2.0L / 3, 1e-7L, 5.5e20L, -0.75L };

template <class T, std::size_t N> const T& next(const T (&values)[N], unsigned& i)
{
    return values[i++ % N];
}

} // namespace

int main()
{
    bool ok = true;
    char buffer[64];
    unsigned i = 0;

    const double readOurs
        = bench::bestNanoseconds([&] { bench::keep(core::readNumber(next(kShortIntegers, i), ',')); });
    const double readLibc
        = bench::bestNanoseconds([&] { bench::keep(std::strtold(next(kShortIntegers, i).data(), nullptr)); });
    ok &= bench::report("readNumber, short integer text", readOurs, readLibc, 30, "ns");

    const double integerOurs = bench::bestNanoseconds([&] {
        bench::keep(core::numberText(next(kIntegers, i), ',', buffer));
        bench::keep(buffer);
    });
    const double integerLibc = bench::bestNanoseconds([&] {
        bench::keep(std::snprintf(buffer, sizeof buffer, "%.15Lg", next(kIntegers, i)));
        bench::keep(buffer);
    });
    ok &= bench::report("numberText, integer (into a buffer)", integerOurs, integerLibc, 30, "ns");

    const double realOurs = bench::bestNanoseconds([&] {
        bench::keep(core::numberText(next(kReals, i), ',', buffer));
        bench::keep(buffer);
    });
    const double realLibc = bench::bestNanoseconds([&] {
        bench::keep(std::snprintf(buffer, sizeof buffer, "%.15Lg", next(kReals, i)));
        bench::keep(buffer);
    });
    ok &= bench::report("numberText, general real (into a buffer)", realOurs, realLibc, 150, "ns");

    // The string form, as most callers use it: short texts stay in the small-string buffer.
    const double stringOurs
        = bench::bestNanoseconds([&] { bench::keep(core::numberText(next(kReals, i), ',')); });
    std::printf("%-52s %10.2f ns   (no target)\n", "numberText, general real (std::string)", stringOurs);

    return ok ? 0 : 1;
}
