#pragma once

// The x87 80-bit extended format in software: a sign, a 15-bit exponent (bias 16383) and a
// 64-bit significand with an explicit integer bit, laid out as the x87 stores it. It carries
// exactly what the program does with its numbers, each result what the x87 gives with
// precision control at 64 bits, rounding to nearest and every exception masked:
// - add, subtract, multiply, divide, each rounded once to nearest-even at 64 bits, with
//   gradual underflow (the exact result rounded once onto the denormal grid) and overflow to
//   infinity; not-a-number results as the x87 forms them (the default NaN, or the operand NaN);
// - comparison, +0 equal to -0, a NaN unordered;
// - conversion from 32- and 64-bit integers and from double (exact), to double (rounded once,
//   denormal doubles included) and to integers rounded to nearest-even as fistp stores them.
// tests/core/number/tst_extended.cpp proves every operation against the x87 bit for bit.
//
// No part depends on the host's long double, so it gives the same bits on every CPU and
// compiler; only the 128-bit helpers use a compiler's wide integers where it has them.

#include "core/number/x87.h"

#include <bit>
#include <cmath>
#include <compare>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>

#if defined(__GNUC__) || defined(__clang__)
#define VELQUOR_NOINLINE __attribute__((noinline))
#elif defined(_MSC_VER)
#define VELQUOR_NOINLINE __declspec(noinline)
#else
#define VELQUOR_NOINLINE
#endif

namespace core {

// 64 × 64 → 128 bits and 128 ÷ 64 → 64 bits, the two steps wider than a machine word.
namespace wide {

struct U128 {
    std::uint64_t hi;
    std::uint64_t lo;
};

// The same in plain 64-bit arithmetic, for compilers without a 128-bit integer; the tests
// compare these with the compiler's on every operand pair they draw.
constexpr U128 multiplyPortable(std::uint64_t a, std::uint64_t b)
{
    const std::uint64_t a0 = a & 0xFFFFFFFFU, a1 = a >> 32;
    const std::uint64_t b0 = b & 0xFFFFFFFFU, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFU) + (p10 & 0xFFFFFFFFU);
    return { p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & 0xFFFFFFFFU) };
}

// (hi × 2^64 + lo) ÷ d for d >= 2^63 and hi < d (the quotient fits 64 bits): two steps of
// 32 bits each, as in Hacker's Delight (divlu), the divisor already normalised.
constexpr std::uint64_t dividePortable(
    std::uint64_t hi, std::uint64_t lo, std::uint64_t d, std::uint64_t& remainder)
{
    const std::uint64_t d1 = d >> 32, d0 = d & 0xFFFFFFFFU;
    const std::uint64_t l1 = lo >> 32, l0 = lo & 0xFFFFFFFFU;
    std::uint64_t q1 = hi / d1;
    std::uint64_t r = hi - q1 * d1;
    while (q1 >> 32 || q1 * d0 > ((r << 32) | l1)) {
        --q1;
        r += d1;
        if (r >> 32)
            break;
    }
    const std::uint64_t u21 = (hi << 32) + l1 - q1 * d; // modulo 2^64: the true value is below d
    std::uint64_t q0 = u21 / d1;
    r = u21 - q0 * d1;
    while (q0 >> 32 || q0 * d0 > ((r << 32) | l0)) {
        --q0;
        r += d1;
        if (r >> 32)
            break;
    }
    remainder = (u21 << 32) + l0 - q0 * d;
    return (q1 << 32) | q0;
}

#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 Native128; // GCC and Clang, on 64-bit targets
#endif

constexpr U128 multiply(std::uint64_t a, std::uint64_t b)
{
#if defined(__SIZEOF_INT128__)
    const Native128 p = static_cast<Native128>(a) * b;
    return { std::uint64_t(p >> 64), std::uint64_t(p) };
#else
    return multiplyPortable(a, b);
#endif
}

constexpr std::uint64_t divide(std::uint64_t hi, std::uint64_t lo, std::uint64_t d, std::uint64_t& remainder)
{
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    if (!std::is_constant_evaluated()) {
        std::uint64_t quotient;
        asm("divq %4" : "=a"(quotient), "=d"(remainder) : "a"(lo), "d"(hi), "rm"(d) : "cc");
        return quotient;
    }
#endif
    return dividePortable(hi, lo, d, remainder);
}

} // namespace wide

