/*
 * Repeats a shown elimination in exact arithmetic and lists the stages where one side's pivot is 0
 * and the other's is not. A trace that was not continued is compared stage by stage after an exact
 * run without exchanges; a continued one becomes a Replay plan, and the engine reports the
 * divergences itself. Either way the shown pivots' texts are filled in last.
 */
#include "core/determinant/exactreplay.h"

#include "core/determinant/exactvalue.h"

#include <cstddef>
#include <utility>

namespace core {

namespace {

// The shown pivot's text at stage k, before its exchange.
std::string shownPivot(const EliminationTrace& shown, int k)
{
    // k may equal the number of stages: the matrix after the last one still supplies the text.
    if (std::size_t(k) > shown.stages.size())
        return {};
    const CellTexts& before = k == 0 ? shown.start : shown.stages[std::size_t(k - 1)].after;
    const int exchanged = std::size_t(k) < shown.stages.size() ? shown.stages[std::size_t(k)].exchangedWith : -1;
    return before.empty() ? std::string() : shown.cell(before, exchanged < 0 ? k : exchanged, k);
}

bool shownZero(const EliminationTrace& shown, int k)
{
    return std::size_t(k) < shown.stages.size() && shown.stages[std::size_t(k)].zeroPivot;
}

// The command's trace: neither side exchanges rows, so the stages line up as they are, and
// the exact side stops at its own zero pivot as the command stops at its.
ExactElimination replayWithoutExchanges(std::vector<mpq_class> start, const EliminationTrace& shown)
{
    const int n = shown.order;
    ExactElimination exact = eliminateExactly(start, n, RowExchange::None);
    // The stage that stopped the exact side is compared too, though it was never recorded: stopped
    // at stage 1, stages holds one entry and reached is 2.
    const int reached = exact.zeroPivot >= 0 ? exact.zeroPivot + 1 : int(exact.stages.size());
    for (int k = 0; k < reached && std::size_t(k) < shown.stages.size(); ++k) {
        const std::vector<mpq_class>& before = k == 0 ? exact.start : exact.stages[std::size_t(k - 1)].after;
        // The diagonal entry of a matrix stored by row: for n = 3 and k = 1, index 4.
        const bool exactZero = sgn(before[std::size_t(k * n + k)]) == 0;
        if (exactZero != shownZero(shown, k))
            exact.divergences.push_back({ k, {}, exactZero, exactZero ? firstNonZeroBelow(before, n, k) : -1 });
    }
    return exact;
}

} // namespace

std::optional<ExactElimination> replayExactly(const EliminationTrace& shown)
{
    const int n = shown.order;
    std::vector<mpq_class> start;
    start.reserve(shown.start.size());
    for (const std::string& text : shown.start) {
        std::optional<mpq_class> value = readExactNumber(text, shown.separator);
        // One unreadable text gives up the whole replay, since no exact start can be formed.
        if (!value)
            return std::nullopt;
        start.push_back(std::move(*value));
    }
    ExactElimination exact;
    if (!shown.continued) {
        exact = replayWithoutExchanges(std::move(start), shown);
    } else {
        PivotPlan plan { Pivoting::Replay, {}, {} };
        plan.stopAtZeroColumn = true;
        // Both lists grow together, so index k means the same stage in each, as the engine's
        // replay expects.
        for (const EliminationStage& stage : shown.stages) {
            plan.replayed.push_back(stage.exchangedWith);
            plan.replayedZero.push_back(stage.zeroPivot);
        }
        exact = eliminateWithPlan(std::move(start), n, 0, DigitRounding::HalfAwayFromZero, plan);
    }
    for (ExactDivergence& d : exact.divergences)
        d.shownPivot = shownPivot(shown, d.stage);
    return exact;
}

} // namespace core
