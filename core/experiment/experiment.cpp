#include "core/experiment/experiment.h"

#include <vector>

namespace core {

namespace {

// C(col, row): the number reading of one cell, taken when its term needs it.
template <NumberType N> N readCell(const TextGrid& grid, int col, int row, char separator)
{
    return readNumber<N>(grid.cell(col, row), separator);
}

// The record, when there is one, starts afresh with the experiment.
void startRecord(ExperimentState& state, int order, const RandomSettings& settings, char separator,
    std::uint32_t semente, std::int32_t passes)
{
    if (!state.record)
        return;
    *state.record = { order, settings, separator, semente, {} };
    state.record->counted.reserve(std::size_t(passes > 0 ? passes : 0));
}

// Where every pass's verdict is counted, whichever way the pass was computed.
void count(ExperimentState& state, bool invertible)
{
    if (invertible)
        ++state.qtdInv;
    else
        ++state.qtdNInv;
    if (state.record)
        state.record->counted.push_back(invertible);
}

// One pass as the user sees it: the fill writes the grid's texts, the closed formula reads them,
// the determinant goes into detText and is read back from there.
template <NumberType N>
FillOutcome textPass(int order, TextGrid& grid, const RandomSettings& settings, std::uint32_t& semente,
    char separator, ExperimentState& state)
{
    if (order >= 1 && order <= 3
        && fillRandom<N>(grid, order, settings, semente, separator) == FillOutcome::NoType)
        return FillOutcome::NoType;
    switch (order) {
    case 1:
        state.detText = grid.cell(0, 0);
        break;
    case 2:
        assignNumberText(state.detText, closedDeterminant2<N>(grid, separator), separator);
        break;
    case 3:
        assignNumberText(state.detText, closedDeterminant3<N>(grid, separator), separator);
        break;
    default:
        break;
    }
    // The count looks at the value as a double field holds it, not at the 80-bit number.
    state.detTeste = storeDouble(readNumber<N>(state.detText, separator));
    count(state, state.detTeste != 0);
    return FillOutcome::Filled;
}

// The passes before the last one leave nothing anyone sees but their count: the next pass
// overwrites their cells and their determinant text. So they go without texts, on the values
// the texts would have read back as:
//  - an integer fill writes k's digits, which read back as exactly k;
//  - a real fill writes the number text of k ÷ n, whose reading depends on k alone: it is taken
//    once per k, through those same two conversions.
// The closed formula then runs on those values with the text route's operations in its order,
// so its result is that route's determinant bit for bit. Whether that result is 0 decides the
// count: every nonzero cell value is above 0.3 in magnitude, so every product and sum is a
// multiple of 2^-69, and a nonzero determinant stays nonzero through its text, the reading and
// the double field; and no product or sum of cells below 2^32 comes near an overflow.
//
// With integer cells below 2^20 every product and sum is an integer below 2^62: exact in 64
// bits, and so exact in the 80-bit format too. Those are reckoned in int64_t.
constexpr std::int32_t kExactIntegerBound = 1 << 20;

template <int Order, class V, class CellOf>
bool silentVerdict(std::uint32_t& semente, std::int32_t bound, const CellOf& cellOf)
{
    // Drawn as the fill draws: column by column, each from the top down.
    if constexpr (Order == 1) {
        return cellOf(Sortear(semente, bound)) != V(0);
    } else if constexpr (Order == 2) {
        const V c00 = cellOf(Sortear(semente, bound));
        const V c01 = cellOf(Sortear(semente, bound));
        const V c10 = cellOf(Sortear(semente, bound));
        const V c11 = cellOf(Sortear(semente, bound));
        return c00 * c11 - c10 * c01 != V(0);
    } else {
        const V c00 = cellOf(Sortear(semente, bound));
        const V c01 = cellOf(Sortear(semente, bound));
        const V c02 = cellOf(Sortear(semente, bound));
        const V c10 = cellOf(Sortear(semente, bound));
        const V c11 = cellOf(Sortear(semente, bound));
        const V c12 = cellOf(Sortear(semente, bound));
        const V c20 = cellOf(Sortear(semente, bound));
        const V c21 = cellOf(Sortear(semente, bound));
        const V c22 = cellOf(Sortear(semente, bound));
        const V t1 = (c00 * c11) * c22;
        const V t2 = (c01 * c12) * c20;
        const V t3 = (c02 * c10) * c21;
        const V t4 = (c20 * c11) * c02;
        const V t5 = (c21 * c12) * c00;
        const V t6 = (c22 * c10) * c01;
        return ((((t1 + t2) + t3) - t4) - t5) - t6 != V(0);
    }
}

template <int Order, class V, class CellOf>
void silentPassesOfOrder(std::int32_t passes, std::uint32_t& semente, std::int32_t bound,
    const CellOf& cellOf, ExperimentState& state)
{
    // Held in locals: the state's references might alias, which would keep every one in memory.
    std::uint32_t seed = semente;
    std::int32_t invertible = 0;
    // The verdicts go straight into the record's storage, grown once for all these passes.
    std::uint8_t* verdicts = nullptr;
    if (state.record) {
        std::vector<std::uint8_t>& counted = state.record->counted;
        counted.resize(counted.size() + std::size_t(passes));
        verdicts = counted.data() + (counted.size() - std::size_t(passes));
    }
    for (std::int32_t pass = 0; pass < passes; ++pass) {
        const bool verdict = silentVerdict<Order, V>(seed, bound, cellOf);
        invertible += verdict;
        if (verdicts)
            verdicts[pass] = verdict;
    }
    semente = seed;
    state.qtdInv += invertible;
    state.qtdNInv += passes - invertible;
}

template <class V, class CellOf>
void silentPassesOf(std::int32_t passes, int order, std::uint32_t& semente, std::int32_t bound,
    const CellOf& cellOf, ExperimentState& state)
{
    if (order == 1)
        silentPassesOfOrder<1, V>(passes, semente, bound, cellOf, state);
    else if (order == 2)
        silentPassesOfOrder<2, V>(passes, semente, bound, cellOf, state);
    else
        silentPassesOfOrder<3, V>(passes, semente, bound, cellOf, state);
}

// What a real fill's cell reads back as, by k: the number text of k ÷ n, read. Remembered for
// the usual bounds; drawn values beyond them (a negative bound) are converted every time.
template <NumberType N> class RealCells {
public:
    RealCells(int order, std::int32_t bound, char separator)
        : order_(order)
        , separator_(separator)
    {
        if (bound > 0 && bound <= kRemembered) {
            values_.resize(std::size_t(bound));
            known_.resize(std::size_t(bound));
        }
    }

    N operator()(std::int32_t k) const
    {
        const auto index = std::size_t(std::uint32_t(k));
        if (index >= values_.size())
            return convert(k);
        if (!known_[index]) {
            values_[index] = convert(k);
            known_[index] = 1;
        }
        return values_[index];
    }

private:
    static constexpr std::int32_t kRemembered = 1 << 16;

    N convert(std::int32_t k) const
    {
        char text[kNumberTextCapacity];
        const std::size_t length = numberText(N(k) / N(order_), separator_, text);
        return readNumber<N>(std::string_view(text, length), separator_);
    }

    int order_;
    char separator_;
    mutable std::vector<N> values_;
    mutable std::vector<unsigned char> known_;
};

template <NumberType N>
void silentPasses(std::int32_t passes, int order, const RandomSettings& settings, std::uint32_t& semente,
    char separator, ExperimentState& state)
{
    const std::int32_t bound = settings.maxRand;
    if (settings.type == RandomType::Integer) {
        if (bound >= 0 && bound <= kExactIntegerBound)
            silentPassesOf<std::int64_t>(
                passes, order, semente, bound, [](std::int32_t k) { return std::int64_t(k); }, state);
        else
            silentPassesOf<N>(
                passes, order, semente, bound, [](std::int32_t k) { return N(k); }, state);
        return;
    }
    const RealCells<N> cells(order, bound, separator);
    silentPassesOf<N>(passes, order, semente, bound, cells, state);
}

} // namespace

template <NumberType N> N closedDeterminant2(const TextGrid& grid, char separator)
{
    N p = readCell<N>(grid, 0, 0, separator);
    p = multiply(p, readCell<N>(grid, 1, 1, separator));
    N q = readCell<N>(grid, 1, 0, separator);
    q = multiply(q, readCell<N>(grid, 0, 1, separator));
    return subtract(p, q);
}

// The Sarrus table reads each cell twice, t1 to t3 reading all nine for the first time. The
// reading is a pure function of the text, so t4 to t6 reuse those values: the same numbers
// and the same first failing read, at half the cost.
template <NumberType N> N closedDeterminant3(const TextGrid& grid, char separator)
{
    const N c00 = readCell<N>(grid, 0, 0, separator);
    const N c11 = readCell<N>(grid, 1, 1, separator);
    N t1 = multiply(c00, c11);
    const N c22 = readCell<N>(grid, 2, 2, separator);
    t1 = multiply(t1, c22);

    const N c01 = readCell<N>(grid, 0, 1, separator);
    const N c12 = readCell<N>(grid, 1, 2, separator);
    N t2 = multiply(c01, c12);
    const N c20 = readCell<N>(grid, 2, 0, separator);
    t2 = multiply(t2, c20);

    const N c02 = readCell<N>(grid, 0, 2, separator);
    const N c10 = readCell<N>(grid, 1, 0, separator);
    N t3 = multiply(c02, c10);
    const N c21 = readCell<N>(grid, 2, 1, separator);
    t3 = multiply(t3, c21);

    const N t4 = multiply(multiply(c20, c11), c02);
    const N t5 = multiply(multiply(c21, c12), c00);
    const N t6 = multiply(multiply(c22, c10), c01);
    return subtract(subtract(subtract(add(add(t1, t2), t3), t4), t5), t6);
}

template <NumberType N>
FillOutcome runExperimentPasses(std::int32_t passes, int order, TextGrid& grid,
    const RandomSettings& settings, std::uint32_t& semente, char separator, ExperimentState state)
{
    TextGrid::Batch batch(grid);
    startRecord(state, order, settings, separator, semente, passes);
    std::int32_t pass = 0;
    const bool filled = settings.type == RandomType::Integer || settings.type == RandomType::Real;
    if (passes > 1 && order >= 1 && order <= 3 && filled) {
        silentPasses<N>(passes - 1, order, settings, semente, separator, state);
        pass = passes - 1;
    }
    for (; pass < passes; ++pass)
        if (textPass<N>(order, grid, settings, semente, separator, state) == FillOutcome::NoType)
            return FillOutcome::NoType;
    return FillOutcome::Filled;
}

template <NumberType N>
FillOutcome runExperimentPassesOnText(std::int32_t passes, int order, TextGrid& grid,
    const RandomSettings& settings, std::uint32_t& semente, char separator, ExperimentState state)
{
    TextGrid::Batch batch(grid);
    startRecord(state, order, settings, separator, semente, passes);
    for (std::int32_t pass = 0; pass < passes; ++pass)
        if (textPass<N>(order, grid, settings, semente, separator, state) == FillOutcome::NoType)
            return FillOutcome::NoType;
    return FillOutcome::Filled;
}

#define VELQUOR_EXPERIMENT_FOR(N)                                                                            \
    template N closedDeterminant2<N>(const TextGrid&, char);                                                 \
    template N closedDeterminant3<N>(const TextGrid&, char);                                                 \
    template FillOutcome runExperimentPasses<N>(                                                             \
        std::int32_t, int, TextGrid&, const RandomSettings&, std::uint32_t&, char, ExperimentState);         \
    template FillOutcome runExperimentPassesOnText<N>(                                                       \
        std::int32_t, int, TextGrid&, const RandomSettings&, std::uint32_t&, char, ExperimentState);
VELQUOR_FOR_EACH_NUMBER_TYPE(VELQUOR_EXPERIMENT_FOR)
#undef VELQUOR_EXPERIMENT_FOR

} // namespace core
