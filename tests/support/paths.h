#pragma once

// Both forms of the 80-bit format in the calculation tests (core/number/number.h): each case runs
// through the software type and, on x86, through the x87, and both must give its expected
// texts. Numbers are written here without the host's long double arithmetic, so the
// tables mean the same on every CPU.

#include "core/number/number.h"

#include <QString>
#include <QTest>

#include <cstdint>
#include <cstdlib>
#include <limits>

namespace pathtest {

using core::Extended;
using core::Number;
using core::NumberType;

template <NumberType N> constexpr const char* pathName()
{
    return std::same_as<N, Extended> ? "software" : "x87";
}

// A number of one path as the other's: the same bits.
template <NumberType To, NumberType From> To as(From x)
{
    if constexpr (std::same_as<To, From>)
        return x;
    else
        return static_cast<To>(x);
}

// check.template operator()<N>() for each path; a failure names its path.
template <class Check> void eachPath(Check&& check)
{
    check.template operator()<Extended>();
    if (QTest::currentTestFailed()) {
        qWarning("failed on the software path");
        return;
    }
    if constexpr (core::kHasX87) {
        check.template operator()<long double>();
        if (QTest::currentTestFailed())
            qWarning("failed on the x87 path");
    }
}

// Sign and exponent, then significand, so a failure shows which bit differs.
template <NumberType N> QString bitsOf(N value)
{
    const Extended x = as<Extended>(value);
    return QStringLiteral("%1:%2")
        .arg(x.signAndExponent(), 4, 16, QLatin1Char('0'))
        .arg(x.significand(), 16, 16, QLatin1Char('0'));
}

template <NumberType N = Number> N fromBits(std::uint16_t signAndExponent, std::uint64_t significand)
{
    return as<N>(Extended::fromBits(signAndExponent, significand));
}

// 2^e, from the smallest denormal 2^-16445 to 2^16383.
template <NumberType N = Number> N powerOfTwo(int e)
{
    if (e < 1 - Extended::kBias)
        return fromBits<N>(0, 1ULL << (e + Extended::kBias + 62));
    return fromBits<N>(std::uint16_t(Extended::kBias + e), Extended::kIntegerBit);
}

// The next number towards zero from a positive one.
template <NumberType N> N nextDown(N value)
{
    const Extended x = as<Extended>(value);
    const int e = x.biasedExponent();
    if (x.significand() == Extended::kIntegerBit && e > 1)
        return fromBits<N>(std::uint16_t(e - 1), ~0ULL);
    return fromBits<N>(std::uint16_t(e), x.significand() - 1);
}

// The number nearest to a decimal text; glibc's strtold serves as the oracle in tests only.
// Where long double is IEEE quad, its 113 bits are rounded again to 64, which could differ
// from rounding once only for a text within 2^-113 of a tie: none of the tables' texts.
template <NumberType N = Number> N nearest(const char* text)
{
    return as<N>(Extended(std::strtold(text, nullptr)));
}

} // namespace pathtest
