#pragma once

// The factors of the power-of-ten scaling: each is the 80-bit number nearest to its power of
// ten, written as a 64-bit significand and a power of two so that no compiler or library
// rounding is involved. Written by tools/numtext_powers.py (exact integer arithmetic); do not
// edit by hand. The tests check every entry. core/number/numtext.cpp makes numbers of them, for
// each form of the format, at compile time.

#include <cstdint>

namespace core::detail {

// significand × 2^exponent.
struct PowerOfTwoMultiple {
    std::uint64_t significand;
    int exponent;
};

// 10^k for k = 0 ... 31.
inline constexpr PowerOfTwoMultiple kSmallPowers[32] = {
    { 0x8000000000000000ULL, -63 }, // 1E0
    { 0xA000000000000000ULL, -60 }, // 1E1
    { 0xC800000000000000ULL, -57 }, // 1E2
    { 0xFA00000000000000ULL, -54 }, // 1E3
    { 0x9C40000000000000ULL, -50 }, // 1E4
    { 0xC350000000000000ULL, -47 }, // 1E5
    { 0xF424000000000000ULL, -44 }, // 1E6
    { 0x9896800000000000ULL, -40 }, // 1E7
    { 0xBEBC200000000000ULL, -37 }, // 1E8
    { 0xEE6B280000000000ULL, -34 }, // 1E9
    { 0x9502F90000000000ULL, -30 }, // 1E10
    { 0xBA43B74000000000ULL, -27 }, // 1E11
    { 0xE8D4A51000000000ULL, -24 }, // 1E12
    { 0x9184E72A00000000ULL, -20 }, // 1E13
    { 0xB5E620F480000000ULL, -17 }, // 1E14
    { 0xE35FA931A0000000ULL, -14 }, // 1E15
    { 0x8E1BC9BF04000000ULL, -10 }, // 1E16
    { 0xB1A2BC2EC5000000ULL, -7 }, // 1E17
    { 0xDE0B6B3A76400000ULL, -4 }, // 1E18
    { 0x8AC7230489E80000ULL, 0 }, // 1E19
    { 0xAD78EBC5AC620000ULL, 3 }, // 1E20
    { 0xD8D726B7177A8000ULL, 6 }, // 1E21
    { 0x878678326EAC9000ULL, 10 }, // 1E22
    { 0xA968163F0A57B400ULL, 13 }, // 1E23
    { 0xD3C21BCECCEDA100ULL, 16 }, // 1E24
    { 0x84595161401484A0ULL, 20 }, // 1E25
    { 0xA56FA5B99019A5C8ULL, 23 }, // 1E26
    { 0xCECB8F27F4200F3AULL, 26 }, // 1E27
    { 0x813F3978F8940984ULL, 30 }, // 1E28
    { 0xA18F07D736B90BE5ULL, 33 }, // 1E29
    { 0xC9F2C9CD04674EDFULL, 36 }, // 1E30
    { 0xFC6F7C4045812296ULL, 39 }, // 1E31
};
// 10^(32 k) for k = 0 ... 15.
inline constexpr PowerOfTwoMultiple kMediumPowers[16] = {
    { 0x8000000000000000ULL, -63 }, // 1E0
    { 0x9DC5ADA82B70B59EULL, 43 }, // 1E32
    { 0xC2781F49FFCFA6D5ULL, 149 }, // 1E64
    { 0xEFB3AB16C59B14A3ULL, 255 }, // 1E96
    { 0x93BA47C980E98CE0ULL, 362 }, // 1E128
    { 0xB616A12B7FE617AAULL, 468 }, // 1E160
    { 0xE070F78D3927556BULL, 574 }, // 1E192
    { 0x8A5296FFE33CC930ULL, 681 }, // 1E224
    { 0xAA7EEBFB9DF9DE8EULL, 787 }, // 1E256
    { 0xD226FC195C6A2F8CULL, 893 }, // 1E288
    { 0x81842F29F2CCE376ULL, 1000 }, // 1E320
    { 0x9FA42700DB900AD2ULL, 1106 }, // 1E352
    { 0xC4C5E310AEF8AA17ULL, 1212 }, // 1E384
    { 0xF28A9C07E9B09C59ULL, 1318 }, // 1E416
    { 0x957A4AE1EBF7F3D4ULL, 1425 }, // 1E448
    { 0xB83ED8DC0795A262ULL, 1531 }, // 1E480
};
// 10^(512 k) for k = 0 ... 9.
inline constexpr PowerOfTwoMultiple kLargePowers[10] = {
    { 0x8000000000000000ULL, -63 }, // 1E0
    { 0xE319A0AEA60E91C7ULL, 1637 }, // 1E512
    { 0xC976758681750C17ULL, 3338 }, // 1E1024
    { 0xB2B8353B3993A7E4ULL, 5039 }, // 1E1536
    { 0x9E8B3B5DC53D5DE5ULL, 6740 }, // 1E2048
    { 0x8CA554C020A1F0A6ULL, 8441 }, // 1E2560
    { 0xF9895D25D88B5A8BULL, 10141 }, // 1E3072
    { 0xDD5DC8A2BF27F3F8ULL, 11842 }, // 1E3584
    { 0xC46052028A20979BULL, 13543 }, // 1E4096
    { 0xAE3511626ED559F0ULL, 15244 }, // 1E4608
};

} // namespace core::detail
