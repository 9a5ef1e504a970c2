// The determinant of order 10 and the experiment core, on the x87 path and the software path,
// each beside the same work done with the C library's text conversions (snprintf "%.15Lg" and
// strtold on the host's long double) on the same grid store. The experiment of orders 1, 2 and 3
// is timed three ways in the same run: as it runs (the passes before the last one without texts),
// with every pass on text, and the machine's limit for that work (the generator and the closed
// formula in long double, no text and no check). Every figure is the best and the median of its
// samples.

#include "bench/bench_core_paths.h"
#include "bench/harness.h"
#include "core/determinant/determinant.h"
#include "core/experiment/experiment.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <type_traits>

namespace {

using Number = long double; // the C library's pipeline

constexpr char kSeparator = '.'; // the C library's own, so both sides read the same grid

std::string libcText(Number value)
{
    char text[64];
    const int length = std::snprintf(text, sizeof text, "%.15Lg", value);
    return std::string(text, static_cast<std::size_t>(length));
}

Number libcRead(const std::string& text)
{
    return std::strtold(text.c_str(), nullptr);
}

// A real matrix of order n with a heavy diagonal, so no pivot comes near zero.
core::TextGrid realMatrix(int n)
{
    core::TextGrid grid(n, n);
    std::uint32_t semente = 0;
    core::fillRandom(grid, n, core::RandomSettings { core::RandomType::Real, 1000 }, semente, kSeparator);
    for (int i = 0; i < n; ++i)
        grid.setCell(i, i,
            core::numberText(core::readNumber(grid.cell(i, i), kSeparator) + core::Number(500), kSeparator));
    return grid;
}

void libcDeterminant(const char* order, const core::TextGrid& grid, core::CellMatrix& m,
    double& multiplicador, std::string& det)
{
    const int n = static_cast<int>(std::strtol(order, nullptr, 10));
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            m[i][j] = grid.cell(j, i);
    for (int i = 0; i + 1 < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            multiplicador = static_cast<double>(-libcRead(m[j][i]) / libcRead(m[i][i]));
            for (int k = i; k < n; ++k) {
                const Number product = libcRead(m[i][k]) * multiplicador;
                m[j][k] = libcText(product + libcRead(m[j][k]));
            }
        }
    }
    det.clear(); // not det = "1": GCC 12 reports a false -Wrestrict there
    det.push_back('1');
    for (int i = 0; i < n; ++i)
        det = libcText(libcRead(det) * libcRead(m[i][i]));
}

// The machine's limit for the determinant: the same elimination (the multiplier through a double,
// no row exchanges) and product in long double, on numbers read once beforehand, with no text.
using NoTextMatrix = std::array<std::array<long double, 10>, 10>;
NoTextMatrix noTextEntries(const core::TextGrid& grid, int n)
{
    NoTextMatrix a {};
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            a[std::size_t(i)][std::size_t(j)] = libcRead(grid.cell(j, i));
    return a;
}
long double noTextDeterminant(NoTextMatrix a, int n, double& multiplicador)
{
    for (int i = 0; i + 1 < n; ++i) {
        const auto& pivotRow = a[std::size_t(i)];
        for (int j = i + 1; j < n; ++j) {
            auto& row = a[std::size_t(j)];
            multiplicador = static_cast<double>(-row[std::size_t(i)] / pivotRow[std::size_t(i)]);
            for (int k = i; k < n; ++k)
                row[std::size_t(k)] = pivotRow[std::size_t(k)] * multiplicador + row[std::size_t(k)];
        }
    }
    long double product = 1;
    for (int i = 0; i < n; ++i)
        product *= a[std::size_t(i)][std::size_t(i)];
    return product;
}

Number libcCell(const core::TextGrid& grid, int col, int row)
{
    return libcRead(grid.cell(col, row));
}

Number libcSarrus(const core::TextGrid& g)
{
    const Number t1 = libcCell(g, 0, 0) * libcCell(g, 1, 1) * libcCell(g, 2, 2);
    const Number t2 = libcCell(g, 0, 1) * libcCell(g, 1, 2) * libcCell(g, 2, 0);
    const Number t3 = libcCell(g, 0, 2) * libcCell(g, 1, 0) * libcCell(g, 2, 1);
    const Number t4 = libcCell(g, 2, 0) * libcCell(g, 1, 1) * libcCell(g, 0, 2);
    const Number t5 = libcCell(g, 2, 1) * libcCell(g, 1, 2) * libcCell(g, 0, 0);
    const Number t6 = libcCell(g, 2, 2) * libcCell(g, 1, 0) * libcCell(g, 0, 1);
    return t1 + t2 + t3 - t4 - t5 - t6;
}

