#include "core/experiment.h"

namespace core {

namespace {

// C(col, row): the number reading of one cell, taken when its term needs it.
Number readCell(const TextGrid& grid, int col, int row, char separator)
{
    return readNumber(grid.cell(col, row), separator);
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

// The Sarrus table reads each cell twice, t1 to t3 reading all nine for the first time. The
// reading is a pure function of the text, so t4 to t6 reuse those values: the same numbers
// and the same first failing read, at half the cost.
Number closedDeterminant3(const TextGrid& grid, char separator)
{
    const Number c00 = readCell(grid, 0, 0, separator);
    const Number c11 = readCell(grid, 1, 1, separator);
    Number t1 = multiply(c00, c11);
    const Number c22 = readCell(grid, 2, 2, separator);
    t1 = multiply(t1, c22);

    const Number c01 = readCell(grid, 0, 1, separator);
    const Number c12 = readCell(grid, 1, 2, separator);
    Number t2 = multiply(c01, c12);
    const Number c20 = readCell(grid, 2, 0, separator);
    t2 = multiply(t2, c20);

    const Number c02 = readCell(grid, 0, 2, separator);
    const Number c10 = readCell(grid, 1, 0, separator);
    Number t3 = multiply(c02, c10);
    const Number c21 = readCell(grid, 2, 1, separator);
    t3 = multiply(t3, c21);

    const Number t4 = multiply(multiply(c20, c11), c02);
    const Number t5 = multiply(multiply(c21, c12), c00);
    const Number t6 = multiply(multiply(c22, c10), c01);
    return subtract(subtract(subtract(add(add(t1, t2), t3), t4), t5), t6);
}

FillOutcome runExperimentPasses(std::int32_t passes, int order, TextGrid& grid,
    const RandomSettings& settings, std::uint32_t& semente, char separator, ExperimentState state)
{
    TextGrid::Batch batch(grid);
    for (std::int32_t pass = 0; pass < passes; ++pass) {
        if (order >= 1 && order <= 3
            && fillRandom(grid, order, settings, semente, separator) == FillOutcome::NoType)
            return FillOutcome::NoType;
        switch (order) {
        case 1:
            state.detText = grid.cell(0, 0);
            break;
        case 2:
            assignNumberText(state.detText, closedDeterminant2(grid, separator), separator);
            break;
        case 3:
            assignNumberText(state.detText, closedDeterminant3(grid, separator), separator);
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
