#pragma once

// The draws of the randomized tests, from a generator seeded as tests/support/reference_seed.h
// says.

#include "tests/support/reference_seed.h"

#include <cstdint>
#include <random>
#include <string>

namespace reference {

// The draws the tests make.
class Random {
public:
    explicit Random(std::uint64_t salt)
        : engine_(generatorFor(salt))
    {
    }
    std::uint64_t bits() { return engine_(); }
    // 0 to bound − 1.
    std::uint64_t below(std::uint64_t bound) { return engine_() % bound; }
    // low to high, both included.
    std::int64_t between(std::int64_t low, std::int64_t high)
    {
        return low + std::int64_t(below(std::uint64_t(high - low + 1)));
    }
    bool chance(int percent) { return below(100) < std::uint64_t(percent); }
    char digit() { return char('0' + below(10)); }
    std::string digits(std::size_t count)
    {
        std::string text;
        for (std::size_t i = 0; i < count; ++i)
            text += digit();
        return text;
    }

private:
    std::mt19937_64 engine_;
};

} // namespace reference