template <class T, class... Types> inline constexpr bool kIsOneOf = (std::same_as<T, Types> || ...);

// Integral types that hold no number: a conversion from one is a slip.
template <class T>
concept TruthOrCharacter = kIsOneOf<T, bool, char, wchar_t, char8_t, char16_t, char32_t>;
template <class I>
concept NumericInteger = std::integral<I> && !TruthOrCharacter<I>;

class Extended {
public:
    static constexpr int kBias = 16383;
    static constexpr std::uint16_t kSign = 0x8000;
    static constexpr std::uint16_t kMaxExponent = 0x7FFF; // infinities and NaNs
    static constexpr std::uint64_t kIntegerBit = 1ULL << 63;

    // +0.
    constexpr Extended() = default;
    // Integers and doubles convert exactly, as fild and fld do; bool and the character types
    // not at all, not even through long double.
    template <TruthOrCharacter C> Extended(C) = delete;
    template <NumericInteger I> constexpr Extended(I value)
    {
        if constexpr (std::is_signed_v<I>)
            *this = fromMagnitude(
                value < 0 ? kSign : 0, value < 0 ? 0 - std::uint64_t(value) : std::uint64_t(value));
        else
            *this = fromMagnitude(0, std::uint64_t(value));
    }
    template <std::same_as<double> D> constexpr Extended(D value) { *this = fromDouble(value); }
    // The host's long double, rounded to nearest where it is wider (IEEE quad); exact on the x87.
    explicit Extended(long double value);
    explicit operator long double() const;

    static constexpr Extended fromBits(std::uint16_t signAndExponent, std::uint64_t significand)
    {
        Extended x;
        x.significand_ = significand;
        x.signAndExponent_ = signAndExponent;
        return x;
    }
    constexpr std::uint16_t signAndExponent() const { return signAndExponent_; }
    constexpr std::uint64_t significand() const { return significand_; }
    constexpr int biasedExponent() const { return signAndExponent_ & kMaxExponent; }
    constexpr bool signBit() const { return (signAndExponent_ & kSign) != 0; }
    constexpr bool isFinite() const { return biasedExponent() != kMaxExponent; }
    constexpr bool isInfinite() const
    {
        return biasedExponent() == kMaxExponent && significand_ == kIntegerBit;
    }
    // Not a number, or an encoding the x87 refuses as an operand (unnormals, pseudo-infinities).
    constexpr bool isNaN() const
    {
        const int e = biasedExponent();
        return (e == kMaxExponent && significand_ != kIntegerBit)
            || (e != 0 && !(significand_ & kIntegerBit));
    }
    constexpr bool isZero() const { return significand_ == 0 && biasedExponent() == 0; }
    constexpr Extended magnitude() const { return fromBits(signAndExponent_ & kMaxExponent, significand_); }

    // Rounded to double once, to nearest-even, denormal doubles included; beyond the double
    // range an infinity, as fstp stores it.
    explicit constexpr operator double() const;

    // The integer nearest to the value, ties to even, as fistp stores it: a value out of range,
    // an infinity or a NaN gives the "integer indefinite", the most negative integer.
    constexpr std::int64_t nearestInt64() const;
    constexpr std::int32_t nearestInt32() const;

    friend constexpr Extended operator-(Extended a)
    {
        return fromBits(a.signAndExponent_ ^ kSign, a.significand_);
    }
    friend constexpr Extended operator+(Extended a, Extended b) { return add(a, b, b.signAndExponent_); }
    friend constexpr Extended operator-(Extended a, Extended b)
    {
        return add(a, b, b.signAndExponent_ ^ kSign);
    }
    friend constexpr Extended operator*(Extended a, Extended b)
    {
        if (!ordinary(a, b)) [[unlikely]]
            return multiplySpecial(a, b);
        return multiplyUnpacked((a.signAndExponent_ ^ b.signAndExponent_) & kSign,
            { a.significand_, a.biasedExponent() - kBias }, { b.significand_, b.biasedExponent() - kBias });
    }
    friend constexpr Extended operator/(Extended a, Extended b)
    {
        if (!ordinary(a, b)) [[unlikely]]
            return divideSpecial(a, b);
        return divideUnpacked((a.signAndExponent_ ^ b.signAndExponent_) & kSign,
            { a.significand_, a.biasedExponent() - kBias }, { b.significand_, b.biasedExponent() - kBias });
    }

