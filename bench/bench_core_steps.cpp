// The steps window's work on a 10 × 10: the trace with its exact analysis (the same elimination
// in rationals, every multiplier and entry set beside it) and its rich text, and the exact value
// of 15-digit texts, with small exponents and with exponents near the ends of the 80-bit range.

#include "bench/harness.h"

#include "core/determinant/elimination.h"
#include "core/determinant/exactvalue.h"
#include "core/number/number.h"
#include "core/steps/condition.h"
#include "core/steps/narration.h"
#include "core/steps/richtext.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>

namespace {

const bench::Style kStyle { 58, 3, "ms" };

constexpr char kSeparator = ',';

// A 15-digit mantissa with the given decimal exponent.
std::string text15(std::mt19937_64& random, int exponent)
{
    // The sum runs from 100000000000000 to 999999999999999, so there are exactly 15 digits and the
    // first is never zero.
    std::string digits = std::to_string(100000000000000ull + random() % 900000000000000ull);
    // The separator goes after the first digit: 123456789012345 becomes "1,23456789012345", with a
    // minus sign on odd draws.
    std::string text = (random() % 2 ? "-" : "") + digits.substr(0, 1) + kSeparator + digits.substr(1);
    return text + "E" + std::to_string(exponent);
}

// Cells are listed row by row. Each row draws one exponent from base to base + rowSpread, both
// included, and each cell adds 0 to cellSpread to it. A cellSpread of 0 gives the whole row one
// exponent, since any draw modulo 1 is 0. The clamp keeps the sum within -4932 to 4931.
core::CellTexts cellsOf(std::mt19937_64& random, int base, int rowSpread, int cellSpread)
{
    core::CellTexts cells;
    for (int r = 0; r < 10; ++r) {
        const int row = base + int(random() % std::uint64_t(rowSpread + 1));
        for (int c = 0; c < 10; ++c)
            cells.push_back(
                text15(random, std::clamp(row + int(random() % std::uint64_t(cellSpread + 1)), -4932, 4931)));
    }
    return cells;
}

core::TextGrid gridOf(const core::CellTexts& cells)
{
    core::TextGrid grid(10, 10);
    // The list is row-major but setCell takes the column first: row 2, column 3 is entry 23 and
    // goes to (3, 2).
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c)
            grid.setCell(c, r, cells[std::size_t(r * 10 + c)]);
    return grid;
}

double milliseconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The slowest of `count` matrices, each timed at its best of three.
template <class Make> double slowest(int count, Make make, int& tooLarge)
{
    // The fixed seed gives the same matrices on every run, so figures from different runs compare
    // like with like.
    std::mt19937_64 random(7);
    double worst = 0;
    tooLarge = 0;
    for (int i = 0; i < count; ++i) {
        const core::CellTexts cells = make(random);
        double best = 1e300;
        core::ExactDeterminant exact;
        for (int t = 0; t < 3; ++t)
            best = std::min(
                best, milliseconds([&] { exact = core::exactDeterminant(cells, 10, kSeparator, "1"); }));
        // Counted after the three timings, so a matrix adds one at most. Its time still enters the
        // worst, whatever the outcome.
        tooLarge += exact.outcome == core::ExactDeterminant::Outcome::TooLarge;
        worst = std::max(worst, best);
    }
    return worst;
}

// The work on the software type, and on the x87 where there is one.
template <class Work> bool eachType(Work&& work)
{
    bool ok
        = work.template operator()<core::Extended>("trace, exact fractions, rich text, 10 x 10, software");
    if constexpr (core::kHasX87)
        ok &= work.template operator()<long double>("trace, exact fractions, rich text, 10 x 10, x87");
    return ok;
}

} // namespace

