#pragma once

// The invertibility experiment: random matrices of order 1, 2 or 3, each determinant by its
// closed formula through the determinant field's text, counted as invertible or not.

#include "core/number/numtext.h"
#include "core/experiment/random.h"
#include "core/matrix/textgrid.h"

#include <cstdint>
#include <string>
#include <vector>

namespace core {

// Closed formulas, each cell read by the number reading at the moment its term needs it
// (order 2: C(0,0), C(1,1), C(1,0), C(0,1); order 3: Sarrus, whose eighteen reads take each
// cell twice: the second reuses the first's value, the same number and the same first failure).
template <NumberType N = Number> N closedDeterminant2(const TextGrid& grid, char separator);
template <NumberType N = Number> N closedDeterminant3(const TextGrid& grid, char separator);

// What replays the passes of one experiment: the generator's state before the first pass, the
// order and the fill's settings, and each pass's verdict as counted (1: invertible).
struct ExperimentRecord {
    int order = 0;
    RandomSettings settings;
    char separator = ',';
    std::uint32_t sementeBefore = 0;
    std::vector<std::uint8_t> counted;
};

struct ExperimentState {
    std::string& detText; // the determinant field
    double& detTeste; // the value read back from it, as a double
    std::int32_t& qtdInv; // determinants other than 0
    std::int32_t& qtdNInv; // determinants equal to 0
    ExperimentRecord* record = nullptr; // when given, started afresh and told of every pass
};

// Runs `passes` passes of order 1, 2 or 3 (the caller refuses other orders): fill, closed
// formula into detText, read back into detTeste, count. The counters are not reset here.
// NoType: the fill found no type at the first pass and nothing more was done.
// Errors propagate with the state as the failing pass left it.
// Only the last pass writes the grid and detText: the ones before it are counted from the values
// their texts would read back as, which leaves every field, cell and count as
// runExperimentPassesOnText leaves it.
template <NumberType N = Number>
FillOutcome runExperimentPasses(std::int32_t passes, int order, TextGrid& grid,
    const RandomSettings& settings, std::uint32_t& semente, char separator, ExperimentState state);

// The same with every pass through the texts: the fill's cells, the closed formula's readings and
// detText. What the tests and the benchmarks hold runExperimentPasses against.
template <NumberType N = Number>
FillOutcome runExperimentPassesOnText(std::int32_t passes, int order, TextGrid& grid,
    const RandomSettings& settings, std::uint32_t& semente, char separator, ExperimentState state);

} // namespace core
