/*
 * Rounds exact rationals to a given count of significant decimal digits and writes them as text,
 * without floating point. Both routes find the decimal exponent, scale the magnitude by a power of
 * ten so that the wanted digits form the integer part, and take an integer quotient. The sign is
 * set aside first and put back last, so a value and its negative round alike.
 */
#include "core/determinant/rationalarithmetic.h"

#include <cstdlib>

namespace core {

namespace {

mpz_class powerOfTen(long e)
{
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(e));
    return power;
}

// magnitude · 10^e, exactly.
mpq_class scaledByTen(const mpq_class& magnitude, long e)
{
    mpq_class result = magnitude;
    if (e > 0)
        result *= mpq_class(powerOfTen(e));
    else if (e < 0)
        result /= mpq_class(powerOfTen(-e));
    return result;
}

// ⌊log₁₀ magnitude⌋ of a positive value: the digit counts of numerator and denominator give it
// within one, and one comparison settles it.
long decimalExponent(const mpq_class& magnitude)
{
    long e = long(mpz_sizeinbase(magnitude.get_num_mpz_t(), 10))
        - long(mpz_sizeinbase(magnitude.get_den_mpz_t(), 10));
    // In base 10 mpz_sizeinbase may count one digit too many, so the first guess can be too high
    // or too low; hence a loop each way. Zero would never leave this one, so callers return early
    // for it.
    while (cmp(scaledByTen(magnitude, -e), 1) < 0)
        --e;
    while (cmp(scaledByTen(magnitude, -e), 10) >= 0)
        ++e;
    return e;
}

// The `digits` significant digits of a positive value, as an integer of that many digits, and
// the value's decimal exponent; rounded half away from zero when more digits follow.
mpz_class leadingDigits(const mpq_class& magnitude, int digits, long& exponent)
{
    exponent = decimalExponent(magnitude);
    const mpq_class scaled = scaledByTen(magnitude, digits - 1 - exponent);
    // Floor of (2p + q) / 2q is p/q rounded half up: 2/3 to three digits scales to 2000/3, and
    // 4003 / 6 gives 667.
    mpz_class whole = scaled.get_num() * 2 + scaled.get_den();
    mpz_fdiv_q(whole.get_mpz_t(), whole.get_mpz_t(), mpz_class(scaled.get_den() * 2).get_mpz_t());
    if (whole == powerOfTen(digits)) { // 9,99… carried to 10,0…
        whole /= 10;
        ++exponent;
    }
    return whole;
}

} // namespace

mpq_class roundToDigits(const mpq_class& value, int digits, DigitRounding rounding)
{
    if (sgn(value) == 0)
        return value;
    const mpq_class magnitude = abs(value);
    const long e = decimalExponent(magnitude);
    const long shift = digits - 1 - e;
    const mpq_class scaled = scaledByTen(magnitude, shift);
    mpz_class whole;
    if (rounding == DigitRounding::TowardZero) {
        // The magnitude is positive, so the floor cuts toward zero for negative values too.
        mpz_fdiv_q(whole.get_mpz_t(), scaled.get_num_mpz_t(), scaled.get_den_mpz_t());
    } else {
        whole = scaled.get_num() * 2 + scaled.get_den();
        mpz_fdiv_q(whole.get_mpz_t(), whole.get_mpz_t(), mpz_class(scaled.get_den() * 2).get_mpz_t());
    }
    // A carry needs no special case here: 9,996 to three digits gives 1000, scaled back to 10.
    mpq_class result = scaledByTen(mpq_class(whole), -shift);
    result.canonicalize();
    return sgn(value) < 0 ? mpq_class(-result) : result;
}

std::string digitsText(const mpq_class& value, int digits, char separator)
{
    if (sgn(value) == 0)
        return "0";
    long e = 0;
    const std::string d = leadingDigits(abs(value), digits, e).get_str();
    std::string text = sgn(value) < 0 ? "-" : "";
    // e already includes a carry: 999,6 to three digits has e = 3 and becomes "1,00E3".
    if (e >= -4 && e < digits) {
        if (e < 0) {
            text += '0';
            text += separator;
            text.append(std::size_t(-e - 1), '0');
            text += d;
        } else {
            text.append(d, 0, std::size_t(e + 1));
            if (std::size_t(e + 1) < d.size()) {
                text += separator;
                text.append(d, std::size_t(e + 1));
            }
        }
        return text;
    }
    text += d[0];
    if (d.size() > 1) {
        text += separator;
        text.append(d, 1);
    }
    text += 'E';
    text += mpz_class(e).get_str();
    return text;
}

} // namespace core