    friend constexpr bool operator==(Extended a, Extended b)
    {
        if (a.isNaN() || b.isNaN())
            return false;
        if (a.significand_ == 0 && b.significand_ == 0) // ±0, the only zero significands left
            return true;
        return a.signBit() == b.signBit() && a.comparedMagnitude() == b.comparedMagnitude();
    }
    friend constexpr std::partial_ordering operator<=>(Extended a, Extended b)
    {
        if (a.isNaN() || b.isNaN())
            return std::partial_ordering::unordered;
        if (a.significand_ == 0 && b.significand_ == 0)
            return std::partial_ordering::equivalent;
        if (a.signBit() != b.signBit())
            return a.signBit() ? std::partial_ordering::less : std::partial_ordering::greater;
        const Key ka = a.comparedMagnitude(), kb = b.comparedMagnitude();
        return a.signBit() ? kb <=> ka : ka <=> kb;
    }

private:
    static constexpr std::uint64_t kHalf = 1ULL << 63; // in the bits below the last place
    static constexpr std::uint64_t kQuietBit = 1ULL << 62;
    static constexpr std::uint64_t kDefaultNaN = 0xC000000000000000ULL; // the "real indefinite"

    // The magnitude as one ordered pair: denormals (and the pseudo-denormals the x87 reads as
    // exponent 1) take exponent 1, so the pair orders every finite value and the infinity.
    struct Key {
        int exponent;
        std::uint64_t significand;
        friend constexpr auto operator<=>(const Key&, const Key&) = default;
    };
    constexpr Key comparedMagnitude() const
    {
        const int e = biasedExponent();
        return { e == 0 ? 1 : e, significand_ };
    }

    static constexpr Extended infinity(std::uint16_t sign)
    {
        return fromBits(sign | kMaxExponent, kIntegerBit);
    }
    static constexpr Extended defaultNaN() { return fromBits(kSign | kMaxExponent, kDefaultNaN); }

    static constexpr Extended fromMagnitude(std::uint16_t sign, std::uint64_t m)
    {
        if (m == 0)
            return Extended(); // fild gives +0 for every zero
        const int shift = std::countl_zero(m);
        return fromBits(std::uint16_t(sign | (kBias + 63 - shift)), m << shift);
    }

    static constexpr Extended fromDouble(double value);

    // sign × (hi + lo / 2^64) × 2^(exponent − 63), hi >= 2^63, rounded once to nearest-even:
    // below the normal range onto the denormal grid, beyond it to infinity.
    static constexpr Extended rounded(std::uint16_t sign, int exponent, std::uint64_t hi, std::uint64_t lo)
    {
        int biased = exponent + kBias;
        if (biased <= 0) [[unlikely]]
            return roundedBelowNormal(sign, biased, hi, lo);
        if (lo > kHalf || (lo == kHalf && (hi & 1))) {
            if (++hi == 0) {
                hi = kIntegerBit;
                ++biased;
            }
        }
        if (biased >= kMaxExponent) [[unlikely]]
            return infinity(sign);
        return fromBits(std::uint16_t(sign | biased), hi);
    }
    VELQUOR_NOINLINE static constexpr Extended roundedBelowNormal(
        std::uint16_t sign, int biased, std::uint64_t hi, std::uint64_t lo)
    {
        // The value in units of the smallest denormal is (hi + lo / 2^64) / 2^shift.
        const unsigned shift = unsigned(1 - biased);
        std::uint64_t q = 0;
        std::uint64_t rest;
        if (shift < 64) {
            q = hi >> shift;
            rest = (hi << (64 - shift)) | (lo >> shift) | ((lo << (64 - shift)) != 0);
        } else if (shift == 64) {
            rest = hi | (lo != 0);
        } else if (shift < 128) {
            rest = (hi >> (shift - 64)) | ((hi << (128 - shift)) != 0) | (lo != 0);
        } else {
            rest = (hi | lo) != 0;
        }
        if (rest > kHalf || (rest == kHalf && (q & 1)))
            ++q;
        // Rounded up to 2^63, q is the smallest normal number, exponent 1.
        return fromBits(std::uint16_t(sign | (q >> 63)), q);
    }

