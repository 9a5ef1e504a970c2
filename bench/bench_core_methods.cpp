// The steps window's work by the school's methods on a 10 × 10 of 15-digit texts: Laplace one
// level deep (ten minors of order 9 by exact elimination) with its rich text, and Chió down to
// order 3 with its rich text; and both on a matrix of small integers, as a lesson has them.

#include "bench/harness.h"

#include "core/determinant/elimination.h"
#include "core/matrix/textgrid.h"
#include "core/steps/methodsteps.h"
#include "core/steps/richtext.h"

#include <random>
#include <string>

namespace {

constexpr char kSeparator = ',';

// 15 significant digits, from −20 to 20, the way the random fill writes reals.
std::string real15(std::mt19937_64& random)
{
    const std::string digits = std::to_string(100000000000000ull + random() % 900000000000000ull);
    return (random() % 2 ? "-" : "") + digits.substr(0, 2) + kSeparator + digits.substr(2);
}

std::string small(std::mt19937_64& random)
{
    return std::to_string(int(random() % 19) - 9);
}

template <class Cell> core::TextGrid gridOf(std::mt19937_64& random, Cell cell)
{
    core::TextGrid grid(10, 10);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c)
            grid.setCell(c, r, cell(random));
    return grid;
}

constexpr bench::Style kStyle { 58, 3, "ms" };

// The window's work for one method: the blocks from the trace, and their rich text.
double windowWork(const core::EliminationTrace& trace, core::StepMethod method)
{
    return bench::bestNanoseconds(
               [&] {
                   const std::vector<core::StepBlock> blocks
                       = core::methodBlocks(trace, { method, std::nullopt });
                   bench::keep(core::stepsRichText(
                       blocks, { "#308cc6", "#ffffff", "#c03030", "#ffffff", "#808080" }, 6));
               },
               3)
        / 1e6;
}

} // namespace

int main()
{
    bool ok = true;
    std::mt19937_64 random(35);
    const core::TextGrid reals = gridOf(random, real15);
    const core::TextGrid integers = gridOf(random, small);
    const core::EliminationTrace realTrace = core::traceDeterminant("10", reals, kSeparator);
    const core::EliminationTrace integerTrace = core::traceDeterminant("10", integers, kSeparator);
    ok &= bench::report(kStyle, "Laplace, one level, rich text, 10 x 10 of 15-digit reals",
        windowWork(realTrace, core::StepMethod::Laplace), 50);
    ok &= bench::report(kStyle, "Laplace, one level, rich text, 10 x 10 of small integers",
        windowWork(integerTrace, core::StepMethod::Laplace), 50);
    ok &= bench::report(kStyle, "Chio down to order 3, rich text, 10 x 10 of 15-digit reals",
        windowWork(realTrace, core::StepMethod::Chio), 20);
    ok &= bench::report(kStyle, "Chio down to order 3, rich text, 10 x 10 of small integers",
        windowWork(integerTrace, core::StepMethod::Chio), 20);
    return ok ? 0 : 1;
}
