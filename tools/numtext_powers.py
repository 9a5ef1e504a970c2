#!/usr/bin/env python3
"""Writes core/number/numtext_powers.h: the factors of the power-of-ten scaling.

Each factor is 10^n rounded once to a 64-bit significand, ties to even, computed with Python's
exact integers and written as a hexadecimal significand and a power of two, so that neither the
compiler nor a library rounds anything. Only non-negative powers are needed: the scaling divides
by the same factors for negative exponents.

    tools/numtext_powers.py > core/number/numtext_powers.h
"""

SMALL = 32  # 10^k, k = 0 ... 31
MEDIUM = 16  # 10^(32 k), k = 0 ... 15
LARGE = 10  # 10^(512 k), k = 0 ... 9: with the other two, every |e| below 5120


def nearest_extended(n):
    """10^n as (significand, power of two): the 64-bit significand nearest to it, ties to even."""
    value = 10**n
    shift = value.bit_length() - 64
    if shift <= 0:
        return value << -shift, shift
    significand, remainder = divmod(value, 1 << shift)
    half = 1 << (shift - 1)
    if remainder > half or (remainder == half and significand & 1):
        significand += 1
    if significand == 1 << 64:
        significand >>= 1
        shift += 1
    return significand, shift


def table(name, count, step, what):
    lines = [f"// {what}", f"inline constexpr PowerOfTwoMultiple {name}[{count}] = {{"]
    for k in range(count):
        significand, power = nearest_extended(step * k)
        lines.append(f"    {{ 0x{significand:016X}ULL, {power} }}, // 1E{step * k}")
    lines.append("};")
    return lines


def main():
    lines = [
        "#pragma once",
        "",
        "// The factors of the power-of-ten scaling: each is the 80-bit number nearest to its power of",
        "// ten, written as a 64-bit significand and a power of two so that no compiler or library",
        "// rounding is involved. Written by tools/numtext_powers.py (exact integer arithmetic); do not",
        "// edit by hand. The tests check every entry. core/number/numtext.cpp makes numbers of them, for",
        "// each form of the format, at compile time.",
        "",
        "#include <cstdint>",
        "",
        "namespace core::detail {",
        "",
        "// significand × 2^exponent.",
        "struct PowerOfTwoMultiple {",
        "    std::uint64_t significand;",
        "    int exponent;",
        "};",
        "",
    ]
    lines += table("kSmallPowers", SMALL, 1, "10^k for k = 0 ... 31.")
    lines += table("kMediumPowers", MEDIUM, 32, "10^(32 k) for k = 0 ... 15.")
    lines += table("kLargePowers", LARGE, 512, "10^(512 k) for k = 0 ... 9.")
    lines += ["", "} // namespace core::detail"]
    print("\n".join(lines))


if __name__ == "__main__":
    main()
