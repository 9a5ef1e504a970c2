#pragma once

// The program's number type, and the few questions the conversions ask of it.
//
// Every number is in the x87 80-bit extended format (64-bit significand). It exists in two
// forms that give the same bits: the x87's own long double, where core/number/x87.h finds it (x86
// with GCC or Clang), and core::Extended, the same format in software, everywhere.
// core::Number is the x87's where it exists, unless VELQUOR_SOFT_EXTENDED (the CMake option
// of that name) selects the software type; the calculations are templates over both, so the
// tests and the benchmarks can run either path in one build.

#include "core/number/extended.h"

#include <cmath>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <limits>

#ifndef VELQUOR_SOFT_EXTENDED
#define VELQUOR_SOFT_EXTENDED 0
#endif
#if !VELQUOR_HAS_X87 && !VELQUOR_SOFT_EXTENDED
#undef VELQUOR_SOFT_EXTENDED
#define VELQUOR_SOFT_EXTENDED 1
#endif

namespace core {

inline constexpr bool kHasX87 = VELQUOR_HAS_X87;

#if VELQUOR_SOFT_EXTENDED
using Number = Extended;
#else
using Number = long double;
#endif

// The types the calculations are instantiated for.
template <class N>
concept NumberType = std::same_as<N, Extended> ||(kHasX87&& std::same_as<N, long double>);

// Expands M(type) for every number type: the software type, and on x86 the x87's.
#if VELQUOR_HAS_X87
#define VELQUOR_FOR_EACH_NUMBER_TYPE(M) M(::core::Extended) M(long double)
#else
#define VELQUOR_FOR_EACH_NUMBER_TYPE(M) M(::core::Extended)
#endif

inline bool isNaN(Extended x)
{
    return x.isNaN();
}
inline bool isInfinite(Extended x)
{
    return x.isInfinite();
}
inline bool isFinite(Extended x)
{
    return x.isFinite();
}
inline bool signBit(Extended x)
{
    return x.signBit();
}
inline Extended magnitude(Extended x)
{
    return x.magnitude();
}
// The 15-bit biased exponent field.
inline int biasedExponent(Extended x)
{
    return x.biasedExponent();
}
// Rounded to the nearest integer, ties to even, as fistp stores it; |x| < 2^63.
inline std::int64_t nearestInteger(Extended x)
{
    return x.nearestInt64();
}

#if VELQUOR_HAS_X87
// The hardware path: compiled on x86 only.
inline bool isNaN(long double x)
{
    return x != x;
}
inline bool isInfinite(long double x)
{
    return std::isinf(x);
}
inline bool isFinite(long double x)
{
    return std::isfinite(x);
}
inline bool signBit(long double x)
{
    return std::signbit(x);
}
inline long double magnitude(long double x)
{
    return std::fabs(x);
}
inline int biasedExponent(long double x)
{
    unsigned char bytes[sizeof x];
    std::memcpy(bytes, &x, sizeof bytes);
    return int((unsigned(bytes[9] & 0x7F) << 8) | bytes[8]);
}
// One fistp: a C conversion truncates, and pays for it with two control-word loads.
inline std::int64_t nearestInteger(long double x)
{
    std::int64_t result;
    asm("fistpll %0" : "=m"(result) : "t"(x) : "st");
    return result;
}
#endif

} // namespace core