void libcExperiment(int passes, core::TextGrid& grid, std::uint32_t& semente, std::string& det,
    double& detTeste, std::int32_t& qtdInv, std::int32_t& qtdNInv)
{
    core::TextGrid::Batch batch(grid);
    for (int pass = 0; pass < passes; ++pass) {
        for (int col = 0; col < 3; ++col)
            for (int row = 0; row < 3; ++row)
                grid.setCell(col, row, libcText(core::Sortear(semente, 20)));
        det = libcText(libcSarrus(grid));
        detTeste = static_cast<double>(libcRead(det));
        if (detTeste == 0)
            ++qtdNInv;
        else
            ++qtdInv;
    }
}

// The machine's limit for the experiment's work: the same draws and the closed formula of the
// order in long double, with no text, no check and no grid.
template <int Order> std::int32_t noTextInvertible(int passes, std::int32_t bound)
{
    std::uint32_t semente = 0;
    std::int32_t invertible = 0;
    for (int pass = 0; pass < passes; ++pass) {
        std::array<long double, Order * Order> c; // column by column, as the fill draws
        for (long double& cell : c)
            cell = core::Sortear(semente, bound);
        long double d;
        if constexpr (Order == 1)
            d = c[0];
        else if constexpr (Order == 2)
            d = c[0] * c[3] - c[2] * c[1];
        else
            d = c[0] * c[4] * c[8] + c[1] * c[5] * c[6] + c[2] * c[3] * c[7] - c[6] * c[4] * c[2]
                - c[7] * c[5] * c[0] - c[8] * c[3] * c[1];
        invertible += d != 0;
    }
    return invertible;
}

struct PathTimes {
    bench::Timing x87; // zero where there is no x87
    bench::Timing software;
    // The path the program runs on (core::Number).
    const bench::Timing& ours() const
    {
        return std::is_same_v<core::Number, core::Extended> ? software : x87;
    }
};

// Each path's times for the same work, in nanoseconds.
template <class Work>
PathTimes timePaths(
    const Work& work, int batch, std::chrono::milliseconds budget = std::chrono::milliseconds(300))
{
    PathTimes times;
    times.software
        = bench::timeNanoseconds([&] { work.template operator()<core::Extended>(); }, batch, budget);
    if constexpr (core::kHasX87)
        times.x87 = bench::timeNanoseconds([&] { work.template operator()<long double>(); }, batch, budget);
    return times;
}

// "   18.20 / 18.90 us": best and median in the unit.
std::string timingText(const bench::Timing& t, double scale, const char* unit)
{
    char text[64];
    std::snprintf(text, sizeof text, "%8.3f / %8.3f %s", t.best / scale, t.median / scale, unit);
    return text;
}

std::string pathsText(const PathTimes& times, double scale, const char* unit)
{
    const std::string x87 = core::kHasX87 ? timingText(times.x87, scale, unit) : std::string("      -");
    return "x87 " + x87 + "   software " + timingText(times.software, scale, unit);
}

// Both paths within the target, on their best times.
bool reportTimes(const char* what, const PathTimes& times, double scale, const char* unit, double target)
{
    const bool ok
        = times.software.best <= target * scale && (!core::kHasX87 || times.x87.best <= target * scale);
    bench::print("%-40s %s   target <= %g %s   %s", what, pathsText(times, scale, unit).c_str(), target, unit,
        ok ? "ok" : "MISSED");
    return ok;
}

void reportInfo(const char* what, const PathTimes& times, double scale, const char* unit)
{
    bench::print("%-40s %s   (no target)", what, pathsText(times, scale, unit).c_str());
}

std::string ratioText(const bench::Timing& a, const bench::Timing& b)
{
    char text[48];
    std::snprintf(text, sizeof text, "%6.2fx / %6.2fx", a.best / b.best, a.median / b.median);
    return text;
}

