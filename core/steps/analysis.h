#pragma once

// What the steps say beyond the trace, worked out once per trace before a word is written: the
// exact value of the determinant and its correct digits, the condition number κ∞, the causes of
// a difference (rounded multipliers, entries and products, an underflowed multiplier, pivots at
// the rounding's level), and the same elimination in exact rationals beside the stages with the
// first entry where the two differ. The narration (core/steps/narration.h) only reads it.

#include "core/determinant/elimination.h"
#include "core/determinant/exactelimination.h"
#include "core/determinant/exactreplay.h"
#include "core/determinant/exactvalue.h"
#include "core/steps/condition.h"

#include <gmpxx.h>

#include <string>
#include <vector>

namespace core {

// A row operation's facts that only exact arithmetic shows.
struct OperationFacts {
    bool rounded = false; // the multiplier as stored in a double is not the exact quotient
    bool underflow = false; // it became 0 while the entry below the pivot was not
    std::string quotient; // the exact −a_ji/a_ii to 15 digits, when it underflowed
};

enum class PivotLevel {
    Clear,
    Small, // at most 10^-12 times the largest entry of its column as read
    ExactZero, // 0 in exact arithmetic, and not in the 15-digit one
};

// Why the 15-digit result differs from the exact value: each cause, with its first instance.
struct StepCauses {
    bool done = false; // every text read exactly: the causes below are complete
    std::vector<std::vector<OperationFacts>> operations; // by stage, by row operation
    std::vector<PivotLevel> pivots; // by stage
    int roundedMultipliers = 0, firstMultiplierRow = -1, firstMultiplierCol = -1;
    std::string firstMultiplier; // m as the window shows it
    int roundedEntries = 0, firstEntryStage = -1, firstEntryRow = -1, firstEntryCol = -1;
    int roundedProducts = 0;
    bool underflow = false;
};

// The exact elimination beside the stages, when every text reads exactly and is small enough: the
// trace's own row exchanges replayed, and where one side's pivot is 0 and the other's is not, the
// exact side's own way from there (its divergences).
struct ExactSide {
    bool shown = false;
    ExactElimination elimination;
    // The first stage from which the two are two eliminations (the exact side exchanged rows of its
    // own, stopped, or reduced a column the 15-digit side left): their numbers are not set side by
    // side from there on; kNever when they never part.
    static constexpr std::size_t kNever = std::size_t(-1);
    std::size_t parted = kNever;
    std::vector<std::vector<bool>>
        differs; // by stage before `parted`: the entries where the 15-digit one differs
    // The first entry where the 15-digit matrix and the exact one differ: stage, row, column.
    int stage = -1, row = -1, col = -1;
    std::string computed, exact;
    const ExactEliminationStage* at(std::size_t stage) const
    {
        return shown && stage < elimination.stages.size() ? &elimination.stages[stage] : nullptr;
    }
};

struct StepsAnalysis {
    ExactDeterminant exact;
    Condition condition;
    StepCauses causes;
    ExactSide side;
};

StepsAnalysis analyseSteps(const EliminationTrace& trace, const ExactDeterminant& exact);

// An exact value as the steps write it: an integer or a reduced fraction while both parts are
// short, else 20 significant digits and "…".
std::string exactShown(const mpq_class& value, char separator);

} // namespace core
