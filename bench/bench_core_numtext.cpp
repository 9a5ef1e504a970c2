// The conversions every cell of every calculation passes through, on the x87 path and the
// software path, beside the same work done by the C library. Exits non-zero when a target is
// missed.

#include "bench/bench_core_paths.h"
#include "bench/harness.h"
#include "core/number/numtext.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

// A few inputs in turn, so neither side is timed on one branch-predicted case.
constexpr std::string_view kShortIntegers[] = { "3", "17", "-8", "250", "4", "1000", "99", "-12" };
constexpr int kIntegers[] = { 3, 17, -8, 250, 4, 1000, 123456, -12 };
constexpr const char* kRealTexts[] = { "0,333333333333333333", "-2,5", "0,1", "1234567,891",
    "0,666666666666666667", "1E-7", "5,5E20", "-0,75" };

template <class T, std::size_t N> const T& next(const T (&values)[N], unsigned& i)
{
    return values[i++ % N];
}

template <core::NumberType N> struct Inputs {
    N integers[8];
    N reals[8];
    Inputs()
    {
        for (int k = 0; k < 8; ++k) {
            integers[k] = N(kIntegers[k]);
            reals[k] = core::readNumber<N>(kRealTexts[k], ',');
        }
    }
};

// Each path's best time for the same work, in nanoseconds (the x87's 0 where there is none).
template <class Work> void timePaths(double& x87, double& software, const Work& work)
{
    software = bench::bestNanoseconds([&] { work.template operator()<core::Extended>(); });
    x87 = 0;
    if constexpr (core::kHasX87)
        x87 = bench::bestNanoseconds([&] { work.template operator()<long double>(); });
}

} // namespace

int main()
{
    bool ok = true;
    char buffer[64];
    unsigned i = 0;
    const Inputs<core::Extended> soft;
#if VELQUOR_HAS_X87
    const Inputs<long double> x87Inputs;
#endif
    const auto inputs = [&]<class N>() -> const Inputs<N>& {
#if VELQUOR_HAS_X87
        if constexpr (std::is_same_v<N, long double>)
            return x87Inputs;
        else
#endif
            return soft;
    };
    // The C library's pipeline, on the host's long double.
    long double libcReals[8];
    for (int k = 0; k < 8; ++k)
        libcReals[k] = static_cast<long double>(soft.reals[k]);

    double x87 = 0, software = 0;
    timePaths(
        x87, software, [&]<class N>() { bench::keep(core::readNumber<N>(next(kShortIntegers, i), ',')); });
    const double readLibc
        = bench::bestNanoseconds([&] { bench::keep(std::strtold(next(kShortIntegers, i).data(), nullptr)); });
    ok &= bench::reportPaths("readNumber, short integer text", x87, software, readLibc, 30, "ns");

    timePaths(x87, software, [&]<class N>() {
        bench::keep(core::numberText(next(inputs.template operator()<N>().integers, i), ',', buffer));
        bench::keep(buffer);
    });
    const double integerLibc = bench::bestNanoseconds([&] {
        bench::keep(
            std::snprintf(buffer, sizeof buffer, "%.15Lg", static_cast<long double>(next(kIntegers, i))));
        bench::keep(buffer);
    });
    ok &= bench::reportPaths("numberText, integer (into a buffer)", x87, software, integerLibc, 30, "ns");

    timePaths(x87, software, [&]<class N>() {
        bench::keep(core::numberText(next(inputs.template operator()<N>().reals, i), ',', buffer));
        bench::keep(buffer);
    });
    const double realLibc = bench::bestNanoseconds([&] {
        bench::keep(std::snprintf(buffer, sizeof buffer, "%.15Lg", next(libcReals, i)));
        bench::keep(buffer);
    });
    ok &= bench::reportPaths("numberText, general real (into a buffer)", x87, software, realLibc, 150, "ns");

    timePaths(x87, software, [&]<class N>() { bench::keep(core::readNumber<N>(next(kRealTexts, i), ',')); });
    bench::reportInfo("readNumber, general real", x87, software, "ns");

    // The string form, as most callers use it: short texts stay in the small-string buffer.
    timePaths(x87, software, [&]<class N>() {
        bench::keep(core::numberText(next(inputs.template operator()<N>().reals, i), ','));
    });
    bench::reportInfo("numberText, general real (std::string)", x87, software, "ns");

    return ok ? 0 : 1;
}
