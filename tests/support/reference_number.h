#pragma once

// Between core::Number and the reference's fields of the 80-bit format: the fields as the x87
// unit stores them, significand first, then sign and exponent, little-endian.

#include "core/numtext.h"
#include "tests/support/reference.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace reference {

static_assert(std::numeric_limits<core::Number>::digits == 64 && sizeof(core::Number) >= 10,
    "the bridge reads core::Number as the x87 80-bit format");

inline Extended fromNumber(core::Number value)
{
    unsigned char bytes[sizeof(core::Number)];
    std::memcpy(bytes, &value, sizeof bytes);
    Extended result;
    std::memcpy(&result.significand, bytes, 8);
    const unsigned signAndExponent = unsigned(bytes[8]) | (unsigned(bytes[9]) << 8);
    result.negative = (signAndExponent & 0x8000) != 0;
    result.exponent = std::uint16_t(signAndExponent & 0x7FFF);
    return result;
}

inline core::Number toNumber(const Extended& value)
{
    unsigned char bytes[sizeof(core::Number)] = {};
    std::memcpy(bytes, &value.significand, 8);
    const unsigned signAndExponent = value.exponent | (value.negative ? 0x8000U : 0U);
    bytes[8] = static_cast<unsigned char>(signAndExponent & 0xFF);
    bytes[9] = static_cast<unsigned char>(signAndExponent >> 8);
    core::Number result;
    std::memcpy(&result, bytes, sizeof bytes);
    return result;
}

} // namespace reference
