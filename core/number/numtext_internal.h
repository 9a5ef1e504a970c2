#pragma once

// Pieces of the number conversions that the tests and the fuzzer look at directly.

#include "core/number/numtext.h"

#include <string_view>

namespace core::detail {

// The number reading in its plain form: every digit accumulated as y × 10 + digit in 80-bit
// arithmetic, each of the two steps rounded.
// readNumber gives the same value by a faster route; the tests prove the two agree.
// Returns false for an invalid text.
template <NumberType N> bool readNumberGeneral(std::string_view text, char separator, N& value);

// The same through the fast route, without throwing.
template <NumberType N> bool tryReadNumber(std::string_view text, char separator, N& value);

// Step 2 of the number text (see writeGeneral in core/number/numtext.cpp): |v| ≈ 0.d1…d18 × 10^exponent,
// value the 18-digit integer d1…d18.
struct DigitInteger {
    std::uint64_t value;
    int exponent;
};
// magnitude is positive and normal.
template <NumberType N> DigitInteger eighteenDigits(N magnitude);

// scaleByPowerOfTen(Extended(digits), e), bit for bit, on the integers (core/number/numtext.cpp),
// where scalesOnIntegers(digits, e): digits not 0 and 0 < |e| < 512.
bool scalesOnIntegers(std::uint64_t digits, int e);
Extended scaledDigits(std::uint64_t digits, int e);

// Smallest positive normal 80-bit number: below it the number text is 0.
template <NumberType N> inline constexpr N kSmallestNormalOf = std::numeric_limits<N>::min();

} // namespace core::detail
