#include "core/steps/analysis.h"

#include "core/determinant/exactmatrix.h"

#include <algorithm>
#include <optional>

namespace core {

namespace {

using ExactCells = std::vector<mpq_class>;

// −x for x, as number texts: the sign of a number text turned.
std::string negated(const std::string& text)
{
    if (text.empty() || text == "0")
        return text;
    return text.front() == '-' ? text.substr(1) : "-" + text;
}

const mpq_class& at(const ExactCells& m, int n, int r, int c)
{
    return m[std::size_t(r * n + c)];
}

// Each stage's 15-digit matrix read exactly, once for the causes and the exact side.
struct ComputedStages {
    std::vector<ExactMatrix> read;
};

// A 15-digit entry's exact value: from the matrix read whole, or alone when the whole was too
// large for exact work.
std::optional<mpq_class> entryValue(
    const ExactMatrix& read, const CellTexts& texts, std::size_t i, char separator)
{
    if (read.fits())
        return read.values[i];
    return readExactNumber(texts[i], separator);
}

// A pivot at the rounding's level: tiny against its column as read, or 0 in exact arithmetic
// where the 15-digit one is not.
PivotLevel pivotLevel(const EliminationTrace& t, std::size_t s, const mpq_class& pivot,
    const ExactCells& start, const ExactElimination& exact)
{
    const int n = t.order, i = t.stages[s].pivot;
    mpq_class largest = 0;
    for (int r = 0; r < n; ++r)
        largest = std::max(largest, mpq_class(abs(at(start, n, r, i))));
    PivotLevel level = PivotLevel::Clear;
    // 10^12 from text: GMP's classes take no long long, and long has 32 bits on Windows.
    if (pivot != 0 && abs(pivot) * mpq_class("1000000000000") <= largest)
        level = PivotLevel::Small;
    if (pivot != 0 && !(t.continued && int(s) >= t.continuedFrom)
        && s < exact.stages.size() + (exact.zeroPivot >= 0 ? 1 : 0)) {
        const ExactCells& exactBefore = s == 0 ? exact.start : exact.stages[s - 1].after;
        if (at(exactBefore, n, i, i) == 0)
            level = PivotLevel::ExactZero;
    }
    return level;
}

// One stage's row operations against exact arithmetic on the matrix before it.
void stageFacts(const EliminationTrace& t, std::size_t s, const ExactCells& before, const ExactCells& after,
    StepCauses& a)
{
    const EliminationStage& stage = t.stages[s];
    const int n = t.order, i = stage.pivot;
    const mpq_class& pivot = at(before, n, i, i);
    std::vector<OperationFacts> facts;
    for (const RowOperation& op : stage.operations) {
        OperationFacts f;
        const int j = op.row;
        const mpq_class stored(op.multiplier);
        if (pivot != 0) {
            const mpq_class quotient = -at(before, n, j, i) / pivot;
            f.rounded = stored != quotient;
            f.underflow = op.multiplier == 0 && at(before, n, j, i) != 0;
            if (f.underflow)
                f.quotient = exactText(quotient, 15, t.separator).text;
        }
        if (f.rounded && ++a.roundedMultipliers == 1) {
            a.firstMultiplierCol = i;
            a.firstMultiplier = negated(op.multiplierText);
            a.firstMultiplierRow = j;
        }
        a.underflow = a.underflow || f.underflow;
        const int end = op.whole ? n : t.col;
        for (int k = i; k < end; ++k) {
            const mpq_class expected = at(before, n, i, k) * stored + at(before, n, j, k);
            if (expected != at(after, n, j, k) && ++a.roundedEntries == 1) {
                a.firstEntryStage = int(s);
                a.firstEntryRow = j;
                a.firstEntryCol = k;
            }
        }
        facts.push_back(std::move(f));
    }
    a.operations.push_back(std::move(facts));
}

StepCauses causesOf(const EliminationTrace& t, const ExactCells& start, const ExactElimination& exact,
    const ComputedStages& computed)
{
    StepCauses a;
    const int n = t.order;
    ExactCells before = start;
    for (std::size_t s = 0; s < t.stages.size(); ++s) {
        const EliminationStage& stage = t.stages[s];
        if (stage.exchangedWith >= 0)
            for (int c = 0; c < n; ++c)
                std::swap(before[std::size_t(stage.pivot * n + c)],
                    before[std::size_t(stage.exchangedWith * n + c)]);
        const ExactMatrix& after = computed.read[s];
        if (!after.fits())
            return a;
        a.pivots.push_back(pivotLevel(t, s, at(before, n, stage.pivot, stage.pivot), start, exact));
        stageFacts(t, s, before, after.values, a);
        before = after.values;
    }
    mpq_class previous = 1;
    for (std::size_t d = 0; d < t.partials.size(); ++d) {
        const auto partial = readExactNumber(t.partials[d], t.separator);
        if (!partial)
            return a;
        if (*partial != previous * before[d * std::size_t(n) + d])
            ++a.roundedProducts;
        previous = *partial;
    }
    a.done = true;
    return a;
}

// The stages both eliminations have, entry by entry, and the first entry where they differ.
void compareSides(const EliminationTrace& t, const ComputedStages& computed, ExactSide& side)
{
    const int n = t.order;
    for (std::size_t s = 0; s < t.stages.size() && s < side.elimination.stages.size() && s < side.parted;
         ++s) {
        const CellTexts& texts = t.stages[s].after;
        const ExactCells& exact = side.elimination.stages[s].after;
        std::vector<bool> differs(exact.size(), false);
        for (std::size_t i = 0; i < exact.size(); ++i) {
            const auto value = entryValue(computed.read[s], texts, i, t.separator);
            differs[i] = !value || *value != exact[i];
            if (value && differs[i] && side.stage < 0) {
                side.stage = int(s);
                side.row = int(i) / n;
                side.col = int(i) % n;
                side.computed = texts[i];
                side.exact = exactShown(exact[i], t.separator);
            }
        }
        side.differs.push_back(std::move(differs));
    }
}

// Where a continued trace and its exact replay become two eliminations. Without a continuation
// neither exchanges rows, and the exact side stops at its own zero pivot.
std::size_t partedAt(const EliminationTrace& t, const ExactElimination& exact)
{
    if (t.continued)
        for (const ExactDivergence& d : exact.divergences) {
            const std::size_t k = std::size_t(d.stage);
            if (d.exactZero || k >= t.stages.size() || t.stages[k].exchangedWith < 0)
                return k;
        }
    return ExactSide::kNever;
}

} // namespace

std::string exactShown(const mpq_class& value, char separator)
{
    const auto digits = [](const mpz_class& v) { return mpz_sizeinbase(v.get_mpz_t(), 10); };
    if (digits(value.get_num()) <= 12 && digits(value.get_den()) <= 12)
        return value.get_den() == 1 ? value.get_num().get_str()
                                    : value.get_num().get_str() + "/" + value.get_den().get_str();
    const ExactText text = exactText(value, 20, separator);
    return text.whole ? text.text : text.text + "…";
}

StepsAnalysis analyseSteps(const EliminationTrace& t, const ExactDeterminant& exact)
{
    StepsAnalysis analysis;
    analysis.exact = exact;
    const int n = t.order;
    if (n <= 0)
        return analysis;
    // Only whether the matrix reads exactly matters here: a huge text settles that unscanned.
    ExactMatrix start;
    if (holdsTooLongText(t.start))
        start.outcome = ExactMatrix::Outcome::TooLarge;
    else
        start = readExactMatrix(t.start, n, t.separator);
    if (exact.outcome == ExactDeterminant::Outcome::Value)
        analysis.condition = conditionNumber(start, n, t.separator);
    if (!start.fits())
        return analysis;
    ComputedStages computed;
    computed.read.reserve(t.stages.size());
    // A stage changes only the rows below its pivot: the others' values come from the one before.
    for (std::size_t s = 0; s < t.stages.size(); ++s)
        computed.read.push_back(readExactMatrix(t.stages[s].after, n, t.separator,
            s == 0 ? t.start : t.stages[s - 1].after, s == 0 ? start : computed.read[s - 1]));
    std::optional<ExactElimination> replayed = replayExactly(t);
    if (!replayed)
        return analysis;
    // Without a continuation the replay is the elimination without exchanges, which the causes
    // also measure against.
    const ExactElimination plain
        = t.continued ? eliminateExactly(start.values, n, RowExchange::None) : *replayed;
    // A text the 80-bit reading refused leaves no causes to tell.
    if (t.failure != TraceFailure::Unreadable)
        analysis.causes = causesOf(t, start.values, plain, computed);
    ExactSide& side = analysis.side;
    side.elimination = std::move(*replayed);
    side.shown = true;
    side.parted = partedAt(t, side.elimination);
    compareSides(t, computed, side);
    return analysis;
}

} // namespace core
