#include "core/number/numtext.h"

#include "core/number/errors.h"
#include "core/number/numberscan.h"
#include "core/number/numtext_internal.h"
#include "core/number/numtext_powers.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>

// All arithmetic here is in the 80-bit format, on the x87 or in software (core/number/number.h), so
// every operation is rounded once to the 64-bit significand, the rounding of every calculation of
// the program. Nothing below may be rearranged algebraically: the order of the roundings decides
// the last digit.

// The integer scaling's steps inlined into each of their few callers: a call per step costs as
// much as the step.
#if defined(__GNUC__) || defined(__clang__)
#define VELQUOR_INLINE inline __attribute__((always_inline))
#else
#define VELQUOR_INLINE inline
#endif

namespace core {

namespace {

constexpr std::uint64_t kTenTo14 = 100'000'000'000'000ULL;
constexpr std::uint64_t kTenTo15 = 1'000'000'000'000'000ULL;
constexpr std::uint64_t kTenTo18 = 1'000'000'000'000'000'000ULL;

// Largest whole value that can take one more decimal digit without leaving 64 bits; up to it
// an integer accumulation is exactly what the 80-bit accumulation gives.
constexpr std::uint64_t kExactAccumulationLimit = (UINT64_MAX - 9) / 10;

constexpr int kScaleGivingZero = -kPowerOfTenReach;
// One factor of each table for every |e| below the reach.
constexpr std::size_t kFactorCombinations
    = std::size(detail::kSmallPowers) * std::size(detail::kMediumPowers) * std::size(detail::kLargePowers);
static_assert(kFactorCombinations == kPowerOfTenReach);

// The same factors as numbers, built at compile time without rounding: a normalised
// significand and an exponent within range need none.
template <NumberType N> constexpr N exactNumber(detail::PowerOfTwoMultiple factor)
{
    if constexpr (std::same_as<N, Extended>) {
        return Extended::fromBits(std::uint16_t(Extended::kBias + 63 + factor.exponent), factor.significand);
    } else {
        // Powers of two by squaring, each product exact.
        N scale = 1;
        N square = factor.exponent < 0 ? N(0.5) : N(2);
        const unsigned a = factor.exponent < 0 ? 0U - unsigned(factor.exponent) : unsigned(factor.exponent);
        for (unsigned k = a; k != 0; k >>= 1) {
            if (k & 1)
                scale *= square;
            if (k > 1)
                square *= square;
        }
        return N(factor.significand) * scale;
    }
}
template <NumberType N, std::size_t K>
constexpr std::array<N, K> exactNumbers(const detail::PowerOfTwoMultiple (&factors)[K])
{
    std::array<N, K> numbers {};
    for (std::size_t k = 0; k < K; ++k)
        numbers[k] = exactNumber<N>(factors[k]);
    return numbers;
}
template <NumberType N> constexpr std::array<N, 32> kSmallPowersOf = exactNumbers<N>(detail::kSmallPowers);
template <NumberType N> constexpr std::array<N, 16> kMediumPowersOf = exactNumbers<N>(detail::kMediumPowers);
template <NumberType N> constexpr std::array<N, 10> kLargePowersOf = exactNumbers<N>(detail::kLargePowers);

// The software number as the given type, bit for bit. The x87's is built by one 16-byte store,
// from which its 10-byte load takes the bits at once; the two stores of 8 and 2 bytes that a
// copy makes would hold the load until both reached the cache.
template <NumberType N> N sameBits(Extended x)
{
    if constexpr (std::same_as<N, Extended>) {
        return x;
    } else {
#if VELQUOR_HAS_X87
        static_assert(sizeof(N) == 16);
        using Lanes = unsigned long long __attribute__((vector_size(16)));
        return std::bit_cast<N>(Lanes { x.significand(), x.signAndExponent() });
#else
        return static_cast<N>(x);
#endif
    }
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// 2^b <= m < 2^(b+1) for a normal positive m.
template <NumberType N> int binaryExponent(N m)
{
    return biasedExponent(m) - Extended::kBias;
}

// floor(b × log10 2) for |b| < 2^15; the 32-bit fraction of log10 2 is close enough that no
// b in that range lands on the wrong integer.
int decimalExponentOfBinade(int b)
{
    return int((std::int64_t(b) * 1292913986LL) >> 32);
}

// m rounded to an integer, ties to even (core/number/number.h: nearestInteger); 0 <= m < 2^63.
template <NumberType N> std::uint64_t roundToInteger(N m)
{
    return std::uint64_t(nearestInteger(m));
}

char* writeDigits(std::uint64_t value, char* out)
{
    return std::to_chars(out, out + 20, value).ptr;
}

// Sixteen characters in two words, the first character in the lowest byte of low. The digits
// of a number text are made and laid out in registers and each piece is stored once: a block of
// digits stored two at a time and then read back whole makes the reading wait for every one of
// those stores.
struct SixteenChars {
    std::uint64_t low;
    std::uint64_t high;
};

// n < 10^8 as eight ASCII digits with leading zeros, the first in the lowest byte. The halves
// n div 10^4 and n mod 10^4 go into two 32-bit lanes, each is split into two pairs of digits (16-bit
// lanes) and each pair into two digits (bytes), all lanes at once. x div 100 is (x × 10486) >> 20 for
// x < 10^4 (the factor is 2^20 / 100 rounded up, too large by less than 0.0023 over the range,
// which never reaches the next integer), and x div 10 is (x × 103) >> 10 for x < 100 (too large by
// less than 0.06); no lane's product reaches the next lane.
constexpr std::uint64_t eightDigits(std::uint32_t n)
{
    const std::uint64_t halves = (n / 10'000) | (std::uint64_t(n % 10'000) << 32);
    const std::uint64_t hundreds = ((halves * 10486) >> 20) & 0x0000007F'0000007FULL;
    const std::uint64_t pairs = hundreds | ((halves - hundreds * 100) << 16);
    const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F'000F000FULL;
    return (tens | ((pairs - tens * 10) << 8)) | 0x30303030'30303030ULL;
}
static_assert(eightDigits(12345678) == 0x38373635'34333231ULL);
static_assert(eightDigits(99999999) == 0x39393939'39393939ULL);
static_assert(eightDigits(10000000) == 0x30303030'30303031ULL);

// The characters from position s on (0 <= s < 16) moved to the front, zero bytes behind them.
constexpr SixteenChars from(SixteenChars c, int s)
{
    if (s == 0)
        return c;
    if (s < 8)
        return { (c.low >> (8 * s)) | (c.high << (64 - 8 * s)), c.high >> (8 * s) };
    return { c.high >> (8 * (s - 8)), 0 };
}

// The fifteen digits of 10^14 <= value < 10^15, the sixteenth character a zero byte.
constexpr SixteenChars fifteenDigits(std::uint64_t value)
{
    // The first eight characters are a zero and the seven digits of value div 10^8.
    return from(
        { eightDigits(std::uint32_t(value / 100'000'000)), eightDigits(std::uint32_t(value % 100'000'000)) },
        1);
}

constexpr std::uint64_t inMemoryOrder(std::uint64_t word)
{
    if constexpr (std::endian::native == std::endian::little) {
        return word;
    } else {
        std::uint64_t swapped = 0;
        for (int i = 0; i < 8; ++i)
            swapped |= ((word >> (8 * i)) & 0xFF) << (8 * (7 - i));
        return swapped;
    }
}

// All sixteen characters at out; those past the text's end are scratch.
void store(char* out, SixteenChars c)
{
    const std::uint64_t low = inMemoryOrder(c.low), high = inMemoryOrder(c.high);
    std::memcpy(out, &low, 8);
    std::memcpy(out + 8, &high, 8);
}

// The value of the text d1…dk with |v| ≈ 0.d1…dk × 10^x, as readValue finds it: in every form the
// digits it gathers make the integer d1…dk (the fixed form's leading zeros add nothing, and where
// the form pads with zeros, k <= x <= 15, their product with 10^(x − k) is exact), and the scale
// is x − k. So one scaling gives its value, the reading's one scaling.
// An infinity stands for a text that reads beyond the range, which the reading refuses.
Extended readBackOf(std::uint64_t digits, int k, int x, bool negative)
{
    const int scale = x - k;
    const Extended v = detail::scalesOnIntegers(digits, scale) ? detail::scaledDigits(digits, scale)
                                                               : scaleByPowerOfTen(Extended(digits), scale);
    return negative && !v.isInfinite() ? -v : v;
}

// The general number text of a value v, written into out (kNumberTextCapacity characters).
// Each step says what it rounds and how, so that a text can be checked by hand:
//
//  1. v = ±0, or |v| below the smallest normal number (a subnormal): the text is "0". So a
//     negative zero never shows its sign.
//  2. Eighteen digits (detail::eighteenDigits). b is the binary exponent of |v|, 2^b <= |v| <
//     2^(b+1), and X = floor(b × log10 2) + 1, so that 10^(X−1) <= 2^b < 10^X. Then
//     |v| × 10^(18 − X) goes through scaleByPowerOfTen (up to three roundings to 64 bits, the
//     same as in the reading) and is rounded to an integer, ties to even: the digit integer.
//     Exactly, |v| × 10^(18 − X) lies in [10^17, 2 × 10^18), because X comes from the binade and
//     not from |v|: a binade that contains a power of ten, 2^b <= 10^X <= |v| < 2^(b+1), gives
//     19 digits. So does a value just below 10^18 that the integer rounding, or the scaling's
//     roundings, carry up to it. A digit integer of 10^18 or more is divided by 10, rounded
//     again ties to even, and X grows by 1. What remains has 18 digits d1…d18, d1 not 0, and
//     |v| ≈ 0.d1…d18 × 10^X. (Below 2 × 10^18 < 2^63: a signed 64-bit integer holds it.)
//  3. Fifteen digits, decided by d16 alone: d1…d15, plus 1 in d15 when d16 >= 5, whatever d17
//     and d18 are. This is a second rounding, not |v| rounded to 15 digits once (the tests keep
//     values where the two differ). A carry out of d1 (999999999999999 + 1) leaves the digit 1
//     and X + 1. Zeros at the end are dropped: d1…dk remain, 1 <= k <= 15.
//  4. The form: "-" for a negative v, then
//       X > 15 or X < −3:  d1, and if k > 1 the separator and d2…dk; "E"; X − 1 in decimal
//                          ("-" when negative, no "+", no leading zeros);
//       −3 <= X <= 0:      "0", the separator, −X zeros, d1…dk;
//       1 <= X <= 15:      d1…dX (zeros where k < X), and if k > X the separator and
//                          d(X+1)…dk.
//     Nothing else is rounded: the text is the digits of step 3 laid out.
//
// NaN and infinity never reach here from a calculation (the arithmetic refuses them); they get
// a text only so that the function is total.
//
// Sets the length and, with kReadBack, returns what readNumber makes of the text (readBackOf):
// not finite where it refuses the text. The value comes back in registers, not through memory.
template <bool kReadBack, NumberType N>
Extended writeGeneral(N value, char separator, char* out, std::size_t& length)
{
    char* p = out;
    if (isNaN(value)) {
        std::memcpy(p, "NAN", 3);
        length = 3;
        return std::numeric_limits<Extended>::quiet_NaN();
    }
    const bool negative = signBit(value);
    const N magnitude = core::magnitude(value);
    if (isInfinite(magnitude)) {
        if (negative)
            *p++ = '-';
        std::memcpy(p, "INF", 3);
        length = std::size_t(p + 3 - out);
        return std::numeric_limits<Extended>::infinity();
    }
    if (biasedExponent(magnitude) == 0) { // zero or subnormal: below the smallest normal
        *p = '0';
        length = 1;
        return Extended(0);
    }

    const auto [digitInteger, exponent] = detail::eighteenDigits(magnitude);
    int x = exponent;

    // Fifteen digits, decided by the sixteenth alone.
    std::uint64_t kept = digitInteger / 1000;
    if ((digitInteger / 100) % 10 >= 5) {
        ++kept;
        if (kept == kTenTo15) {
            kept = kTenTo14;
            ++x;
        }
    }
    // The digits are stored in fixed blocks of 16; what a block carries past the text's end is
    // scratch within the buffer, overwritten or left beyond the length returned. The widest reach
    // is the fixed form's fraction: a sign, 14 digits, the separator, then 16 bytes, 32 in all.
    static_assert(kNumberTextCapacity >= 32);
    const SixteenChars digits = fifteenDigits(kept);
    // d1…dk: the zeros at the end counted on the integer, 8, 4, 2 and 1 at a time (at most 14).
    std::uint64_t significant = kept;
    int k = 15;
    if (significant % 100'000'000 == 0) {
        significant /= 100'000'000;
        k -= 8;
    }
    if (significant % 10'000 == 0) {
        significant /= 10'000;
        k -= 4;
    }
    if (significant % 100 == 0) {
        significant /= 100;
        k -= 2;
    }
    if (significant % 10 == 0) {
        significant /= 10;
        k -= 1;
    }

    if (negative)
        *p++ = '-';
    if (x > 15 || x < -3) {
        *p++ = char(digits.low & 0xFF);
        if (k > 1) {
            *p++ = separator;
            store(p, from(digits, 1));
            p += k - 1;
        }
        *p++ = 'E';
        p = std::to_chars(p, p + 8, x - 1).ptr;
    } else if (x <= 0) {
        *p++ = '0';
        *p++ = separator;
        std::memcpy(p, "0000", 4);
        p += -x;
        store(p, digits);
        p += k;
    } else {
        // d1…dX: the dropped digits of step 3 were zeros, still in place where k < X.
        store(p, digits);
        p += x;
        if (k > x) {
            *p++ = separator;
            store(p, from(digits, x));
            p += k - x;
        }
    }
    length = std::size_t(p - out);
    if constexpr (kReadBack)
        return readBackOf(significant, k, x, negative);
    else
        return Extended();
}

// The number reading of a text whose syntax scanNumber has found. With exactAccumulation, digits
// are gathered in a 64-bit integer while that is exact and only then in 80-bit arithmetic; both
// routes round identically. Leading zeros, however many, leave the gathered value 0 and are
// skipped; the gathering stops once the digits leave the 80-bit range, where the text is no
// number whatever follows, so a long run of digits costs no arithmetic beyond that point.
template <bool exactAccumulation, NumberType N> bool parseNumber(const NumberParts& parts, N& value)
{
    std::uint64_t whole = 0;
    bool inWhole = exactAccumulation;
    N y = 0;
    const auto accumulate = [&](std::string_view digits) {
        for (const char c : digits) {
            const unsigned digit = unsigned(c - '0');
            if (inWhole) {
                if (whole <= kExactAccumulationLimit) {
                    whole = whole * 10 + digit;
                    continue;
                }
                y = N(whole);
                inWhole = false;
            }
            y = y * 10;
            y = y + N(digit);
            if (isInfinite(y))
                return false;
        }
        return true;
    };
    if (!accumulate(parts.significantWhole()) || !accumulate(parts.significantFraction()))
        return false;
    if (inWhole)
        y = N(whole);

    const std::int64_t scale = parts.exponent - std::int64_t(parts.fraction.size());
    N v = scale <= kScaleGivingZero ? N(0) : scaleByPowerOfTen(y, int(scale));
    if (isInfinite(v))
        return false;
    value = parts.negative ? -v : v;
    return true;
}

template <bool exactAccumulation, NumberType N>
bool parseNumber(std::string_view text, char separator, N& value)
{
    NumberParts parts;
    return scanNumber(text, separator, parts) && parseNumber<exactAccumulation>(parts, value);
}

// The number reading; false for an invalid text.
template <NumberType N> bool readValue(std::string_view text, char separator, N& value)
{
    // Every number text, and most typed numbers: at most 19 digits before and after the
    // separator together, so they gather exactly in 64 bits, then one scaling by the fraction
    // digits and the exponent. Longer ones (whose gathering would wrap round) take the general
    // route.
    constexpr std::size_t kExactDigits = 19;
    NumberParts parts;
    if (!scanNumber(text, separator, parts))
        return false;
    if (parts.whole.size() + parts.fraction.size() > kExactDigits) [[unlikely]]
        return parseNumber<true>(parts, value);
    std::uint64_t digits = 0;
    for (const char c : parts.whole)
        digits = digits * 10 + unsigned(c - '0');
    for (const char c : parts.fraction)
        digits = digits * 10 + unsigned(c - '0');
    // |scale| stays below the reach: the exponent reading stops at 500 and there are at most 19
    // fraction digits.
    const int scale = parts.exponent - int(parts.fraction.size());
    N v;
    if constexpr (std::same_as<N, Extended>) {
        v = detail::scalesOnIntegers(digits, scale) ? detail::scaledDigits(digits, scale)
            : scale == 0                            ? N(digits)
                                                    : scaleByPowerOfTen(N(digits), scale);
    } else {
        v = scale == 0 ? N(digits) : scaleByPowerOfTen(N(digits), scale);
    }
    if (isInfinite(v))
        return false;
    value = parts.negative ? -v : v;
    return true;
}

} // namespace

namespace detail {

namespace {

// The scaling on the integers. For |e| < kIntegerScalingReach, y × 10^e takes the factors
// kSmallPowers[|e| mod 32] and kMediumPowers[|e| div 32] (core/number/numtext_powers.h) and no
// larger one, and from a normal y of 64-bit digits every step stays normal: no step meets an
// infinity, a denormal or a zero. Then each step of scaleByPowerOfTen is a product or a quotient
// of two 64-bit significands rounded once to 64 bits, ties to even, which the integers below give
// bit for bit without packing a number between the steps; the quotient by multiplying by a
// reciprocal of the factor's significand, floor((2^128 − 1) / d) − 2^64 (Möller and Granlund,
// "Improved division by invariant integers", 2011), in place of a division.
constexpr int kIntegerScalingReach = 512;

struct Factor {
    std::uint64_t significand; // top bit set
    int exponent; // the factor is significand × 2^exponent
    std::uint64_t reciprocal;
};
template <std::size_t K> constexpr std::array<Factor, K> factorsOf(const PowerOfTwoMultiple (&powers)[K])
{
    std::array<Factor, K> factors {};
    for (std::size_t k = 0; k < K; ++k) {
        const std::uint64_t d = powers[k].significand;
        std::uint64_t remainder = 0;
        factors[k] = { d, powers[k].exponent, wide::divide(~d, ~0ULL, d, remainder) };
    }
    return factors;
}
constexpr std::array<Factor, 32> kSmallFactors = factorsOf(kSmallPowers);
constexpr std::array<Factor, 16> kMediumFactors = factorsOf(kMediumPowers);

// bits × 2^exponent, the top bit of bits set.
struct Significand {
    std::uint64_t bits;
    int exponent;
};

// (top + below / 2^64) × 2^exponent rounded to 64 bits, ties to even; a carry out of the top
// makes it 2^63 and raises the exponent.
constexpr Significand rounded(std::uint64_t top, std::uint64_t below, int exponent)
{
    if (below > Extended::kIntegerBit || (below == Extended::kIntegerBit && (top & 1))) {
        if (++top == 0)
            return { Extended::kIntegerBit, exponent + 1 };
    }
    return { top, exponent };
}

// y × f, rounded once.
VELQUOR_INLINE Significand times(Significand y, const Factor& f)
{
    const wide::U128 p = wide::multiply(y.bits, f.significand); // in [2^126, 2^128)
    const int shift = (p.hi >> 63) != 0 ? 0 : 1;
    const std::uint64_t top = shift != 0 ? (p.hi << 1) | (p.lo >> 63) : p.hi;
    return rounded(top, p.lo << shift, y.exponent + f.exponent + 64 - shift);
}

// y / f, rounded once: the quotient of y × 2^64 (or y × 2^63 where y >= f, so that it has 64
// bits) by the significand, its remainder deciding the rounding.
VELQUOR_INLINE Significand by(Significand y, const Factor& f)
{
    const std::uint64_t d = f.significand;
    const bool halved = y.bits >= d;
    const std::uint64_t u1 = halved ? y.bits >> 1 : y.bits;
    const std::uint64_t u0 = halved ? y.bits << 63 : 0;
    // The quotient and remainder of u1 × 2^64 + u0 by d, u1 < d.
    const wide::U128 p = wide::multiply(f.reciprocal, u1);
    const std::uint64_t q0 = p.lo + u0;
    std::uint64_t q = p.hi + u1 + 1 + (q0 < u0 ? 1 : 0);
    std::uint64_t remainder = u0 - q * d;
    if (remainder > q0) {
        --q;
        remainder += d;
    }
    if (remainder >= d) [[unlikely]] {
        ++q;
        remainder -= d;
    }
    // Only how remainder / d stands to one half matters: it is below, at, or above the half
    // as remainder stands to d − remainder.
    const std::uint64_t rest = d - remainder;
    const std::uint64_t below = remainder > rest ? ~0ULL : remainder == rest ? Extended::kIntegerBit : 0;
    return rounded(q, below, y.exponent - f.exponent - 64 + (halved ? 1 : 0));
}

// y × 10^e as scaleByPowerOfTen takes it, 0 < |e| < kIntegerScalingReach.
VELQUOR_INLINE Significand scaled(Significand y, int e)
{
    const unsigned a = e < 0 ? 0U - unsigned(e) : unsigned(e);
    const Factor& small = kSmallFactors[a % 32];
    const unsigned medium = a / 32;
    if (e > 0) {
        y = times(y, small);
        if (medium != 0)
            y = times(y, kMediumFactors[medium]);
    } else {
        y = by(y, small);
        if (medium != 0)
            y = by(y, kMediumFactors[medium]);
    }
    return y;
}

// |v| × 10^e rounded as scaleByPowerOfTen rounds it, then to an integer, ties to even, as
// roundToInteger does: the digit integer lies in [10^17, 2 × 10^18), below 2^61, so 3 to 7 bits
// of its 64-bit significand lie below the point.
std::uint64_t scaledToInteger(Extended m, int e)
{
    const Significand y = scaled({ m.significand(), m.biasedExponent() - Extended::kBias - 63 }, e);
    const int dropped = -y.exponent;
    const std::uint64_t whole = y.bits >> dropped;
    const std::uint64_t fraction = y.bits & ((std::uint64_t(1) << dropped) - 1);
    const std::uint64_t half = std::uint64_t(1) << (dropped - 1);
    return whole + (fraction > half || (fraction == half && (whole & 1)) ? 1 : 0);
}

} // namespace

bool scalesOnIntegers(std::uint64_t digits, int e)
{
    return digits != 0 && e != 0 && e > -kIntegerScalingReach && e < kIntegerScalingReach;
}

Extended scaledDigits(std::uint64_t digits, int e)
{
    const int zeros = std::countl_zero(digits);
    const Significand y = scaled({ digits << zeros, -zeros }, e);
    return Extended::fromBits(std::uint16_t(Extended::kBias + 63 + y.exponent), y.bits);
}

// Step 2 of writeGeneral. The digit integer can reach 10^18 (19 digits) when the binade of
// |v| contains a power of ten, or when rounding carries a value just below 10^18 up to it;
// then one digit goes, rounded ties to even like the first rounding.
template <NumberType N> DigitInteger eighteenDigits(N magnitude)
{
    int x = decimalExponentOfBinade(binaryExponent(magnitude)) + 1;
    std::uint64_t digitInteger;
    if constexpr (std::same_as<N, Extended>) {
        const int e = 18 - x;
        digitInteger = e != 0 && e > -kIntegerScalingReach && e < kIntegerScalingReach
            ? scaledToInteger(magnitude, e)
            : roundToInteger(scaleByPowerOfTen(magnitude, e));
    } else {
        digitInteger = roundToInteger(scaleByPowerOfTen(magnitude, 18 - x));
    }
    if (digitInteger >= kTenTo18) {
        const std::uint64_t remainder = digitInteger % 10;
        digitInteger /= 10;
        if (remainder > 5 || (remainder == 5 && (digitInteger & 1) != 0))
            ++digitInteger;
        ++x;
    }
    return { digitInteger, x };
}

template <NumberType N> bool readNumberGeneral(std::string_view text, char separator, N& value)
{
    return parseNumber<false>(text, separator, value);
}

template <NumberType N> bool tryReadNumber(std::string_view text, char separator, N& value)
{
    return readValue(text, separator, value);
}

} // namespace detail

template <NumberType N> N scaleByPowerOfTen(N y, int e)
{
    if (e == 0)
        return y;
    const unsigned a = e < 0 ? 0U - unsigned(e) : unsigned(e);
    if (a < 32) // one factor: every number text of a moderate value, and its reading
        return e > 0 ? y * kSmallPowersOf<N>[a] : y / kSmallPowersOf<N>[a];
    if (a >= unsigned(kPowerOfTenReach)) {
        // Outside the factors' reach; only misuse gets here.
        if (e < 0)
            return y * 0;
        return y == 0 ? y : y * std::numeric_limits<N>::infinity();
    }
    const unsigned medium = (a / 32) % 16;
    const unsigned large = a / 512;
    if (e > 0) {
        y = y * kSmallPowersOf<N>[a % 32];
        if (medium != 0)
            y = y * kMediumPowersOf<N>[medium];
        if (large != 0)
            y = y * kLargePowersOf<N>[large];
    } else {
        y = y / kSmallPowersOf<N>[a % 32];
        if (medium != 0)
            y = y / kMediumPowersOf<N>[medium];
        if (large != 0)
            y = y / kLargePowersOf<N>[large];
    }
    return y;
}

template <NumberType N> N readNumber(std::string_view text, char separator)
{
    // The x87's number too is read in the software type, whose steps work on the bits in
    // registers; the two give the same bits.
    Extended value;
    if (!readValue(text, separator, value)) [[unlikely]]
        throw ConversionError::notAFloat(text);
    return sameBits<N>(value);
}

namespace {

// numberText's fast paths and the general conversion, for the software type. Sets the length
// and, with kReadBack, returns what the text reads as (writeGeneral).
template <bool kReadBack>
Extended writeNumberText(Extended value, char separator, char* out, std::size_t& length)
{
    // Whole numbers below 10^15 come out of the general conversion as their plain digits:
    // a normal number 2^e <= |v| < 2^(e+1) is whole when no significand bit lies below 2^0.
    const int e = value.biasedExponent() - Extended::kBias;
    const std::uint64_t significand = value.significand();
    if (e >= 0 && e < 50 && (significand & Extended::kIntegerBit) != 0 && (significand << (e + 1)) == 0) {
        const std::uint64_t whole = significand >> (63 - e);
        if (whole < kTenTo15) {
            char* p = out;
            if (value.signBit())
                *p++ = '-';
            length = std::size_t(writeDigits(whole, p) - out);
            return value; // its plain digits read back as the value itself
        }
    }
    if (value.isZero()) {
        *out = '0';
        length = 1;
        return Extended(0); // "0": a negative zero reads back positive
    }
    return writeGeneral<kReadBack>(value, separator, out, length);
}

} // namespace

template <NumberType N> std::size_t numberText(N value, char separator, char* out)
{
    // The x87's number goes through the software type: its writer asks its questions of the bits
    // in registers, where the x87 stores and reloads the number for each of them.
    std::size_t length;
    writeNumberText<false>(Extended(value), separator, out, length);
    return length;
}

template <NumberType N> N numberTextReadBack(N value, char separator, char* out, std::size_t& length)
{
    return sameBits<N>(writeNumberText<true>(Extended(value), separator, out, length));
}

template <NumberType N> std::string numberText(N value, char separator)
{
    char buffer[kNumberTextCapacity];
    return std::string(buffer, numberText(value, separator, buffer));
}

template <NumberType N> std::string numberTextGeneral(N value, char separator)
{
    char buffer[kNumberTextCapacity];
    std::size_t length;
    writeGeneral<false>(value, separator, buffer, length);
    return std::string(buffer, length);
}

std::int32_t readInteger(std::string_view text)
{
    const char* p = text.data();
    const char* const end = p + text.size();
    const auto fail = [&]() { return ConversionError::notAnInteger(text); };
    while (p != end && *p == ' ')
        ++p;

    bool hexadecimal = false;
    bool negative = false;
    if (p != end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    } else if (p != end && (*p == '$' || *p == 'x' || *p == 'X')) {
        hexadecimal = true;
        ++p;
    } else if (end - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        hexadecimal = true;
        p += 2;
    }

    if (hexadecimal) {
        std::uint32_t bits = 0;
        bool any = false;
        for (; p != end; ++p) {
            unsigned digit;
            if (isDigit(*p))
                digit = unsigned(*p - '0');
            else if (*p >= 'A' && *p <= 'F')
                digit = unsigned(*p - 'A' + 10);
            else if (*p >= 'a' && *p <= 'f')
                digit = unsigned(*p - 'a' + 10);
            else
                throw fail();
            if (bits > 0x0FFFFFFFU)
                throw fail();
            bits = bits * 16 + digit;
            any = true;
        }
        if (!any)
            throw fail();
        return std::int32_t(bits);
    }

    constexpr std::uint64_t kMagnitudeLimit = 2147483648ULL;
    std::uint64_t magnitude = 0;
    bool any = false;
    for (; p != end; ++p) {
        if (!isDigit(*p))
            throw fail();
        // Past the limit the exact value no longer matters, only that it is too large.
        if (magnitude <= kMagnitudeLimit)
            magnitude = magnitude * 10 + unsigned(*p - '0');
        any = true;
    }
    if (!any || magnitude > kMagnitudeLimit - (negative ? 0 : 1))
        throw fail();
    return negative ? std::int32_t(0 - magnitude) : std::int32_t(magnitude);
}

std::string integerText(std::int32_t value)
{
    char buffer[12];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

namespace detail {

void throwInvalidOperation()
{
    throw ArithmeticError::invalidOperation();
}
void throwDivisionByZero()
{
    throw ArithmeticError::divisionByZero();
}
void throwOverflow()
{
    throw ArithmeticError::overflow();
}
void throwNotAFloat(std::string_view text)
{
    throw ConversionError::notAFloat(text);
}

} // namespace detail

template <NumberType N> double storeDouble(N value)
{
    const double stored = double(value);
    if (std::isinf(stored) && !isInfinite(value))
        throw ArithmeticError::overflow();
    return stored;
}

// Each function above for every number type.
#define VELQUOR_NUMTEXT_FOR(N)                                                                               \
    template N readNumber<N>(std::string_view, char);                                                        \
    template std::string numberText<N>(N, char);                                                             \
    template std::size_t numberText<N>(N, char, char*);                                                      \
    template N numberTextReadBack<N>(N, char, char*, std::size_t&);                                          \
    template std::string numberTextGeneral<N>(N, char);                                                      \
    template N scaleByPowerOfTen<N>(N, int);                                                                 \
    template double storeDouble<N>(N);                                                                       \
    template bool detail::readNumberGeneral<N>(std::string_view, char, N&);                                  \
    template bool detail::tryReadNumber<N>(std::string_view, char, N&);                                      \
    template detail::DigitInteger detail::eighteenDigits<N>(N);
VELQUOR_FOR_EACH_NUMBER_TYPE(VELQUOR_NUMTEXT_FOR)
#undef VELQUOR_NUMTEXT_FOR

} // namespace core