    // A finite nonzero operand as significand × 2^(exponent − 63), the significand normalised.
    struct Unpacked {
        std::uint64_t significand;
        int exponent;
    };
    static constexpr Unpacked unpack(Extended x)
    {
        const int e = x.biasedExponent();
        if (e != 0)
            return { x.significand_, e - kBias };
        const int shift = std::countl_zero(x.significand_);
        return { x.significand_ << shift, 1 - kBias - shift };
    }

    // The result when an operand is a NaN or not a valid encoding: the x87's choice of NaN.
    static constexpr Extended propagatedNaN(Extended a, Extended b)
    {
        const auto invalidEncoding
            = [](Extended x) { return x.biasedExponent() != 0 && !(x.significand_ & kIntegerBit); };
        if (invalidEncoding(a) || invalidEncoding(b))
            return defaultNaN();
        const bool nanA = a.biasedExponent() == kMaxExponent && a.significand_ != kIntegerBit;
        const bool nanB = b.biasedExponent() == kMaxExponent && b.significand_ != kIntegerBit;
        Extended chosen;
        if (nanA && nanB) {
            const bool quietA = (a.significand_ & kQuietBit) != 0, quietB = (b.significand_ & kQuietBit) != 0;
            if (quietA != quietB)
                chosen = quietA ? a : b;
            else if (a.significand_ != b.significand_)
                chosen = a.significand_ > b.significand_ ? a : b;
            else
                chosen = fromBits(a.signAndExponent_ & b.signAndExponent_, a.significand_);
        } else {
            chosen = nanA ? a : b;
        }
        return fromBits(chosen.signAndExponent_, chosen.significand_ | kQuietBit);
    }

    // Both operands finite and normal: the common case, kept small enough to inline.
    static constexpr bool ordinary(Extended a, Extended b)
    {
        return unsigned(a.biasedExponent() - 1) < kMaxExponent - 1
            && unsigned(b.biasedExponent() - 1) < kMaxExponent - 1
            && (a.significand_ & b.significand_ & kIntegerBit);
    }

