#pragma once

// Whether long double is the x87's 80-bit extended format: on x86 with GCC or Clang, while
// long double keeps its 64-bit significand and 15-bit exponent. Decided here alone: the core
// asks VELQUOR_HAS_X87, and the build's default number type (cmake/CheckLongDouble.cmake)
// compiles this header.

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))                  \
    && __LDBL_MANT_DIG__ == 64 && __LDBL_MAX_EXP__ == 16384
#define VELQUOR_HAS_X87 1
#else
#define VELQUOR_HAS_X87 0
#endif
