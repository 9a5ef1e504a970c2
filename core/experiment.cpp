#include "core/experiment.h"

namespace core {

namespace {

// C(col, row): the number reading of one cell, taken when its term needs it.
template <NumberType N> N readCell(const TextGrid& grid, int col, int row, char separator)
{
    return readNumber<N>(grid.cell(col, row), separator);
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
    if (state.record) {
        *state.record = { order, settings, separator, semente, {} };
        state.record->counted.reserve(std::size_t(passes > 0 ? passes : 0));
    }
    for (std::int32_t pass = 0; pass < passes; ++pass) {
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
        if (state.detTeste == 0)
            ++state.qtdNInv;
        else
            ++state.qtdInv;
        if (state.record)
            state.record->counted.push_back(state.detTeste != 0);
    }
    return FillOutcome::Filled;
}

#define VELQUOR_EXPERIMENT_FOR(N)                                                                            \
    template N closedDeterminant2<N>(const TextGrid&, char);                                                 \
    template N closedDeterminant3<N>(const TextGrid&, char);                                                 \
    template FillOutcome runExperimentPasses<N>(                                                             \
        std::int32_t, int, TextGrid&, const RandomSettings&, std::uint32_t&, char, ExperimentState);
VELQUOR_FOR_EACH_NUMBER_TYPE(VELQUOR_EXPERIMENT_FOR)
#undef VELQUOR_EXPERIMENT_FOR

} // namespace core