    // a + b, where b takes the sign bit given (the sign of a subtraction's operand is flipped).
    static constexpr Extended add(Extended a, Extended b, std::uint16_t signOfB)
    {
        if (!a.isFinite() || !b.isFinite() || a.isNaN() || b.isNaN()) [[unlikely]]
            return addSpecial(a, b, signOfB);
        std::uint16_t sign = a.signAndExponent_ & kSign;
        std::uint16_t otherSign = signOfB & kSign;
        Key ka = a.comparedMagnitude(), kb = b.comparedMagnitude();
        if (ka < kb) {
            const Key k = ka;
            ka = kb;
            kb = k;
            const std::uint16_t s = sign;
            sign = otherSign;
            otherSign = s;
        }
        // The smaller magnitude aligned to the larger, what falls off kept as a sticky bit.
        const unsigned d = unsigned(ka.exponent - kb.exponent);
        std::uint64_t bHi, bLo;
        if (d == 0) {
            bHi = kb.significand;
            bLo = 0;
        } else if (d < 64) {
            bHi = kb.significand >> d;
            bLo = kb.significand << (64 - d);
        } else if (d == 64) {
            bHi = 0;
            bLo = kb.significand;
        } else if (d < 128) {
            bHi = 0;
            bLo = (kb.significand >> (d - 64)) | ((kb.significand << (128 - d)) != 0);
        } else {
            bHi = 0;
            bLo = kb.significand != 0;
        }
        int exponent = ka.exponent - kBias;
        std::uint64_t hi, lo;
        if (sign == otherSign) {
            lo = bLo;
            hi = ka.significand + bHi;
            if (hi < bHi) { // carried out of 64 bits
                lo = (lo >> 1) | (lo & 1) | (hi << 63);
                hi = (hi >> 1) | kIntegerBit;
                ++exponent;
            } else if (!(hi & kIntegerBit)) {
                // Two denormals (or zeros): the sum is exact, a denormal or the smallest normals.
                return fromBits(std::uint16_t(sign | (hi >> 63)), hi);
            }
        } else {
            lo = 0 - bLo;
            hi = ka.significand - bHi - (bLo != 0);
            if (hi == 0 && lo == 0)
                return Extended(); // exact cancellation gives +0
            const int shift = hi != 0 ? std::countl_zero(hi) : 64 + std::countl_zero(lo);
            if (shift >= 64) {
                hi = lo << (shift - 64);
                lo = 0;
            } else if (shift > 0) {
                hi = (hi << shift) | (lo >> (64 - shift));
                lo <<= shift;
            }
            exponent -= shift;
        }
        return rounded(sign, exponent, hi, lo);
    }
    VELQUOR_NOINLINE static constexpr Extended addSpecial(Extended a, Extended b, std::uint16_t signOfB)
    {
        if (a.isNaN() || b.isNaN())
            return propagatedNaN(a, b); // the NaN as it was, whatever the operation
        if (a.isInfinite() && b.isInfinite())
            return (a.signAndExponent_ & kSign) == (signOfB & kSign) ? a : defaultNaN();
        return a.isInfinite() ? a : infinity(signOfB & kSign);
    }

    static constexpr Extended multiplyUnpacked(std::uint16_t sign, Unpacked a, Unpacked b)
    {
        wide::U128 p = wide::multiply(a.significand, b.significand);
        int exponent = a.exponent + b.exponent;
        if (p.hi & kIntegerBit)
            ++exponent;
        else {
            p.hi = (p.hi << 1) | (p.lo >> 63);
            p.lo <<= 1;
        }
        return rounded(sign, exponent, p.hi, p.lo);
    }
    VELQUOR_NOINLINE static constexpr Extended multiplySpecial(Extended a, Extended b)
    {
        const std::uint16_t sign = (a.signAndExponent_ ^ b.signAndExponent_) & kSign;
        if (a.isNaN() || b.isNaN())
            return propagatedNaN(a, b);
        if (a.isInfinite() || b.isInfinite())
            return a.isZero() || b.isZero() ? defaultNaN() : infinity(sign);
        if (a.isZero() || b.isZero())
            return fromBits(sign, 0);
        return multiplyUnpacked(sign, unpack(a), unpack(b));
    }

    static constexpr Extended divideUnpacked(std::uint16_t sign, Unpacked a, Unpacked b)
    {
        // The quotient's 64 bits, and the remainder as where it lies against half the divisor.
        std::uint64_t hi = a.significand, lo = 0;
        int exponent = a.exponent - b.exponent - 1;
        if (a.significand >= b.significand) {
            hi = a.significand >> 1;
            lo = a.significand << 63;
            ++exponent;
        }
        std::uint64_t r;
        const std::uint64_t q = wide::divide(hi, lo, b.significand, r);
        const std::uint64_t other = b.significand - r;
        const std::uint64_t rest = r == 0 ? 0 : r < other ? 1 : r == other ? kHalf : kHalf + 1;
        return rounded(sign, exponent, q, rest);
    }
    VELQUOR_NOINLINE static constexpr Extended divideSpecial(Extended a, Extended b)
    {
        const std::uint16_t sign = (a.signAndExponent_ ^ b.signAndExponent_) & kSign;
        if (a.isNaN() || b.isNaN())
            return propagatedNaN(a, b);
        if (a.isInfinite())
            return b.isInfinite() ? defaultNaN() : infinity(sign);
        if (b.isInfinite())
            return fromBits(sign, 0);
        if (b.isZero())
            return a.isZero() ? defaultNaN() : infinity(sign);
        if (a.isZero())
            return fromBits(sign, 0);
        return divideUnpacked(sign, unpack(a), unpack(b));
    }