int main()
{
    bool ok = true;
    std::mt19937_64 random(1);
    const core::CellTexts small = cellsOf(random, -3, 6, 0);
    const core::TextGrid grid = gridOf(small);

    const auto traceAndText = [&]<class N>() {
        const core::EliminationTrace trace = core::traceDeterminant<N>("10", grid, kSeparator);
        const core::ExactDeterminant exact
            = core::exactDeterminant(trace.start, 10, kSeparator, trace.determinant);
        core::StepOptions withFractions;
        withFractions.exactFractions = true;
        const std::string text = core::stepsRichText(core::stepBlocks(trace, exact, withFractions),
            { "#308cc6", "#ffffff", "#c03030", "#ffffff", "#808080" }, 6);
        bench::keep(text);
    };
    const double exactNs = bench::bestNanoseconds(
        [&] { bench::keep(core::exactDeterminant(small, 10, kSeparator, "1")); }, 20);
    ok &= eachType([&]<class N>(const char* what) {
        const double ns
            = bench::bestNanoseconds([&] { traceAndText.template operator()<N>(); }, 20) - exactNs;
        return bench::report(kStyle, what, ns / 1e6, 3);
    });
    ok &= bench::report(kStyle, "exact value, 10 x 10 of 15-digit texts", exactNs / 1e6, 5);
    const double kappaNs = bench::bestNanoseconds(
        [&] { bench::keep(core::conditionNumber(small, 10, kSeparator).kappa); }, 20);
    ok &= bench::report(kStyle, "condition number (exact inverse), 10 x 10 of 15-digit texts", kappaNs / 1e6, 1);
    // Exponents spread within the rows: the exact side of the window works on them up to a size,
    // and leaves larger ones out rather than keep the window waiting.
    for (const int spread : { 60, 400, 2400 }) {
        std::mt19937_64 spreadRandom(11);
        const core::TextGrid far = gridOf(cellsOf(spreadRandom, -spread / 2, 0, spread));
        const double ms = milliseconds([&] {
            const core::EliminationTrace trace = core::traceDeterminant("10", far, kSeparator);
            const core::ExactDeterminant exact
                = core::exactDeterminant(trace.start, 10, kSeparator, trace.determinant);
            core::StepOptions withFractions;
            withFractions.exactFractions = true;
            bench::keep(core::stepsRichText(core::stepBlocks(trace, exact, withFractions),
                { "#308cc6", "#ffffff", "#c03030", "#ffffff", "#808080" }, 6));
        });
        char what[96];
        std::snprintf(what, sizeof what, "the window's work, exponents spread over %d in a row", spread);
        ok &= bench::report(kStyle, what, ms, 100);
    }

    int tooLarge = 0;
    char note[64];
    double worst = slowest(
        20, [](std::mt19937_64& r) { return cellsOf(r, 4900, 31, 0); }, tooLarge);
    std::snprintf(note, sizeof note, "   (%d of 20 too large)", tooLarge);
    ok &= bench::report(kStyle, "exact value, exponents near 4932, one per row (worst of 20)", worst, 50, { .note = note });
    worst = slowest(
        20, [](std::mt19937_64& r) { return cellsOf(r, -4932, 31, 0); }, tooLarge);
    std::snprintf(note, sizeof note, "   (%d of 20 too large)", tooLarge);
    ok &= bench::report(kStyle, "exact value, exponents near -4932, one per row (worst of 20)", worst, 50, { .note = note });
    // Spreads within the rows up to and past the largest that is still computed.
    for (const int spread : { 600, 1500, 2500, 3000, 9864 }) {
        worst = slowest(
            10, [spread](std::mt19937_64& r) { return cellsOf(r, -4932, 0, spread); }, tooLarge);
        std::snprintf(note, sizeof note, "   (%d of 10 too large)", tooLarge);
        char what[96];
        std::snprintf(
            what, sizeof what, "exact value, exponents spread over %d in a row (worst of 10)", spread);
        ok &= bench::report(kStyle, what, worst, 50, { .note = note });
    }
    return ok ? 0 : 1;
}
