#include "tests/support/reference.h"

// <cstdint> before <mpfr.h>: MPFR declares its intmax_t functions only then.
#include <cstdint>
#include <gmp.h>
#include <mpfr.h>

#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>

namespace reference {

namespace {

constexpr mpfr_prec_t kSignificandBits = 64;
constexpr long kBias = 16383;
constexpr std::uint16_t kNotFinite = 0x7FFF;
// MPFR writes a number as m × 2^e with 1/2 <= m < 1. The largest 80-bit number is
// (1 − 2^−64) × 2^16384; the smallest subnormal is 2^−16445 = 1/2 × 2^−16444.
constexpr mpfr_exp_t kLargestExponent = 16384;
constexpr mpfr_exp_t kSmallestExponent = -16444;
// The smallest normal number is 2^kSmallestNormalPower.
constexpr long kSmallestNormalPower = 1 - kBias;

// The scaling splits |e| into small + 32 × medium + 512 × large, with small < 32, medium < 16
// and large < 10.
constexpr long kScalingLimit = 32L * 16 * 10;
constexpr long kExponentDigitsStop = 500;
constexpr int kDigitIntegerLength = 18;
constexpr int kKeptDigits = 15;

class Integer {
public:
    Integer() { mpz_init(v); }
    ~Integer() { mpz_clear(v); }
    Integer(const Integer&) = delete;
    Integer& operator=(const Integer&) = delete;
    mpz_t v;
};

class Real {
public:
    Real()
    {
        mpfr_init2(v, kSignificandBits);
        mpfr_set_zero(v, +1);
    }
    ~Real() { mpfr_clear(v); }
    Real(const Real&) = delete;
    Real& operator=(const Real&) = delete;
    mpfr_t v;
};

// The 80-bit exponent range while one conversion runs; the caller's range again afterwards.
class ExtendedRange {
public:
    ExtendedRange()
        : emin_(mpfr_get_emin())
        , emax_(mpfr_get_emax())
    {
        mpfr_set_emin(kSmallestExponent);
        mpfr_set_emax(kLargestExponent);
    }
    ~ExtendedRange()
    {
        mpfr_set_emin(emin_);
        mpfr_set_emax(emax_);
    }
    ExtendedRange(const ExtendedRange&) = delete;
    ExtendedRange& operator=(const ExtendedRange&) = delete;

private:
    mpfr_exp_t emin_;
    mpfr_exp_t emax_;
};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// One 80-bit operation has been done by MPFR, rounded to 64 bits (ternary says which way);
// a result in the subnormal range keeps fewer bits, rounded from the exact result, not twice.
void settle(mpfr_t x, int ternary)
{
    mpfr_subnormalize(x, ternary, MPFR_RNDN);
}

// 10^n rounded once to 64 bits: the exact GMP power, rounded by MPFR.
mpfr_srcptr powerOfTen(unsigned long n)
{
    static std::map<unsigned long, std::unique_ptr<Real>> powers;
    std::unique_ptr<Real>& power = powers[n];
    if (!power) {
        power = std::make_unique<Real>();
        Integer exact;
        mpz_ui_pow_ui(exact.v, 10, n);
        mpfr_set_z(power->v, exact.v, MPFR_RNDN);
    }
    return power->v;
}

// y × 10^e: the factors 10^small, then 10^(32 × medium) and 10^(512 × large) unless they are 1,
// each one a multiplication (e > 0) or a division (e < 0) rounded to the 80-bit format.
void scale(mpfr_t y, long e)
{
    if (e == 0)
        return;
    const long a = e < 0 ? -e : e;
    if (a >= kScalingLimit)
        throw std::logic_error("reference: scale beyond the factors");
    const unsigned long factors[] = { static_cast<unsigned long>(a % 32),
        static_cast<unsigned long>(32 * (a / 32 % 16)), static_cast<unsigned long>(512 * (a / 512)) };
    for (int i = 0; i < 3; ++i) {
        if (i > 0 && factors[i] == 0)
            continue;
        const int ternary = e > 0 ? mpfr_mul(y, y, powerOfTen(factors[i]), MPFR_RNDN)
                                  : mpfr_div(y, y, powerOfTen(factors[i]), MPFR_RNDN);
        settle(y, ternary);
    }
}

std::uint64_t low64(const mpz_t z)
{
    std::uint64_t word = 0;
    std::size_t count = 0;
    mpz_export(&word, &count, -1, sizeof word, 0, 0, z);
    if (count > 1)
        throw std::logic_error("reference: more than 64 bits");
    return word;
}

Extended encode(const mpfr_t x)
{
    Extended result;
    result.negative = mpfr_signbit(x) != 0;
    if (mpfr_zero_p(x))
        return result;
    if (!mpfr_number_p(x))
        throw std::logic_error("reference: a value outside the 80-bit range");
    Integer significand;
    const mpfr_exp_t e = mpfr_get_z_2exp(significand.v, x); // |x| = |significand| × 2^e
    mpz_abs(significand.v, significand.v);
    if (mpz_sizeinbase(significand.v, 2) != std::size_t(kSignificandBits))
        throw std::logic_error("reference: not a 64-bit significand");
    const long b = long(e) + kSignificandBits - 1; // 2^b <= |x| < 2^(b+1)
    if (b >= kSmallestNormalPower) {
        result.exponent = std::uint16_t(b + kBias);
        result.significand = low64(significand.v);
        return result;
    }
    // A subnormal: |x| = significand × 2^(kSmallestNormalPower − 63), fewer than 64 bits.
    const long shift = kSmallestNormalPower - (kSignificandBits - 1) - long(e);
    if (!mpz_divisible_2exp_p(significand.v, mp_bitcnt_t(shift)))
        throw std::logic_error("reference: a subnormal with too many bits");
    mpz_tdiv_q_2exp(significand.v, significand.v, mp_bitcnt_t(shift));
    result.significand = low64(significand.v);
    return result;
}

void decode(mpfr_t x, const Extended& value)
{
    if (value.exponent == kNotFinite)
        throw std::invalid_argument("reference: infinity or NaN");
    const bool integerBit = (value.significand >> 63) != 0;
    if (integerBit != (value.exponent != 0))
        throw std::invalid_argument("reference: not a canonical 80-bit encoding");
    const long power = (value.exponent == 0 ? kSmallestNormalPower : long(value.exponent) - kBias)
        - (kSignificandBits - 1);
    mpfr_set_uj_2exp(x, value.significand, power, MPFR_RNDN); // exact: 64 bits in range
    if (value.negative)
        mpfr_neg(x, x, MPFR_RNDN);
}

// The X of a binade 2^b: 10^(X − 1) <= 2^b < 10^X. Counted on the decimal digits of the exact
// power 2^|b|: for b >= 0, X is their number D; for b < 0, 10^(D − 1) < 2^|b| < 10^D (no power of
// two above 1 is a power of ten) gives X = 1 − D.
long decimalExponentOfBinade(long b)
{
    static std::map<long, long> known;
    const auto found = known.find(b);
    if (found != known.end())
        return found->second;
    Integer power;
    mpz_ui_pow_ui(power.v, 2, static_cast<unsigned long>(b < 0 ? -b : b));
    long digits = long(mpz_sizeinbase(power.v, 10)); // exact or one too many
    Integer lowest;
    mpz_ui_pow_ui(lowest.v, 10, static_cast<unsigned long>(digits - 1));
    if (mpz_cmp(power.v, lowest.v) < 0)
        --digits;
    const long x = b >= 0 ? digits : 1 - digits;
    known.emplace(b, x);
    return x;
}

std::string decimal(const mpz_t z)
{
    std::string text(mpz_sizeinbase(z, 10) + 2, '\0');
    mpz_get_str(text.data(), 10, z);
    text.resize(std::char_traits<char>::length(text.c_str()));
    return text;
}

std::string_view digitRun(std::string_view text, std::size_t from)
{
    std::size_t end = from;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    return text.substr(from, end - from);
}

bool isHexDigit(char c)
{
    return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

} // namespace

std::string describe(const Extended& value)
{
    char fields[40];
    std::snprintf(fields, sizeof fields, "%04x:%016llx",
        unsigned(value.exponent | (value.negative ? 0x8000 : 0)),
        static_cast<unsigned long long>(value.significand));
    if (value.exponent == kNotFinite || ((value.significand >> 63) != 0) != (value.exponent != 0))
        return fields;
    ExtendedRange range;
    Real x;
    decode(x.v, value);
    char approximation[64];
    mpfr_snprintf(approximation, sizeof approximation, "%.25Rg", x.v);
    return std::string(fields) + " (" + approximation + ")";
}

std::optional<Extended> readNumber(std::string_view text, char separator)
{
    // The text's parts: spaces, sign, whole digits, separator and fraction digits, exponent,
    // spaces. Anything else anywhere refuses it.
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const std::string_view whole = digitRun(text, i);
    i += whole.size();
    bool hasSeparator = false;
    std::string_view fraction;
    if (i < text.size() && text[i] == separator) {
        hasSeparator = true;
        fraction = digitRun(text, ++i);
        i += fraction.size();
    }
    if (whole.empty() && !hasSeparator)
        return std::nullopt;

    long exponent = 0;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        // The exponent's digits are taken until it reaches 500; any digits left over stay
        // in the text and refuse it below.
        const std::string_view digits = digitRun(text, i);
        std::size_t used = 0;
        while (used < digits.size() && exponent < kExponentDigitsStop)
            exponent = exponent * 10 + (digits[used++] - '0');
        i += used;
        if (negativeExponent)
            exponent = -exponent;
    }
    while (i < text.size() && text[i] == ' ')
        ++i;
    if (i != text.size())
        return std::nullopt;

