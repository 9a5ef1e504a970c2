#pragma once

// The seed of the randomized tests: VELQUOR_SEED when it is set, otherwise a fresh one for
// every run, so that runs keep covering new cases. Every failure message names it; the same
// seed repeats the same cases exactly.

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>

#ifndef VELQUOR_RANDOM_CASES_PERCENT
#define VELQUOR_RANDOM_CASES_PERCENT 100
#endif

namespace reference {

// The number of cases a randomized test runs out of its full count: all of them, but for the
// builds where tests/CMakeLists.txt sets a smaller share.
constexpr int casesOf(int full)
{
    return int(static_cast<long long>(full) * VELQUOR_RANDOM_CASES_PERCENT / 100);
}

inline std::uint64_t testSeed()
{
    static const std::uint64_t seed = [] {
        if (const char* text = std::getenv("VELQUOR_SEED"); text != nullptr && *text != '\0')
            return std::uint64_t(std::strtoull(text, nullptr, 0));
        std::random_device device;
        return (std::uint64_t(device()) << 32) ^ device();
    }();
    return seed;
}

// "seed 123 (VELQUOR_SEED=123 repeats this run)"
inline std::string seedNote()
{
    const std::string seed = std::to_string(testSeed());
    return "seed " + seed + " (VELQUOR_SEED=" + seed + " repeats this run)";
}

// One generator per test function: the salt keeps their cases apart, and a test function run
// alone with the same seed meets the same cases.
inline std::mt19937_64 generatorFor(std::uint64_t salt)
{
    std::seed_seq sequence { std::uint32_t(testSeed()), std::uint32_t(testSeed() >> 32), std::uint32_t(salt),
        std::uint32_t(salt >> 32) };
    return std::mt19937_64(sequence);
}

} // namespace reference
