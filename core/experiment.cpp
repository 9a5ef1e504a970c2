#include "core/experiment.h"

namespace core {

namespace {

// C(col, row): the number reading of one cell, taken when its term needs it.
Number readCell(const TextGrid& grid, int col, int row, char separator)
{
    return readNumber(grid.cell(col, row), separator);
}

// (C(a) × C(b)) × C(c), read in that order.
Number sarrusTerm(
    const TextGrid& grid, int colA, int rowA, int colB, int rowB, int colC, int rowC, char separator)
{
    Number product = readCell(grid, colA, rowA, separator);
    product = multiply(product, readCell(grid, colB, rowB, separator));
    return multiply(product, readCell(grid, colC, rowC, separator));
}

} // namespace

Number closedDeterminant2(const TextGrid& grid, char separator)
{
    Number p = readCell(grid, 0, 0, separator);
    p = multiply(p, readCell(grid, 1, 1, separator));
    Number q = readCell(grid, 1, 0, separator);
    q = multiply(q, readCell(grid, 0, 1, separator));
    return subtract(p, q);
}

Number closedDeterminant3(const TextGrid& grid, char separator)
{
    const Number t1 = sarrusTerm(grid, 0, 0, 1, 1, 2, 2, separator);
    const Number t2 = sarrusTerm(grid, 0, 1, 1, 2, 2, 0, separator);
    const Number t3 = sarrusTerm(grid, 0, 2, 1, 0, 2, 1, separator);
    const Number t4 = sarrusTerm(grid, 2, 0, 1, 1, 0, 2, separator);
    const Number t5 = sarrusTerm(grid, 2, 1, 1, 2, 0, 0, separator);
    const Number t6 = sarrusTerm(grid, 2, 2, 1, 0, 0, 1, separator);
    return subtract(subtract(subtract(add(add(t1, t2), t3), t4), t5), t6);
}

FillOutcome runExperimentPasses(std::int32_t passes, int order, TextGrid& grid,
    const RandomSettings& settings, std::uint32_t& semente, char separator, ExperimentState state)
{
    TextGrid::Batch batch(grid);
    char text[kNumberTextCapacity];
    for (std::int32_t pass = 0; pass < passes; ++pass) {
        if (order >= 1 && order <= 3
            && fillRandom(grid, order, settings, semente, separator) == FillOutcome::NoType)
            return FillOutcome::NoType;
        switch (order) {
        case 1:
            state.detText = grid.cell(0, 0);
            break;
        case 2:
            state.detText.assign(text, numberText(closedDeterminant2(grid, separator), separator, text));
            break;
        case 3:
            state.detText.assign(text, numberText(closedDeterminant3(grid, separator), separator, text));
            break;
        default:
            break;
        }
        // The count looks at the value as a double field holds it, not at the 80-bit number.
        state.detTeste = storeDouble(readNumber(state.detText, separator));
        if (state.detTeste == 0)
            ++state.qtdNInv;
        else
            ++state.qtdInv;
    }
    return FillOutcome::Filled;
}

} // namespace core
