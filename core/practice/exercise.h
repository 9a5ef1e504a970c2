#pragma once

// The practice's own exercises: small integer matrices whose exact elimination can be done by
// hand. Drawn from a generator of their own, seeded by the caller, so that practising never
// moves the program's generator.

#include <cstdint>
#include <vector>

namespace core {

// The largest entry drawn (entries from −kExerciseEntry to kExerciseEntry) and the largest
// denominator of any multiplier or entry on the way.
inline constexpr int kExerciseEntry = 9;
inline constexpr int kExerciseDenominator = 12;

struct ExerciseRequest {
    int order = 3; // 2 to 4
    bool exchange = false; // the elimination needs exactly one row exchange
};

// The exercise's own generator (SplitMix64): any seed, the same exercise for the same seed.
class ExerciseGenerator {
public:
    explicit ExerciseGenerator(std::uint64_t seed)
        : state_(seed)
    {
    }
    std::uint64_t next();
    int between(int low, int high); // uniform over low … high

private:
    std::uint64_t state_;
};

// order × order integers by row. Without an exchange: every pivot of the exact elimination
// is not 0. With one: exactly one stage meets a zero pivot, and whichever row below with a
// non-zero entry the student exchanges it with, the rest goes on without another; every pivot
// after the exchange is not 0. Either way every multiplier and every entry of every stage has
// a denominator of at most kExerciseDenominator.
std::vector<int> drawExercise(const ExerciseRequest& request, ExerciseGenerator& random);

// Whether an integer matrix is such an exercise (the generator's own test, and the tests').
// exchanges: how many exchanges it needs, 0 or 1 (the second means: for every choice of row).
bool isExercise(const std::vector<int>& matrix, int order, int exchanges);

} // namespace core
