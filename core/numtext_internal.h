#pragma once

// Pieces of the number conversions that the tests and the fuzzer look at directly.

#include "core/numtext.h"

#include <string_view>

namespace core::detail {

// The number reading accumulating every digit in 80-bit arithmetic, as the rules state it.
// readNumber gives the same value by a faster route; the tests prove the two agree.
// Returns false for an invalid text.
template <NumberType N> bool readNumberGeneral(std::string_view text, char separator, N& value);

// The same through the fast route, without throwing.
template <NumberType N> bool tryReadNumber(std::string_view text, char separator, N& value);

// The first step of the number text: |v| ≈ 0.d1…d18 × 10^exponent, digits the 18-digit integer.
struct DigitInteger {
    std::uint64_t value;
    int exponent;
};
// magnitude is positive and normal.
template <NumberType N> DigitInteger eighteenDigits(N magnitude);

// Smallest positive normal 80-bit number: below it the number text is 0.
template <NumberType N> inline constexpr N kSmallestNormalOf = std::numeric_limits<N>::min();
inline constexpr Number kSmallestNormal = kSmallestNormalOf<Number>;

} // namespace core::detail
