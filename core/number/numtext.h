#pragma once

// Numbers as text. Every number of the program lives as text; these four conversions and
// the arithmetic between them decide every digit the program shows.
//
// Numbers are the x87 80-bit extended format (64-bit significand), rounded to nearest.
// None of this uses printf, strtold or a locale: strtold rounds a text once, where this reading
// rounds at every digit and every scaling step; printf rounds once to 15 digits, where the number
// text first rounds to 18; and both take the C locale's separator instead of the program's.
// Each function exists for both forms of the format (core/number/number.h), Number by default.

#include "core/number/number.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace core {

// Longest number text: "-1,23456789012346E-4932".
inline constexpr std::size_t kNumberTextCapacity = 32;

// Text to number. Throws ConversionError::notAFloat naming the text unchanged.
template <NumberType N = Number> N readNumber(std::string_view text, char separator);

// Number to its number text: 15 significant digits, fixed or exponent form. Never fails.
template <NumberType N> std::string numberText(N value, char separator);
// The same into a buffer of kNumberTextCapacity characters, all of which it may use as scratch;
// returns the length of the text.
template <NumberType N> std::size_t numberText(N value, char separator, char* out);
namespace detail {
// A number text from its buffer into a string. A plain copy where the string already has the
// room, as a working cell written over and over does (assign's general case allows for its
// argument aliasing the string), in two moves of a fixed size that overlap as the length asks:
// no call for a copy of a length known only at run time.
inline void copyNumberText(std::string& destination, const char* text, std::size_t length)
{
    static_assert(kNumberTextCapacity <= 32);
    if (length > destination.capacity()) {
        destination.assign(text, length);
        return;
    }
    destination.resize(length);
    char* to = destination.data();
    const auto copyTwo = [&]<std::size_t kSize>() {
        std::memcpy(to, text, kSize);
        std::memcpy(to + length - kSize, text + length - kSize, kSize);
    };
    if (length >= 16)
        copyTwo.template operator()<16>();
    else if (length >= 8)
        copyTwo.template operator()<8>();
    else if (length >= 4)
        copyTwo.template operator()<4>();
    else if (length > 0) {
        to[0] = text[0];
        to[length / 2] = text[length / 2];
        to[length - 1] = text[length - 1];
    }
}
} // namespace detail

// The same into an existing string, reusing its storage.

template <NumberType N> inline void assignNumberText(std::string& destination, N value, char separator)
{
    char buffer[kNumberTextCapacity];
    // The x87's number goes to the writer as its bits, which pass in registers, not in memory.
    const std::size_t length = numberText(Extended(value), separator, buffer);
    detail::copyNumberText(destination, buffer, length);
}
// The number text into a buffer as above, its length into length, and what the text reads back
// as: readNumber's value of it, found from the digits and the scale the writer already holds (one
// scaling, no scan of the text). Where readNumber refuses the text (an infinity's or a NaN's, or
// one that reads beyond the range), a value that is not finite, which no reading gives.
template <NumberType N> N numberTextReadBack(N value, char separator, char* out, std::size_t& length);
// assignNumberText, and what the text reads back as.
template <NumberType N> inline N assignNumberTextReadBack(std::string& destination, N value, char separator)
{
    char buffer[kNumberTextCapacity];
    std::size_t length;
    const N readBack = numberTextReadBack(value, separator, buffer, length);
    detail::copyNumberText(destination, buffer, length);
    return readBack;
}
namespace detail {
[[noreturn]] void throwNotAFloat(std::string_view text);
}
// readNumber of the text a read-back came with: the read-back, or readNumber's error naming the text.
template <NumberType N> inline N readBackValue(N readBack, std::string_view text)
{
    if (!isFinite(readBack)) [[unlikely]]
        detail::throwNotAFloat(text);
    return readBack;
}

// The general algorithm alone, without the fast paths (tests prove both agree).
template <NumberType N> std::string numberTextGeneral(N value, char separator);

// Text to 32-bit integer (decimal, or hexadecimal after $, x, X, 0x, 0X).
// Throws ConversionError::notAnInteger naming the text unchanged.
std::int32_t readInteger(std::string_view text);

// Integer to decimal text.
std::string integerText(std::int32_t value);

// How far the scaling reaches: every |e| below it is a product of one factor of each table in
// core/number/numtext_powers.h (32 × 16 × 10). A reading whose scale is at or below −kPowerOfTenReach
// gives 0.
inline constexpr int kPowerOfTenReach = 5120;

// y × 10^e for |e| < kPowerOfTenReach, with a = |e|: multiplied (divided, for e < 0) by
// kSmallPowers[a mod 32], then kMediumPowers[(a div 32) mod 16] and kLargePowers[a div 512]
// unless they are 1, each step rounded to 64 bits. Each factor is the 80-bit number nearest its
// power of ten; both number conversions scale through this one routine.
template <NumberType N> N scaleByPowerOfTen(N y, int e);

// Arithmetic that turns division by zero, 0/0 and overflow into the program's errors (found by
// checks on the result, never by floating-point traps).
// Inline: the experiment does some twenty of these per matrix.
namespace detail {
[[noreturn]] void throwInvalidOperation();
[[noreturn]] void throwDivisionByZero();
[[noreturn]] void throwOverflow();

inline Extended checked(Extended result)
{
    if (!result.isFinite()) [[unlikely]] {
        if (result.isNaN())
            throwInvalidOperation();
        throwOverflow();
    }
    return result;
}
#if VELQUOR_HAS_X87
// result − result is 0 exactly when result is finite: one subtraction in registers, where a
// comparison with the largest number loads that 80-bit constant from memory every time.
inline long double checked(long double result)
{
    if (const long double zero = result - result; zero != zero) [[unlikely]] {
        if (result != result)
            throwInvalidOperation();
        throwOverflow();
    }
    return result;
}
#endif
} // namespace detail

template <NumberType N> inline N add(N a, N b)
{
    return detail::checked(a + b);
} // overflow
template <NumberType N> inline N subtract(N a, N b)
{
    return detail::checked(a - b);
} // overflow
template <NumberType N> inline N multiply(N a, N b)
{
    return detail::checked(a * b);
} // overflow
// divisionByZero, invalidOperation (0/0), overflow
template <NumberType N> inline N divide(N a, N b)
{
    if (b == 0) [[unlikely]] {
        if (a == 0 || a != a)
            detail::throwInvalidOperation();
        detail::throwDivisionByZero();
    }
    return detail::checked(a / b);
}
template <NumberType N> inline N negate(N a)
{
    return -a;
}

// A number stored into a double field: rounded to double; overflow when too large for one.
template <NumberType N> double storeDouble(N value);

} // namespace core
