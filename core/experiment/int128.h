/*
 * Gives the experiment one pair of 128-bit types, whichever way the platform provides them. In the
 * portable class, sums and products wrap modulo 2^128, so the same bit operations serve signed and
 * unsigned values; only ordering, division and remainder look at the sign. Subtraction goes
 * through negation and addition, while division works on unsigned magnitudes and puts the sign
 * back afterwards.
 */
#pragma once

// 128-bit integers for the exact counts of the experiment's details: the compiler's own where
// it has them (GCC and Clang on 64-bit targets), else WideInteger, two 64-bit halves in two's
// complement with the few operations the details use (MSVC has no 128-bit integer type).

#include <cstdint>
#include <type_traits>

namespace core {

template <bool Signed> class WideInteger {
public:
    constexpr WideInteger() = default;
    // Implicit so that mixed expressions such as value % 10 or 2 * x compile as with the built-in
    // type. A negative value fills the high half with ones: −1 becomes two halves of all ones.
    template <class T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
    constexpr WideInteger(T value) // NOLINT(google-explicit-constructor): stands for an integer
        : hi_(isNegative(value) ? ~std::uint64_t(0) : 0)
        , lo_(std::uint64_t(value))
    {
    }
    // Copies the bits unchanged: −1 made unsigned reads as 2^128 − 1.
    template <bool Other>
    constexpr explicit WideInteger(WideInteger<Other> value)
        : hi_(value.high())
        , lo_(value.low())
    {
    }
    template <class T, std::enable_if_t<std::is_integral_v<T>, int> = 0> constexpr explicit operator T() const
    {
        // The high half is dropped without a check, so the value must fit T to survive.
        return T(lo_);
    }

    constexpr std::uint64_t high() const { return hi_; }
    constexpr std::uint64_t low() const { return lo_; }

    constexpr bool negative() const { return Signed && (hi_ >> 63) != 0; }

    friend constexpr bool operator==(WideInteger a, WideInteger b)
    {
        return a.hi_ == b.hi_ && a.lo_ == b.lo_;
    }
    friend constexpr bool operator!=(WideInteger a, WideInteger b) { return !(a == b); }
    friend constexpr bool operator<(WideInteger a, WideInteger b)
    {
        if (a.negative() != b.negative())
            return a.negative();
        // With equal signs, two's complement halves compare correctly as unsigned numbers: −2 and
        // −1 share a high half, and −2 has the smaller low half.
        return a.hi_ != b.hi_ ? a.hi_ < b.hi_ : a.lo_ < b.lo_;
    }
    friend constexpr bool operator>(WideInteger a, WideInteger b) { return b < a; }
    friend constexpr bool operator<=(WideInteger a, WideInteger b) { return !(b < a); }
    friend constexpr bool operator>=(WideInteger a, WideInteger b) { return !(a < b); }

    // Complement plus one: the carry reaches the high half only when the low half is 0. The
    // smallest signed value negates to itself.
    constexpr WideInteger operator-() const { return WideInteger(~hi_ + (lo_ == 0), ~lo_ + 1); }
    friend constexpr WideInteger operator+(WideInteger a, WideInteger b)
    {
        const std::uint64_t lo = a.lo_ + b.lo_;
        // A low sum smaller than one of its terms has wrapped, and that is the carry.
        return WideInteger(a.hi_ + b.hi_ + (lo < a.lo_), lo);
    }
    friend constexpr WideInteger operator-(WideInteger a, WideInteger b) { return a + -b; }
    friend constexpr WideInteger operator*(WideInteger a, WideInteger b)
    {
        WideInteger p = multiply64(a.lo_, b.lo_);
        // The cross products belong to the high half; the product of the two high halves would
        // start at bit 128 and falls away.
        p.hi_ += a.hi_ * b.lo_ + a.lo_ * b.hi_;
        return p;
    }
    // Truncated towards zero, as the built-in division; the remainder takes the dividend's sign.
    friend constexpr WideInteger operator/(WideInteger a, WideInteger b)
    {
        WideInteger remainder;
        const WideInteger quotient = divideMagnitudes(a.magnitude(), b.magnitude(), remainder);
        return a.negative() != b.negative() ? -quotient : quotient;
    }
    friend constexpr WideInteger operator%(WideInteger a, WideInteger b)
    {
        WideInteger remainder;
        (void)divideMagnitudes(a.magnitude(), b.magnitude(), remainder);
        return a.negative() ? -remainder : remainder;
    }
    constexpr WideInteger& operator+=(WideInteger b) { return *this = *this + b; }
    constexpr WideInteger& operator-=(WideInteger b) { return *this = *this - b; }
    constexpr WideInteger& operator*=(WideInteger b) { return *this = *this * b; }
    constexpr WideInteger& operator/=(WideInteger b) { return *this = *this / b; }
    constexpr WideInteger& operator%=(WideInteger b) { return *this = *this % b; }

private:
    template <bool> friend class WideInteger;

    constexpr WideInteger(std::uint64_t hi, std::uint64_t lo)
        : hi_(hi)
        , lo_(lo)
    {
    }

    template <class T> static constexpr bool isNegative(T value)
    {
        if constexpr (std::is_signed_v<T>)
            return value < 0;
        else
            return false;
    }

    // The smallest signed value keeps its bits, which read as unsigned are 2^127, its true
    // magnitude.
    constexpr WideInteger magnitude() const { return negative() ? -*this : *this; }

    static constexpr WideInteger multiply64(std::uint64_t a, std::uint64_t b)
    {
        const std::uint64_t a0 = a & 0xffffffffu, a1 = a >> 32, b0 = b & 0xffffffffu, b1 = b >> 32;
        const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
        // Gathers bits 32 to 63 with their carries; three terms below 2^32 cannot overflow 64
        // bits.
        const std::uint64_t middle = (p00 >> 32) + (p01 & 0xffffffffu) + (p10 & 0xffffffffu);
        return WideInteger(
            p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & 0xffffffffu));
    }

    // Bit by bit, on the magnitudes as unsigned numbers.
    static constexpr WideInteger divideMagnitudes(WideInteger a, WideInteger b, WideInteger& remainder)
    {
        WideInteger quotient;
        remainder = WideInteger();
        for (int bit = 127; bit >= 0; --bit) {
            // Long division in base 2: bring down the dividend's next bit, then subtract the
            // divisor if it fits and set that quotient bit. A zero divisor always fits, so the
            // quotient comes out all ones.
            remainder = WideInteger((remainder.hi_ << 1) | (remainder.lo_ >> 63), remainder.lo_ << 1);
            remainder.lo_ |= (bit >= 64 ? a.hi_ >> (bit - 64) : a.lo_ >> bit) & 1;
            if (remainder.hi_ > b.hi_ || (remainder.hi_ == b.hi_ && remainder.lo_ >= b.lo_)) {
                remainder
                    = WideInteger(remainder.hi_ - b.hi_ - (remainder.lo_ < b.lo_), remainder.lo_ - b.lo_);
                if (bit >= 64)
                    quotient.hi_ |= std::uint64_t(1) << (bit - 64);
                else
                    quotient.lo_ |= std::uint64_t(1) << bit;
            }
        }
        return quotient;
    }

    std::uint64_t hi_ = 0;
    std::uint64_t lo_ = 0;
};

#if defined(__SIZEOF_INT128__)
// The __extension__ mark keeps pedantic builds from warning about the non-standard type.
__extension__ typedef __int128 Int128;
__extension__ typedef unsigned __int128 UInt128;
#else
using Int128 = WideInteger<true>;
using UInt128 = WideInteger<false>;
#endif

} // namespace core