    std::uint64_t significand_ = 0;
    std::uint16_t signAndExponent_ = 0;
};

constexpr Extended Extended::fromDouble(double value)
{
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const auto sign = std::uint16_t((bits >> 63) << 15);
    const int e = int((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((1ULL << 52) - 1);
    if (e == 0x7FF) // an infinity, or a NaN made quiet
        return fromBits(
            sign | kMaxExponent, kIntegerBit | (fraction << 11) | (fraction != 0 ? kQuietBit : 0));
    if (e == 0) {
        if (fraction == 0)
            return fromBits(sign, 0);
        const int shift = std::countl_zero(fraction);
        return fromBits(std::uint16_t(sign | (kBias - 1074 + 63 - shift)), fraction << shift);
    }
    return fromBits(std::uint16_t(sign | (e - 1023 + kBias)), kIntegerBit | (fraction << 11));
}

constexpr Extended::operator double() const
{
    const std::uint64_t sign = std::uint64_t(signAndExponent_ >> 15) << 63;
    const int e = biasedExponent();
    if (e == kMaxExponent || (e != 0 && !(significand_ & kIntegerBit))) {
        if (isInfinite())
            return std::bit_cast<double>(sign | (0x7FFULL << 52));
        if (!(significand_ & kIntegerBit)) // not a valid encoding: the default NaN
            return std::bit_cast<double>(0xFFF8000000000000ULL);
        return std::bit_cast<double>(
            sign | (0x7FFULL << 52) | (1ULL << 51) | ((significand_ >> 11) & ((1ULL << 52) - 1)));
    }
    if (significand_ == 0)
        return std::bit_cast<double>(sign);
    const Unpacked u = unpack(*this);
    const int biased = u.exponent + 1023;
    // Bits of the significand below the double's last place, 11 for a normal double.
    const unsigned drop = biased >= 1 ? 11U : 11U + unsigned(1 - biased);
    std::uint64_t m = 0;
    std::uint64_t rest; // the dropped bits, left aligned, with a sticky bit
    if (drop < 64) {
        m = u.significand >> drop;
        rest = u.significand << (64 - drop);
    } else if (drop == 64) {
        rest = u.significand;
    } else {
        rest = 1; // below half the smallest denormal double
    }
    if (rest > kHalf || (rest == kHalf && (m & 1)))
        ++m;
    if (biased < 1) // a denormal double; rounded up to 2^52 it is the smallest normal one
        return std::bit_cast<double>(sign | m);
    std::uint64_t exponentBits = std::uint64_t(biased);
    if (m >> 53) {
        m >>= 1;
        ++exponentBits;
    }
    if (exponentBits >= 0x7FF)
        return std::bit_cast<double>(sign | (0x7FFULL << 52));
    return std::bit_cast<double>(sign | (exponentBits << 52) | (m & ((1ULL << 52) - 1)));
}

constexpr std::int64_t Extended::nearestInt64() const
{
    constexpr std::int64_t kIndefinite = std::numeric_limits<std::int64_t>::min();
    if (isNaN() || !isFinite())
        return kIndefinite;
    const int e = biasedExponent();
    if (e < kBias - 1) // below one half, denormals and zeros included
        return 0;
    if (e >= kBias + 63) // at least 2^63 in magnitude: -2^63 itself has the same bits
        return kIndefinite;
    const unsigned shift = unsigned(kBias + 63 - e); // 1 to 64
    std::uint64_t q = shift == 64 ? 0 : significand_ >> shift;
    const std::uint64_t rest = significand_ << (64 - shift);
    if (rest > kHalf || (rest == kHalf && (q & 1)))
        ++q; // reaching 2^63 gives the indefinite's bits, as does -2^63
    return std::int64_t(signBit() ? 0 - q : q);
}

constexpr std::int32_t Extended::nearestInt32() const
{
    constexpr std::int32_t kIndefinite = std::numeric_limits<std::int32_t>::min();
    const std::int64_t wideValue = nearestInt64();
    if (wideValue < kIndefinite || wideValue > std::numeric_limits<std::int32_t>::max())
        return kIndefinite;
    return std::int32_t(wideValue);
}

#if VELQUOR_HAS_X87
inline Extended::Extended(long double value)
{
    std::memcpy(&significand_, &value, 8);
    std::memcpy(&signAndExponent_, reinterpret_cast<const char*>(&value) + 8, 2);
}
inline Extended::operator long double() const
{
    long double value = 0;
    std::memcpy(&value, &significand_, 8);
    std::memcpy(reinterpret_cast<char*>(&value) + 8, &signAndExponent_, 2);
    return value;
}
#else
inline Extended::Extended(long double value)
{
    const std::uint16_t sign = std::signbit(value) ? kSign : 0;
    if (std::isnan(value)) {
        *this = fromBits(sign | kMaxExponent, kDefaultNaN);
    } else if (std::isinf(value)) {
        *this = infinity(sign);
    } else if (value == 0) {
        *this = fromBits(sign, 0);
    } else {
        // The significand's first 64 bits, then the next 64, then whether anything is left.
        int exponent = 0;
        const long double scaled = std::ldexp(std::frexp(std::fabs(value), &exponent), 64);
        const auto hi = static_cast<std::uint64_t>(scaled);
        const long double below = std::ldexp(scaled - static_cast<long double>(hi), 64);
        const auto lo = static_cast<std::uint64_t>(below);
        *this = rounded(sign, exponent - 1, hi, lo | (below != static_cast<long double>(lo)));
    }
}
inline Extended::operator long double() const
{
    if constexpr (std::numeric_limits<long double>::digits <= 53) {
        return static_cast<double>(*this);
    } else {
        if (isNaN())
            return std::numeric_limits<long double>::quiet_NaN();
        long double m = 0;
        if (isInfinite()) {
            m = std::numeric_limits<long double>::infinity();
        } else if (!isZero()) {
            const Unpacked u = unpack(*this);
            m = std::ldexp(static_cast<long double>(u.significand), u.exponent - 63);
        }
        return signBit() ? -m : m;
    }
}
#endif

} // namespace core

// As for the other floating-point types, so generic code asks the same questions of it.
template <> struct std::numeric_limits<core::Extended> {
    using E = core::Extended;
    static constexpr bool is_specialized = true;
    static constexpr bool is_signed = true;
    static constexpr bool is_integer = false;
    static constexpr bool is_exact = false;
    static constexpr bool has_infinity = true;
    static constexpr bool has_quiet_NaN = true;
    static constexpr bool has_signaling_NaN = true;
    static constexpr bool has_denorm_loss = false;
    static constexpr float_round_style round_style = round_to_nearest;
    static constexpr bool is_iec559 = false;
    static constexpr bool is_bounded = true;
    static constexpr bool is_modulo = false;
    static constexpr int digits = 64;
    static constexpr int digits10 = 18;
    static constexpr int max_digits10 = 21;
    static constexpr int radix = 2;
    static constexpr int min_exponent = -16381;
    static constexpr int min_exponent10 = -4931;
    static constexpr int max_exponent = 16384;
    static constexpr int max_exponent10 = 4932;
    static constexpr bool traps = false;
    static constexpr bool tinyness_before = false; // as the x87: tiny is judged after rounding

    static constexpr E min() noexcept { return E::fromBits(1, E::kIntegerBit); }
    static constexpr E lowest() noexcept { return -max(); }
    static constexpr E max() noexcept { return E::fromBits(E::kMaxExponent - 1, ~0ULL); }
    static constexpr E epsilon() noexcept { return E::fromBits(E::kBias - 63, E::kIntegerBit); }
    static constexpr E round_error() noexcept { return E::fromBits(E::kBias - 1, E::kIntegerBit); }
    static constexpr E infinity() noexcept { return E::fromBits(E::kMaxExponent, E::kIntegerBit); }
    static constexpr E quiet_NaN() noexcept { return E::fromBits(E::kMaxExponent, 0xC000000000000000ULL); }
    static constexpr E signaling_NaN() noexcept
    {
        return E::fromBits(E::kMaxExponent, 0xA000000000000000ULL);
    }
    static constexpr E denorm_min() noexcept { return E::fromBits(0, 1); }
};
