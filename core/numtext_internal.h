#pragma once

// Pieces of the number conversions that the tests and the fuzzer look at directly.

#include "core/numtext.h"

#include <string_view>

namespace core::detail {

// The number reading in its plain form: every digit accumulated as y × 10 + digit in 80-bit
// arithmetic, each of the two steps rounded.
// readNumber gives the same value by a faster route; the tests prove the two agree.
// Returns false for an invalid text.
bool readNumberGeneral(std::string_view text, char separator, Number& value);

// The same through the fast route, without throwing.
bool tryReadNumber(std::string_view text, char separator, Number& value);

// Step 2 of the number text (see writeGeneral in core/numtext.cpp): |v| ≈ 0.d1…d18 × 10^exponent,
// value the 18-digit integer d1…d18.
struct DigitInteger {
    std::uint64_t value;
    int exponent;
};
// magnitude is positive and normal.
DigitInteger eighteenDigits(Number magnitude);

// Smallest positive normal 80-bit number: below it the number text is 0.
inline constexpr Number kSmallestNormal = std::numeric_limits<Number>::min();

} // namespace core::detail
