// The determinant of order 10 and the experiment core, on the x87 path and the software path,
// each beside the same work done with the C library's text conversions (snprintf "%.15Lg" and
// strtold on the host's long double) on the same grid store.

#include "bench/bench_core_paths.h"
#include "bench/harness.h"
#include "core/determinant.h"
#include "core/experiment.h"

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

// A real matrix of order 10 with a heavy diagonal, so no pivot comes near zero.
core::TextGrid realMatrix()
{
    core::TextGrid grid(10, 10);
    std::uint32_t semente = 0;
    core::fillRandom(grid, 10, core::RandomSettings { core::RandomType::Real, 1000 }, semente, kSeparator);
    for (int i = 0; i < 10; ++i)
        grid.setCell(i, i,
            core::numberText(core::readNumber(grid.cell(i, i), kSeparator) + core::Number(500), kSeparator));
    return grid;
}

void libcDeterminant(const core::TextGrid& grid, core::CellMatrix& m, double& multiplicador, std::string& det)
{
    const int n = static_cast<int>(std::strtol("10", nullptr, 10));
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

// Each path's time for the same work, in nanoseconds (the x87's 0 where there is none).
template <class Work>
void timePaths(double& x87, double& software, const Work& work, int batch,
    std::chrono::milliseconds budget = std::chrono::milliseconds(300))
{
    software = bench::bestNanoseconds([&] { work.template operator()<core::Extended>(); }, batch, budget);
    x87 = 0;
    if constexpr (core::kHasX87)
        x87 = bench::bestNanoseconds([&] { work.template operator()<long double>(); }, batch, budget);
}

} // namespace

int main()
{
    bool ok = true;

    const core::TextGrid matrix = realMatrix();
    {
        core::TextGrid grid = matrix;
        std::int32_t ordemAtual = 0;
        core::CellMatrix work;
        double multiplicador = 0;
        std::string det;
        double x87 = 0, software = 0;
        timePaths(
            x87, software,
            [&]<class N>() {
                core::computeDeterminant<N>(
                    "10", grid, false, kSeparator, { ordemAtual, work, multiplicador, det });
                bench::keep(det);
            },
            50);
        const double libc = bench::bestNanoseconds(
            [&] {
                libcDeterminant(grid, work, multiplicador, det);
                bench::keep(det);
            },
            50);
        ok &= bench::reportPaths(
            "determinant, order 10, real", x87 / 1000, software / 1000, libc / 1000, 100, "us");
    }

    {
        constexpr int passes = 9999;
        core::TextGrid grid(3, 3);
        std::string det;
        double detTeste = 0;
        std::int32_t qtdInv = 0;
        std::int32_t qtdNInv = 0;
        const core::RandomSettings settings { core::RandomType::Integer, 20 };
        double x87 = 0, software = 0;
        timePaths(
            x87, software,
            [&]<class N>() {
                std::uint32_t semente = 0;
                core::runExperimentPasses<N>(
                    passes, 3, grid, settings, semente, kSeparator, { det, detTeste, qtdInv, qtdNInv });
                bench::keep(qtdInv);
            },
            1, std::chrono::milliseconds(600));
        const double libc = bench::bestNanoseconds(
            [&] {
                std::uint32_t semente = 0;
                libcExperiment(passes, grid, semente, det, detTeste, qtdInv, qtdNInv);
                bench::keep(qtdInv);
            },
            1, std::chrono::milliseconds(600));
        ok &= bench::reportPaths(
            "experiment core, 9999 passes of order 3", x87 / 1e6, software / 1e6, libc / 1e6, 5, "ms");
        ok &= bench::reportRatio("experiment core, software over x87", x87, software, 2);
        // The program's own path (core::Number) against the C library's.
        const double ours = std::is_same_v<core::Number, core::Extended> ? software : x87;
        const bool twiceAsFast = 2 * ours <= libc;
        std::printf("%-44s %10.2fx   target >= 2x   %s\n", "experiment core, speed-up over libc", libc / ours,
            twiceAsFast ? "ok" : "MISSED");
        ok &= twiceAsFast;
    }

    return ok ? EXIT_SUCCESS : EXIT_FAILURE;
}
