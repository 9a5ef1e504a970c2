#pragma once

// Numbers as text. Every number of the program lives as text; these four conversions and
// the arithmetic between them decide every digit the program shows.
//
// Numbers are the x87 80-bit extended format (64-bit significand), rounded to nearest.
// None of this uses printf, strtold or a locale: they do not give the prescribed texts.
// Each function exists for both forms of the format (core/number.h), Number by default.

#include "core/number.h"

#include <cstddef>
#include <cstdint>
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
// The same into a buffer of kNumberTextCapacity characters; returns the length written.
template <NumberType N> std::size_t numberText(N value, char separator, char* out);
// The same into an existing string, reusing its storage.
template <NumberType N> inline void assignNumberText(std::string& destination, N value, char separator)
{
    char buffer[kNumberTextCapacity];
    destination.assign(buffer, numberText(value, separator, buffer));
}
// The general algorithm alone, without the fast paths (tests prove both agree).
template <NumberType N> std::string numberTextGeneral(N value, char separator);

// Text to 32-bit integer (decimal, or hexadecimal after $, x, X, 0x, 0X).
// Throws ConversionError::notAnInteger naming the text unchanged.
std::int32_t readInteger(std::string_view text);

// Integer to decimal text.
std::string integerText(std::int32_t value);

// y × 10^e through the factors P0, P1, P2 (each the 80-bit value nearest its power of ten),
// each step rounded; |e| < 5120.
template <NumberType N> N scaleByPowerOfTen(N y, int e);

// Arithmetic with the program's error rules (errors are detected by checks, never by traps).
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
inline long double checked(long double result)
{
    if (result != result) [[unlikely]]
        throwInvalidOperation();
    if (result > std::numeric_limits<long double>::max() || result < -std::numeric_limits<long double>::max())
        [[unlikely]]
        throwOverflow();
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
