/*
 * Runs the elimination engine over rational entries and records each finished stage in an
 * ExactElimination. The public functions set up a RationalArithmetic and a PivotPlan; the engine
 * then changes the arithmetic's matrix in place while a StageRecorder, holding references to the
 * arithmetic and the result, notes multipliers, exchanges and matrix copies. The determinant is
 * formed after the run, from the arithmetic's product and the sign of the exchanges.
 */
#include "core/determinant/exactelimination.h"

#include <cstddef>
#include <utility>

namespace core {

namespace {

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
        // stageEnded moved the last stage out, so the reset gives empty multipliers and sets both
        // exchange fields back to -1.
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
    // An entry 3 below a pivot 2 gives the engine's q = −3/2, recorded as m = 3/2.
    void multiplier(int, int, const mpq_class& q) { stage_.multipliers.push_back(-q); }
    // The engine does not get here for a stage that throws or stops the elimination, so stages
    // holds finished ones only.
    void stageEnded(int)
    {
        if (keepMatrices_)
            stage_.after = arithmetic_.matrix();
        result_.stages.push_back(std::move(stage_));
    }
    void keepMatrices(bool keep) { keepMatrices_ = keep; }
    void diverged(const Divergence& d) { result_.divergences.push_back({ d.stage, {}, d.ownZero, d.exchangedWith }); }
    int stage() const { return stage_.pivot; }

private:
    ExactElimination& result_;
    const RationalArithmetic& arithmetic_;
    ExactEliminationStage stage_;
    bool keepMatrices_ = true;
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
        // stageBegun stored the stage's number before the division threw, so the recorder still
        // names the failing stage; the determinant keeps its initial 0.
        result.zeroPivot = recorder.stage();
    }
    return result;
}

} // namespace

int firstNonZeroBelow(const std::vector<mpq_class>& matrix, int order, int k)
{
    for (int r = k + 1; r < order; ++r)
        if (sgn(matrix[std::size_t(r * order + k)]) != 0)
            return r;
    return -1;
}

ExactEliminationStage eliminateStage(
    std::vector<mpq_class> before, int order, int pivot, int exchangeWith, int digits, DigitRounding rounding)
{
    RationalArithmetic arithmetic(std::move(before), order, digits, rounding);
    ExactElimination result;
    StageRecorder recorder(result, arithmetic);
    // The engine looks up the list at index k, so the places before pivot are only filler: pivot 2
    // with exchangeWith 4 gives -1, -1, 4.
    PivotPlan plan { Pivoting::Replay, std::vector<int>(std::size_t(pivot + 1), -1), {} };
    plan.replayed.back() = exchangeWith;
    recorder.keepMatrices(false); // the one stage takes the arithmetic's matrix itself
    eliminateOneStage(arithmetic, order, pivot, plan, recorder);
    ExactEliminationStage stage = std::move(result.stages.back());
    stage.after = arithmetic.takeMatrix();
    return stage;
}

ExactElimination eliminateExactly(std::vector<mpq_class> matrix, int order, RowExchange exchange)
{
    const int n = order < 0 ? 0 : order;
    RationalArithmetic arithmetic(std::move(matrix), n);
    PivotPlan plan;
    plan.rule = exchange == RowExchange::None ? Pivoting::None : Pivoting::ExchangeAtZero;
    plan.stopAtZeroColumn = true;
    // Without exchanges, a zero pivot throws at the first row below it, before that stage writes
    // anything, so the arithmetic still holds the last finished stage's matrix for the second run.
    // For the rows (0 1) and (1 0), the first run stops at stage 0; the second exchanges the rows
    // and gives −1.
    ExactElimination result = run(arithmetic, n, plan);
    // Row reductions keep the determinant, so the rest's (with exchanges) is the matrix's.
    if (exchange == RowExchange::None && result.zeroPivot >= 0
        && firstNonZeroBelow(arithmetic.matrix(), n, result.zeroPivot) >= 0)
        result.determinant
            = eliminateExactly(arithmetic.matrix(), n, RowExchange::FirstNonZeroBelow).determinant;
    return result;
}

ExactElimination eliminateInDigits(
    std::vector<mpq_class> matrix, int order, int digits, DigitRounding rounding, Pivoting rule)
{
    // stopAtZeroColumn stays false, so a stage left out for its column of zeros is still recorded,
    // with no multipliers.
    return eliminateWithPlan(std::move(matrix), order, digits, rounding, PivotPlan { rule, {}, {} });
}

ExactElimination eliminateWithPlan(
    std::vector<mpq_class> matrix, int order, int digits, DigitRounding rounding, const PivotPlan& plan)
{
    const int n = order < 0 ? 0 : order;
    RationalArithmetic arithmetic(std::move(matrix), n, digits, rounding);
    return run(arithmetic, n, plan);
}

} // namespace core