// Each path's time over a reference time, best over best and median over median; with a
// target (> 0) on the best.
bool reportRatios(const char* what, const PathTimes& times, const bench::Timing& reference, double target)
{
    const std::string x87 = core::kHasX87 ? ratioText(times.x87, reference) : std::string("      -");
    bool ok = true;
    std::string verdict = "(no target)";
    if (target > 0) {
        ok = times.software.best <= target * reference.best
            && (!core::kHasX87 || times.x87.best <= target * reference.best);
        char text[48];
        std::snprintf(text, sizeof text, "target <= %gx   %s", target, ok ? "ok" : "MISSED");
        verdict = text;
    }
    bench::print("%-40s x87 %s     software %s     %s", what, x87.c_str(),
        ratioText(times.software, reference).c_str(), verdict.c_str());
    return ok;
}

struct ExperimentRun {
    core::TextGrid grid { 3, 3 };
    std::string det;
    double detTeste = 0;
    std::int32_t qtdInv = 0;
    std::int32_t qtdNInv = 0;
    core::ExperimentState state() { return { det, detTeste, qtdInv, qtdNInv }; }
};

// The experiment of one order as it runs, all on text and at the machine's limit; the three must
// count the same matrices as invertible.
template <int Order> bool experimentOfOrder(int passes, double fastTarget)
{
    const core::RandomSettings settings { core::RandomType::Integer, 20 };
    ExperimentRun run;
    const auto fast = [&]<class N>() {
        std::uint32_t semente = 0;
        run.qtdInv = run.qtdNInv = 0;
        core::runExperimentPasses<N>(passes, Order, run.grid, settings, semente, kSeparator, run.state());
        bench::keep(run.qtdInv);
    };
    const auto onText = [&]<class N>() {
        std::uint32_t semente = 0;
        run.qtdInv = run.qtdNInv = 0;
        core::runExperimentPassesOnText<N>(
            passes, Order, run.grid, settings, semente, kSeparator, run.state());
        bench::keep(run.qtdInv);
    };
    const auto budget = std::chrono::milliseconds(400);
    const PathTimes fastTimes = timePaths(fast, 1, budget);
    const PathTimes textTimes = timePaths(onText, 1, budget);
    std::int32_t limitCount = 0;
    const bench::Timing limit = bench::timeNanoseconds(
        [&] {
            limitCount = noTextInvertible<Order>(passes, settings.maxRand);
            bench::keep(limitCount);
        },
        1, budget);

    bench::print("experiment, %d passes of order %d, integers below %d (best / median):", passes, Order,
        settings.maxRand);
    bool ok = true;
    if (fastTarget > 0)
        ok &= reportTimes("  as it runs", fastTimes, 1e6, "ms", fastTarget);
    else
        reportInfo("  as it runs", fastTimes, 1e6, "ms");
    reportInfo("  every pass on text", textTimes, 1e6, "ms");
    bench::print("%-40s %s   (no target)", "  no text: generator and formula, long double",
        timingText(limit, 1e6, "ms").c_str());
    ok &= reportRatios("  as it runs over the no-text limit", fastTimes, limit, 1.5);
    reportRatios("  as it runs over every pass on text", fastTimes, textTimes.ours(), 0);

    // The same counts all three ways.
    fast.template operator()<core::Number>();
    const std::int32_t fastCount = run.qtdInv;
    onText.template operator()<core::Number>();
    if (fastCount != run.qtdInv || fastCount != limitCount) {
        bench::print("  invertible counted: as it runs %d, on text %d, no text %d   MISSED", fastCount,
            run.qtdInv, limitCount);
        ok = false;
    }
    return ok;
}

