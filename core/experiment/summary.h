#pragma once

// What the last experiment drew and counted, replayed from its record: every matrix decided
// exactly on integers beside the verdict the experiment counted, the running counts after each
// pass, and the first few matrices that were counted wrongly, with the cells and the
// determinant text the experiment saw.

#include "core/experiment/experiment.h"
#include "core/experiment/int128.h" // exact determinants of order 3 with 32-bit entries

#include <cstdint>
#include <string>
#include <vector>

namespace core {

// An exact rational number: numerator and a positive denominator without common factors.
struct Rational {
    Int128 numerator = 0;
    Int128 denominator = 1;
};

struct MiscountedPass {
    std::int32_t pass = 0; // from 1
    std::vector<std::vector<std::string>> rows; // the cells by row, as the grid showed them
    std::string detText; // the determinant text the experiment counted
    Rational exactDeterminant;
};

struct ExperimentSummary {
    int order = 0;
    RandomType type = RandomType::Integer;
    std::int32_t bound = 0;
    std::int32_t passes = 0;
    std::int32_t countedInvertible = 0;
    std::int32_t trulyInvertible = 0;
    std::int32_t singularCountedInvertible = 0;
    std::int32_t invertibleCountedSingular = 0;
    std::vector<MiscountedPass> singularCountedInvertibleExamples; // at most kMiscountExamples
    std::vector<MiscountedPass> invertibleCountedSingularExamples;
    // The draws began at the generator's start state, so every run of the program draws them
    // alike; the first matrix drawn, shown as the examples are.
    bool fromStart = false;
    MiscountedPass firstPass;
    // After pass i (from 0): how many were counted invertible, and how many were so in fact.
    std::vector<std::int32_t> runningCounted;
    std::vector<std::int32_t> runningTrue;
};

inline constexpr std::size_t kMiscountExamples = 5;

// The draws are replayed from the record's generator state through the generator, the fill and
// the closed formula the experiment used, so the examples show the texts it computed.
ExperimentSummary summariseExperiment(const ExperimentRecord& record);

} // namespace core
