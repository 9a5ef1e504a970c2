#pragma once

// Between core::Number and the reference's fields of the 80-bit format. A type that shows its
// fields (signAndExponent(), significand(), fromBits()) is read through them; the x87's long
// double through its bytes: significand first, then sign and exponent, little-endian.

#include "core/number/numtext.h"
#include "tests/support/reference.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace reference {

template <class N> Extended fieldsOf(N value)
{
    unsigned signAndExponent;
    Extended result;
    if constexpr (requires {
                      value.signAndExponent();
                      value.significand();
                  }) {
        signAndExponent = value.signAndExponent();
        result.significand = value.significand();
    } else {
        static_assert(std::numeric_limits<N>::digits == 64 && sizeof(N) >= 10, "not the x87 80-bit format");
        unsigned char bytes[sizeof(N)];
        std::memcpy(bytes, &value, sizeof bytes);
        std::memcpy(&result.significand, bytes, 8);
        signAndExponent = unsigned(bytes[8]) | (unsigned(bytes[9]) << 8);
    }
    result.negative = (signAndExponent & 0x8000) != 0;
    result.exponent = std::uint16_t(signAndExponent & 0x7FFF);
    return result;
}

template <class N> N numberOf(const Extended& fields)
{
    const auto signAndExponent = std::uint16_t(fields.exponent | (fields.negative ? 0x8000U : 0U));
    if constexpr (requires { N::fromBits(signAndExponent, fields.significand); }) {
        return N::fromBits(signAndExponent, fields.significand);
    } else {
        static_assert(std::numeric_limits<N>::digits == 64 && sizeof(N) >= 10, "not the x87 80-bit format");
        unsigned char bytes[sizeof(N)] = {};
        std::memcpy(bytes, &fields.significand, 8);
        bytes[8] = static_cast<unsigned char>(signAndExponent & 0xFF);
        bytes[9] = static_cast<unsigned char>(signAndExponent >> 8);
        N result;
        std::memcpy(&result, bytes, sizeof bytes);
        return result;
    }
}

inline Extended fromNumber(core::Number value)
{
    return fieldsOf(value);
}

inline core::Number toNumber(const Extended& fields)
{
    return numberOf<core::Number>(fields);
}

// The next 80-bit number away from zero (up to the largest finite one) or toward it (down to
// zero), the sign kept: the subnormals run on into the normal numbers without a gap.
inline Extended awayFromZero(Extended fields)
{
    constexpr std::uint64_t kIntegerBit = 1ULL << 63;
    if (fields.exponent == 0x7FFE && fields.significand == ~std::uint64_t(0))
        return fields;
    if (fields.exponent == 0) {
        if (++fields.significand == kIntegerBit)
            fields.exponent = 1;
    } else if (fields.significand == ~std::uint64_t(0)) {
        fields.significand = kIntegerBit;
        ++fields.exponent;
    } else {
        ++fields.significand;
    }
    return fields;
}

inline Extended towardZero(Extended fields)
{
    constexpr std::uint64_t kIntegerBit = 1ULL << 63;
    if (fields.exponent == 0) {
        if (fields.significand != 0)
            --fields.significand;
    } else if (fields.significand == kIntegerBit) {
        fields.significand = fields.exponent == 1 ? kIntegerBit - 1 : ~std::uint64_t(0);
        --fields.exponent;
    } else {
        --fields.significand;
    }
    return fields;
}

} // namespace reference