// The determinant of a real matrix of order n on both paths, beside the C library's text path and
// the no-text limit, best over best: the time and the ratio to the C library's path of the path the
// program runs on (core::Number) against their targets where they are given (> 0).
bool determinantOfOrder(int n, double targetMicroseconds, double targetRatio)
{
    const std::string order = std::to_string(n);
    core::TextGrid grid = realMatrix(n);
    std::int32_t ordemAtual = 0;
    core::CellMatrix work;
    double multiplicador = 0;
    std::string det;
    const int batch = n >= 10 ? 50 : 1000;
    const PathTimes times = timePaths(
        [&]<class N>() {
            core::computeDeterminant<N>(
                order, grid, false, kSeparator, { ordemAtual, work, multiplicador, det });
            bench::keep(det);
        },
        batch);
    const bench::Timing libc = bench::timeNanoseconds(
        [&] {
            libcDeterminant(order.c_str(), grid, work, multiplicador, det);
            bench::keep(det);
        },
        batch);
    const NoTextMatrix entries = noTextEntries(grid, n);
    const bench::Timing noText = bench::timeNanoseconds(
        [&] {
            const long double d = noTextDeterminant(entries, n, multiplicador);
            bench::keep(d);
        },
        batch * 10);

    bool ok = true;
    const std::string what = "determinant, order " + order + ", real (best / median)";
    if (targetMicroseconds > 0)
        ok &= reportTimes(what.c_str(), times, 1e3, "us", targetMicroseconds);
    else
        reportInfo(what.c_str(), times, 1e3, "us");
    bench::print("%-40s %s   (no target)", "  the same with snprintf and strtold",
        timingText(libc, 1e3, "us").c_str());
    bench::print("%-40s %s   (no target)", "  no text: the elimination in long double",
        timingText(noText, 1e3, "us").c_str());
    reportRatios("  over the C library's text path", times, libc, 0);
    reportRatios("  over the no-text elimination", times, noText, 0);
    const std::string ratioWhat = "  "
        + std::string(std::is_same_v<core::Number, core::Extended> ? "software" : "x87")
        + " (the program's type) over the C library's";
    const double ratio = times.ours().best / libc.best;
    if (targetRatio > 0)
        ok &= bench::report(bench::Style { 52, 3, "x" }, ratioWhat.c_str(), ratio, targetRatio);
    else
        bench::report(bench::Style { 52, 3, "x" }, ratioWhat.c_str(), ratio, std::nullopt);
    return ok;
}

} // namespace

int main()
{
    bool ok = true;

    ok &= determinantOfOrder(10, 0, 0.1);
    determinantOfOrder(3, 0, 0);

    constexpr int passes = 9999;
    ok &= experimentOfOrder<1>(passes, 0);
    ok &= experimentOfOrder<2>(passes, 0);
    ok &= experimentOfOrder<3>(passes, 0.25);

    {
        // The real fill of order 3, for comparison: its cells are thirds, read back from their texts.
        const core::RandomSettings settings { core::RandomType::Real, 20 };
        ExperimentRun run;
        const auto work = [&](auto runPasses) {
            std::uint32_t semente = 0;
            runPasses(passes, 3, run.grid, settings, semente, kSeparator, run.state());
            bench::keep(run.qtdInv);
        };
        const PathTimes fast = timePaths(
            [&]<class N>() { work(core::runExperimentPasses<N>); }, 1, std::chrono::milliseconds(300));
        const PathTimes onText = timePaths(
            [&]<class N>() { work(core::runExperimentPassesOnText<N>); }, 1, std::chrono::milliseconds(300));
        bench::print("experiment, %d passes of order 3, real (best / median):", passes);
        reportInfo("  as it runs", fast, 1e6, "ms");
        reportInfo("  every pass on text", onText, 1e6, "ms");
    }

    {
        // The C library's pipeline on the order-3 experiment, against the program's own path.
        core::TextGrid grid(3, 3);
        std::string det;
        double detTeste = 0;
        std::int32_t qtdInv = 0;
        std::int32_t qtdNInv = 0;
        const PathTimes fast = timePaths(
            [&]<class N>() {
                std::uint32_t semente = 0;
                core::runExperimentPasses<N>(passes, 3, grid,
                    core::RandomSettings { core::RandomType::Integer, 20 }, semente, kSeparator,
                    { det, detTeste, qtdInv, qtdNInv });
                bench::keep(qtdInv);
            },
            1, std::chrono::milliseconds(300));
        const double libc = bench::bestNanoseconds(
            [&] {
                std::uint32_t semente = 0;
                libcExperiment(passes, grid, semente, det, detTeste, qtdInv, qtdNInv);
                bench::keep(qtdInv);
            },
            1, std::chrono::milliseconds(600));
        ok &= bench::reportRatio("experiment core, software over x87", fast.x87.best, fast.software.best, 2);
        const double ours = fast.ours().best;
        const bool twiceAsFast = 2 * ours <= libc;
        bench::print("%-44s %10.2fx   target >= 2x   %s", "experiment core, speed-up over libc", libc / ours,
            twiceAsFast ? "ok" : "MISSED");
        ok &= twiceAsFast;
    }

    return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}