    ExtendedRange range;
    Real y;
    for (const std::string_view part : { whole, fraction }) {
        for (char digit : part) {
            settle(y.v, mpfr_mul_ui(y.v, y.v, 10, MPFR_RNDN));
            settle(y.v, mpfr_add_ui(y.v, y.v, static_cast<unsigned long>(digit - '0'), MPFR_RNDN));
        }
    }
    if (mpfr_inf_p(y.v))
        return std::nullopt;
    const long long power = static_cast<long long>(exponent) - static_cast<long long>(fraction.size());
    if (power <= -kScalingLimit)
        mpfr_set_zero(y.v, +1);
    else
        scale(y.v, long(power));
    if (mpfr_inf_p(y.v))
        return std::nullopt;
    if (negative)
        mpfr_neg(y.v, y.v, MPFR_RNDN);
    return encode(y.v);
}

std::string numberText(const Extended& value, char separator)
{
    ExtendedRange range;
    Real magnitude;
    decode(magnitude.v, value);
    if (value.exponent == 0) // zero and subnormals
        return "0";
    mpfr_abs(magnitude.v, magnitude.v, MPFR_RNDN);

    // Eighteen digits: |v| scaled by 10^(18 − X), rounded to an integer (ties to even); a
    // nineteenth digit is rounded away again, ties to even.
    long x = decimalExponentOfBinade(long(value.exponent) - kBias);
    scale(magnitude.v, kDigitIntegerLength - x);
    Integer digitInteger;
    mpfr_get_z(digitInteger.v, magnitude.v, MPFR_RNDN);
    Integer limit;
    mpz_ui_pow_ui(limit.v, 10, kDigitIntegerLength);
    if (mpz_cmp(digitInteger.v, limit.v) >= 0) {
        Integer quotient;
        const unsigned long remainder = mpz_fdiv_q_ui(quotient.v, digitInteger.v, 10);
        if (remainder > 5 || (remainder == 5 && mpz_odd_p(quotient.v)))
            mpz_add_ui(quotient.v, quotient.v, 1);
        mpz_swap(digitInteger.v, quotient.v);
        ++x;
    }
    const std::string digits = decimal(digitInteger.v);
    if (digits.size() != std::size_t(kDigitIntegerLength))
        throw std::logic_error("reference: a digit integer of " + digits);

    // Fifteen digits by the sixteenth alone, carried through nines as characters.
    std::string kept = digits.substr(0, kKeptDigits);
    if (digits[kKeptDigits] >= '5') {
        int d = kKeptDigits - 1;
        while (d >= 0 && kept[std::size_t(d)] == '9')
            kept[std::size_t(d--)] = '0';
        if (d < 0) {
            kept.assign(1, '1');
            ++x;
        } else {
            ++kept[std::size_t(d)];
        }
    }
    while (kept.size() > 1 && kept.back() == '0')
        kept.pop_back();
    const long k = long(kept.size());

    std::string text = value.negative ? "-" : "";
    if (x > 15 || x < -3) {
        text += kept[0];
        if (k > 1)
            text += separator + kept.substr(1);
        text += 'E' + std::to_string(x - 1);
    } else if (x <= 0) {
        text += '0';
        text += separator;
        text.append(std::size_t(-x), '0');
        text += kept;
    } else {
        for (long d = 0; d < x; ++d)
            text += d < k ? kept[std::size_t(d)] : '0';
        if (k > x)
            text += separator + kept.substr(std::size_t(x));
    }
    return text;
}

std::optional<std::int32_t> readInteger(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    const std::string_view rest = text.substr(i);

    std::string_view hexadecimal;
    bool isHexadecimal = false;
    if (!rest.empty() && (rest[0] == '$' || rest[0] == 'x' || rest[0] == 'X')) {
        isHexadecimal = true;
        hexadecimal = rest.substr(1);
    } else if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
        isHexadecimal = true;
        hexadecimal = rest.substr(2);
    }
    if (isHexadecimal) {
        // The 32-bit pattern of at most eight significant digits: a ninth finds the value
        // already above 0FFFFFFF.
        if (hexadecimal.empty())
            return std::nullopt;
        for (char c : hexadecimal) {
            if (!isHexDigit(c))
                return std::nullopt;
        }
        const std::size_t firstSignificant = hexadecimal.find_first_not_of('0');
        const std::string_view significant = firstSignificant == std::string_view::npos
            ? std::string_view()
            : hexadecimal.substr(firstSignificant);
        if (significant.size() > 8)
            return std::nullopt;
        std::uint32_t bits = 0;
        if (!significant.empty())
            bits = std::uint32_t(std::stoul(std::string(significant), nullptr, 16));
        return std::int32_t(bits);
    }

    bool negative = false;
    std::string_view digits = rest;
    if (!digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
        negative = digits[0] == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty())
        return std::nullopt;
    for (char c : digits) {
        if (!isDigit(c))
            return std::nullopt;
    }
    Integer value;
    mpz_set_str(value.v, std::string(digits).c_str(), 10);
    if (negative)
        mpz_neg(value.v, value.v);
    if (mpz_cmp_si(value.v, -2147483647L - 1) < 0 || mpz_cmp_si(value.v, 2147483647L) > 0)
        return std::nullopt;
    return std::int32_t(mpz_get_si(value.v));
}

std::string integerText(std::int32_t value)
{
    Integer z;
    mpz_set_si(z.v, value);
    return decimal(z.v);
}

} // namespace reference
