#include "core/determinant/exactelimination.h"

#include "core/determinant/exactvalue.h"

#include <cstddef>
#include <utility>

namespace core {

namespace {

// The first row from k+1 down whose entry in column k is not zero, or -1.
int nonZeroBelow(const std::vector<mpq_class>& a, int n, int k)
{
    for (int r = k + 1; r < n; ++r)
        if (sgn(a[std::size_t(r * n + k)]) != 0)
            return r;
    return -1;
}

// The stages as the engine runs them, with the textbook's multipliers m_ik = −q.
class StageRecorder final : public QuietObserver {
public:
    StageRecorder(ExactElimination& result, const RationalArithmetic& arithmetic)
        : result_(result)
        , arithmetic_(arithmetic)
    {
    }

    void stageBegun(int k)
    {
        stage_ = {};
        stage_.pivot = k;
    }
    void rowsExchanged(int, int, int row)
    {
        stage_.exchangedWith = row;
        ++result_.exchanges;
    }
    void columnsExchanged(int, int, int col)
    {
        stage_.columnExchangedWith = col;
        ++result_.exchanges;
    }
    void multiplier(int, int, const mpq_class& q) { stage_.multipliers.push_back(-q); }
    void stageEnded(int)
    {
        stage_.after = arithmetic_.matrix();
        result_.stages.push_back(std::move(stage_));
    }
    void diverged(const Divergence& d) { result_.divergences.push_back({ d.stage, {}, d.ownZero, d.exchangedWith }); }
    int stage() const { return stage_.pivot; }

private:
    ExactElimination& result_;
    const RationalArithmetic& arithmetic_;
    ExactEliminationStage stage_;
};

// Runs the plan; a zero pivot under Pivoting::None stops it where it divides.
ExactElimination run(RationalArithmetic& arithmetic, int n, const PivotPlan& plan)
{
    ExactElimination result;
    result.order = n;
    result.start = arithmetic.matrix();
    StageRecorder recorder(result, arithmetic);
    try {
        const EliminationCount count = eliminate(arithmetic, n, plan, recorder);
        if (count.stoppedAt >= 0) {
            result.zeroPivot = count.stoppedAt;
            return result;
        }
        result.determinant = count.negative() ? mpq_class(-arithmetic.product()) : arithmetic.product();
    } catch (const ArithmeticError&) {
        result.zeroPivot = recorder.stage();
    }
    return result;
}

} // namespace

ExactEliminationStage eliminateStage(std::vector<mpq_class> before, int order, int pivot, int exchangeWith)
{
    RationalArithmetic arithmetic(std::move(before), order);
    ExactElimination result;
    StageRecorder recorder(result, arithmetic);
    PivotPlan plan { Pivoting::Replay, std::vector<int>(std::size_t(pivot + 1), -1), {} };
    plan.replayed.back() = exchangeWith;
    eliminateOneStage(arithmetic, order, pivot, plan, recorder);
    return std::move(result.stages.back());
}

ExactElimination eliminateExactly(std::vector<mpq_class> matrix, int order, RowExchange exchange)
{
    const int n = order < 0 ? 0 : order;
    RationalArithmetic arithmetic(std::move(matrix), n);
    PivotPlan plan;
    plan.rule = exchange == RowExchange::None ? Pivoting::None : Pivoting::ExchangeAtZero;
    plan.stopAtZeroColumn = true;
    ExactElimination result = run(arithmetic, n, plan);
    // Row reductions keep the determinant, so the rest's (with exchanges) is the matrix's.
    if (exchange == RowExchange::None && result.zeroPivot >= 0
        && nonZeroBelow(arithmetic.matrix(), n, result.zeroPivot) >= 0)
        result.determinant
            = eliminateExactly(arithmetic.matrix(), n, RowExchange::FirstNonZeroBelow).determinant;
    return result;
}

ExactElimination eliminateInDigits(
    std::vector<mpq_class> matrix, int order, int digits, DigitRounding rounding, Pivoting rule)
{
    const int n = order < 0 ? 0 : order;
    RationalArithmetic arithmetic(std::move(matrix), n, digits, rounding);
    return run(arithmetic, n, PivotPlan { rule, {}, {} });
}

namespace {

// The shown pivot's text at stage k, before its exchange.
std::string shownPivot(const EliminationTrace& shown, int k)
{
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
    const int reached = exact.zeroPivot >= 0 ? exact.zeroPivot + 1 : int(exact.stages.size());
    for (int k = 0; k < reached && std::size_t(k) < shown.stages.size(); ++k) {
        const std::vector<mpq_class>& before = k == 0 ? exact.start : exact.stages[std::size_t(k - 1)].after;
        const bool exactZero = sgn(before[std::size_t(k * n + k)]) == 0;
        if (exactZero != shownZero(shown, k))
            exact.divergences.push_back({ k, {}, exactZero, exactZero ? nonZeroBelow(before, n, k) : -1 });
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
        for (const EliminationStage& stage : shown.stages) {
            plan.replayed.push_back(stage.exchangedWith);
            plan.replayedZero.push_back(stage.zeroPivot);
        }
        RationalArithmetic arithmetic(std::move(start), n);
        exact = run(arithmetic, n, plan);
    }
    for (ExactDivergence& d : exact.divergences)
        d.shownPivot = shownPivot(shown, d.stage);
    return exact;
}

} // namespace core
