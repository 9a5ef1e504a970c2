#pragma once

// An exact reference for the four number conversions, for the tests and the fuzzers only.
//
// It repeats each conversion step by step on GMP integers and MPFR numbers of 64 bits, in the
// 80-bit format's exponent range with gradual underflow, so that every step is rounded exactly
// once, to nearest with ties to even, as the hardware rounds it. It shares no code, no table and
// no scaling with core/number/numtext.cpp: the factors of ten are exact GMP powers rounded by MPFR,
// the decimal exponent of a binade is counted on the digits of an exact power of two, and the
// digits are rounded and laid out as characters. It knows nothing of core::Number either:
// values travel as the fields of the 80-bit format (see tests/support/reference_number.h).
//
// Slow (microseconds per call) and plain on purpose.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace reference {

// An 80-bit extended number by its fields.
struct Extended {
    bool negative = false;
    std::uint16_t exponent = 0; // biased by 16383; 0 for zero and subnormals, 0x7FFF not finite
    std::uint64_t significand = 0; // bit 63 is the explicit integer bit, set for normal numbers

    bool operator==(const Extended&) const = default;
};

// "-0x1.8p+1 (4000:c000000000000000)": the value in hexadecimal and its fields.
std::string describe(const Extended& value);

// The number reading: the value, or nothing for a text that the program refuses.
std::optional<Extended> readNumber(std::string_view text, char separator);

// The number text of a finite value. Throws std::invalid_argument for infinity, NaN or a
// non-canonical encoding, and std::logic_error if the digit integer does not end with 18 digits.
std::string numberText(const Extended& value, char separator);

// The integer reading: the integer, or nothing for a text that the program refuses.
std::optional<std::int32_t> readInteger(std::string_view text);

// The decimal integer text.
std::string integerText(std::int32_t value);

} // namespace reference
