#include "core/determinant/exactvalue.h"

#include "core/determinant/exactelimination.h"
#include "core/number/numberscan.h"

#include <gmpxx.h>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace core {

namespace {

// The largest determinant, in bits (a bound from the rows' largest entries), that is still
// computed: fraction-free elimination of ten rows of that size takes about 20 ms, well within
// the 50 ms a user waits for it (bench_core_steps).
constexpr double kLargestBits = 100'000;

// sign · digits · 10^exponent, digits without leading zeros ("" for zero).
struct Decimal {
    bool negative = false;
    mpz_class digits;
    std::int64_t exponent = 0;
};

// A text's number syntax, scanned once (core/number/numberscan.h); nullopt when it is no number.
std::optional<NumberParts> scanCell(std::string_view text, char separator)
{
    NumberParts parts;
    if (!scanNumber(text, separator, parts))
        return std::nullopt;
    return parts;
}

// A scanned cell as the exact decimal it writes; nullopt when it is no number.
std::optional<Decimal> readExact(const std::optional<NumberParts>& cell)
{
    if (!cell)
        return std::nullopt;
    const std::string_view whole = cell->significantWhole(), fraction = cell->significantFraction();
    if (whole.empty() && fraction.empty())
        return Decimal {};
    std::string digits;
    digits.reserve(whole.size() + fraction.size());
    digits += whole;
    digits += fraction;
    Decimal value;
    value.negative = cell->negative;
    value.digits.set_str(digits, 10);
    value.exponent = cell->exponent - std::int64_t(cell->fraction.size());
    return value;
}

std::optional<Decimal> readExact(std::string_view text, char separator)
{
    return readExact(scanCell(text, separator));
}

mpz_class powerOfTen(std::int64_t e)
{
    mpz_class p;
    mpz_ui_pow_ui(p.get_mpz_t(), 10, static_cast<unsigned long>(e));
    return p;
}

// Moves the trailing zeros of the digits into the exponent.
void normalise(Decimal& value)
{
    if (value.digits == 0) {
        value.exponent = 0;
        value.negative = false;
        return;
    }
    const mpz_class ten = 10;
    value.exponent
        += std::int64_t(mpz_remove(value.digits.get_mpz_t(), value.digits.get_mpz_t(), ten.get_mpz_t()));
}

// d1 … dk as at most `significant` digits, rounded half away from zero; the position of the
// first digit moves when a carry runs through every digit.
struct Rounded {
    std::string digits;
    std::int64_t point; // value = 0.d1d2… × 10^point
    bool whole;
};

Rounded roundDigits(const Decimal& value, std::size_t significant)
{
    std::string digits = value.digits.get_str();
    std::int64_t point = std::int64_t(digits.size()) + value.exponent;
    bool whole = digits.size() <= significant;
    if (!whole) {
        const bool up = digits[significant] >= '5';
        digits.resize(significant);
        if (up) {
            std::size_t i = significant;
            while (i > 0 && digits[i - 1] == '9')
                digits[--i] = '0';
            if (i == 0) {
                digits.insert(digits.begin(), '1');
                digits.pop_back();
                ++point;
            } else {
                ++digits[i - 1];
            }
        }
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    return { digits, point, whole };
}

// Fixed form from 10^-4 to below 10^20, else d,ddd…E±x: the number text's layout with more digits.
std::string written(bool negative, const Rounded& r, char separator)
{
    std::string out = negative ? "-" : "";
    const auto k = std::int64_t(r.digits.size());
    if (r.point > 20 || r.point < -3) {
        out += r.digits[0];
        if (k > 1) {
            out += separator;
            out += r.digits.substr(1);
        }
        out += 'E';
        out += std::to_string(r.point - 1);
    } else if (r.point <= 0) {
        out += '0';
        out += separator;
        out += std::string(std::size_t(-r.point), '0');
        out += r.digits;
    } else {
        out += r.digits.substr(0, std::size_t(std::min(k, r.point)));
        if (k < r.point)
            out += std::string(std::size_t(r.point - k), '0');
        if (k > r.point) {
            out += separator;
            out += r.digits.substr(std::size_t(r.point));
        }
    }
    return out;
}

std::string written(const Decimal& value, std::size_t significant, char separator)
{
    if (value.digits == 0)
        return "0";
    return written(value.negative, roundDigits(value, significant), separator);
}

// Fraction-free elimination (Bareiss) with row exchanges; every division is exact.
mpz_class bareiss(std::vector<mpz_class>& a, int n)
{
    const auto at = [&](int r, int c) -> mpz_class& { return a[std::size_t(r * n + c)]; };
    mpz_class previous = 1;
    bool negative = false;
    mpz_class t;
    for (int k = 0; k + 1 < n; ++k) {
        if (at(k, k) == 0) {
            int r = k + 1;
            while (r < n && at(r, k) == 0)
                ++r;
            if (r == n)
                return 0;
            for (int c = k; c < n; ++c)
                std::swap(at(k, c), at(r, c));
            negative = !negative;
        }
        for (int i = k + 1; i < n; ++i) {
            for (int j = k + 1; j < n; ++j) {
                mpz_mul(t.get_mpz_t(), at(i, j).get_mpz_t(), at(k, k).get_mpz_t());
                mpz_submul(t.get_mpz_t(), at(i, k).get_mpz_t(), at(k, j).get_mpz_t());
                mpz_divexact(at(i, j).get_mpz_t(), t.get_mpz_t(), previous.get_mpz_t());
            }
        }
        previous = at(k, k);
    }
    mpz_class det = at(n - 1, n - 1);
    return negative ? mpz_class(-det) : det;
}

// |a| / |b| with three significant digits, both not zero, in integers alone: the quotient's
// digits cut after the fifth, which rounds half up as the whole quotient would.
std::string ratio(const Decimal& a, const Decimal& b, char separator)
{
    const auto length = [](const mpz_class& v) { return std::int64_t(v.get_str().size()); };
    const std::int64_t s = length(b.digits) - length(a.digits) + 5;
    mpz_class numerator = a.digits, denominator = b.digits;
    if (s >= 0)
        numerator *= powerOfTen(s);
    else
        denominator *= powerOfTen(-s);
    Decimal r;
    mpz_tdiv_q(r.digits.get_mpz_t(), numerator.get_mpz_t(), denominator.get_mpz_t());
    r.exponent = a.exponent - b.exponent - s;
    normalise(r);
    return written(r, 3, separator);
}

bool sameRounding(const Decimal& a, const Decimal& b, std::size_t significant)
{
    if (a.negative != b.negative)
        return false;
    const Rounded x = roundDigits(a, significant), y = roundDigits(b, significant);
    return x.digits == y.digits && x.point == y.point;
}

// The largest k from 1 to 15 for which the computed value and the exact one, each rounded to k
// significant digits, are the same number; 0 when there is none. Neither is zero. Not the first
// digit where the two part: …308,999 against …309 is right to 14 digits, as …309,00.
int correctDigits(const Decimal& computed, const Decimal& value)
{
    for (std::size_t k = 15; k > 0; --k)
        if (sameRounding(computed, value, k))
            return int(k);
    return 0;
}

// The computed value rounded to `significant` digits, zeros kept to that many: "-198216633309,00".
// In fixed form where its number text is (below 10^15, and from 10^-4 on), else with an exponent.
std::string writtenToDigits(const Decimal& value, std::size_t significant, char separator)
{
    Rounded r = roundDigits(value, significant);
    r.digits.resize(significant, '0');
    if (r.point > 15 || r.point < -3) {
        std::string out = value.negative ? "-" : "";
        out += r.digits[0];
        if (significant > 1) {
            out += separator;
            out += r.digits.substr(1);
        }
        return out + "E" + std::to_string(r.point - 1);
    }
    return written(value.negative, r, separator);
}

// The cells read exactly and normalised, by row; the first that is no number ends the reading.
struct ReadCells {
    std::vector<Decimal> values;
    int row = -1, col = -1; // the unreadable cell
};

// What the syntax alone tells of a cell: whether it is a number, whether it is 0, and how many
// significant digits it has (from its first digit that is not 0 to its last).
struct CellShape {
    bool number = false;
    bool zero = true;
    std::size_t significant = 0;
};

CellShape shapeOf(const std::optional<NumberParts>& cell)
{
    CellShape shape;
    if (!cell)
        return shape;
    shape.number = true;
    const NumberParts& parts = *cell;
    if (parts.significantWhole().empty() && parts.significantFraction().empty())
        return shape;
    shape.zero = false;
    // Both ends of the significant digits, counted over whole and fraction as one string.
    const std::size_t from
        = parts.wholeZeros < parts.whole.size() ? parts.wholeZeros : parts.whole.size() + parts.fractionZeros;
    const auto last = [](std::string_view digits) {
        const char* const p = detail::zerosBefore(digits.data(), digits.data() + digits.size());
        return p == digits.data() ? std::string_view::npos : std::size_t(p - digits.data()) - 1;
    };
    const std::size_t fractionLast = last(parts.fraction);
    const std::size_t to
        = fractionLast != std::string_view::npos ? parts.whole.size() + fractionLast : last(parts.whole);
    shape.significant = to - from + 1;
    return shape;
}

// Each cell scanned once, in reading order, up to the first that is no number.
std::vector<std::optional<NumberParts>> scanCells(
    const std::vector<std::string>& cells, int n, char separator)
{
    std::vector<std::optional<NumberParts>> scanned;
    scanned.reserve(std::size_t(n) * std::size_t(n));
    for (int i = 0; i < n * n; ++i) {
        scanned.push_back(scanCell(cells[std::size_t(i)], separator));
        if (!scanned.back())
            break;
    }
    return scanned;
}

// Before any text is converted: the grid whose determinant is beyond the bound for sure, an
// entry alone being larger (and no row or column of zeros making it 0). Its huge texts then
// cost a scan each, not a conversion.
bool surelyTooLarge(const std::vector<std::optional<NumberParts>>& cells, int n)
{
    std::vector<CellShape> shapes;
    shapes.reserve(std::size_t(n) * std::size_t(n));
    bool huge = false;
    for (int i = 0; i < n * n; ++i) {
        if (std::size_t(i) >= cells.size())
            return false;
        shapes.push_back(shapeOf(cells[std::size_t(i)]));
        if (!shapes.back().number)
            return false; // the reading names the cell
        huge = huge || double(shapes.back().significant) - 1 > kLargestBits / 3.3219280948873623;
    }
    if (!huge)
        return false;
    for (int line = 0; line < n; ++line) {
        bool rowZero = true;
        bool colZero = true;
        for (int k = 0; k < n; ++k) {
            rowZero = rowZero && shapes[std::size_t(line * n + k)].zero;
            colZero = colZero && shapes[std::size_t(k * n + line)].zero;
        }
        if (rowZero || colZero)
            return false;
    }
    return true;
}

ReadCells readCells(const std::vector<std::optional<NumberParts>>& cells, int n)
{
    ReadCells read;
    read.values.reserve(cells.size());
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const std::size_t i = std::size_t(r * n + c);
            auto value = i < cells.size() ? readExact(cells[i]) : std::nullopt;
            if (!value) {
                read.row = r;
                read.col = c;
                return read;
            }
            normalise(*value);
            read.values.push_back(std::move(*value));
        }
    return read;
}

// The power of ten common to each row's entries, then to each column's once the rows' are out:
// what is left are integers with exponents from 0 up, and the powers stand outside the determinant.
struct Scales {
    std::vector<std::int64_t> row, col;
    bool zeroLine = false; // a row or column of zeros: the determinant is 0

    std::int64_t shift(const Decimal& v, int r, int c) const
    {
        return v.exponent - row[std::size_t(r)] - col[std::size_t(c)];
    }
    std::int64_t total() const
    {
        std::int64_t sum = 0;
        for (std::size_t i = 0; i < row.size(); ++i)
            sum += row[i] + col[i];
        return sum;
    }
};

Scales commonScales(const std::vector<Decimal>& values, int n)
{
    const auto value = [&](int r, int c) -> const Decimal& { return values[std::size_t(r * n + c)]; };
    Scales scales;
    scales.row.assign(std::size_t(n), 0);
    scales.col.assign(std::size_t(n), 0);
    for (int r = 0; r < n; ++r) {
        std::optional<std::int64_t> least;
        for (int c = 0; c < n; ++c)
            if (value(r, c).digits != 0)
                least = std::min(least.value_or(value(r, c).exponent), value(r, c).exponent);
        if (!least)
            scales.zeroLine = true;
        scales.row[std::size_t(r)] = least.value_or(0);
    }
    for (int c = 0; c < n && !scales.zeroLine; ++c) {
        std::optional<std::int64_t> least;
        for (int r = 0; r < n; ++r)
            if (value(r, c).digits != 0) {
                const std::int64_t e = value(r, c).exponent - scales.row[std::size_t(r)];
                least = std::min(least.value_or(e), e);
            }
        if (!least)
            scales.zeroLine = true;
        scales.col[std::size_t(c)] = least.value_or(0);
    }
    return scales;
}

// A bound on the scaled determinant's size in bits: the sum over the rows of the largest entry's.
double boundBits(const std::vector<Decimal>& values, int n, const Scales& scales)
{
    double bits = 0;
    for (int r = 0; r < n; ++r) {
        double largest = 0;
        for (int c = 0; c < n; ++c) {
            const Decimal& v = values[std::size_t(r * n + c)];
            if (v.digits == 0)
                continue;
            const double shift = double(scales.shift(v, r, c)) * 3.3219280948873623;
            largest = std::max(largest, double(mpz_sizeinbase(v.digits.get_mpz_t(), 2)) + shift);
        }
        bits += largest + 4;
    }
    return bits;
}

std::vector<mpz_class> scaledIntegers(const std::vector<Decimal>& values, int n, const Scales& scales)
{
    std::vector<mpz_class> a;
    a.reserve(values.size());
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const Decimal& v = values[std::size_t(r * n + c)];
            mpz_class entry = v.digits;
            if (entry != 0)
                entry *= powerOfTen(scales.shift(v, r, c));
            if (v.negative)
                entry = -entry;
            a.push_back(std::move(entry));
        }
    return a;
}

// The determinant of the scaled integers, with the scales' powers of ten put back.
Decimal determinantOf(std::vector<mpz_class> a, int n, std::int64_t scale)
{
    const mpz_class d = n == 1 ? a[0] : bareiss(a, n);
    Decimal det;
    det.negative = d < 0;
    det.digits = abs(d);
    det.exponent = scale;
    normalise(det);
    return det;
}

// The value's fields: its whole digits, 20 of them written out, and a short fraction.
void describe(const Decimal& det, char separator, ExactDeterminant& result)
{
    result.zero = det.digits == 0;
    result.negative = det.negative;
    result.digits = det.digits.get_str();
    result.exponent = det.exponent;
    result.decimal = written(det, 20, separator);
    result.decimalWhole = det.digits == 0 || det.digits.get_str().size() <= 20;
    if (det.exponent < 0 && det.exponent >= -20 && det.digits.get_str().size() <= 20) {
        mpz_class numerator = det.digits, denominator = powerOfTen(-det.exponent);
        mpz_class common;
        mpz_gcd(common.get_mpz_t(), numerator.get_mpz_t(), denominator.get_mpz_t());
        numerator /= common;
        denominator /= common;
        if (numerator.get_str().size() <= 12 && denominator.get_str().size() <= 12)
            result.fraction = (det.negative ? "-" : "") + numerator.get_str() + "/" + denominator.get_str();
    }
}

// The computed text beside the value: equal or not, and by how much.
void compare(const Decimal& det, std::string_view computed, char separator, ExactDeterminant& result)
{
    auto shown = readExact(computed, separator);
    if (!shown)
        return;
    normalise(*shown);
    result.compared = true;
    result.computed = std::string(computed);
    // shown − det, exactly, over the smaller of the two exponents.
    const auto signedDigits = [](const Decimal& v) { return v.negative ? mpz_class(-v.digits) : v.digits; };
    const std::int64_t low = std::min(shown->exponent, det.exponent);
    const mpz_class difference = signedDigits(*shown) * powerOfTen(shown->exponent - low)
        - signedDigits(det) * powerOfTen(det.exponent - low);
    result.equal = difference == 0;
    Decimal diff;
    diff.negative = difference < 0;
    diff.digits = abs(difference);
    diff.exponent = low;
    normalise(diff);
    result.difference = written(diff, 20, separator);
    if (!result.zero && !result.equal)
        result.relative = ratio(diff, det, separator);
    else if (!result.zero)
        result.relative = "0";
    if (result.zero)
        return;
    result.correctDigits = result.equal ? 15 : shown->digits == 0 ? 0 : correctDigits(*shown, det);
    if (result.correctDigits > 0)
        result.correctPart = writtenToDigits(*shown, std::size_t(result.correctDigits), separator);
}

} // namespace

ExactDeterminant exactDeterminant(
    const std::vector<std::string>& cells, int order, char separator, std::string_view computed)
{
    ExactDeterminant result;
    const int n = order;
    const std::vector<std::optional<NumberParts>> scanned = scanCells(cells, n, separator);
    if (n > 0 && surelyTooLarge(scanned, n)) {
        result.outcome = ExactDeterminant::Outcome::TooLarge;
        return result;
    }
    ReadCells read = readCells(scanned, n);
    if (read.row >= 0) {
        result.outcome = ExactDeterminant::Outcome::Unreadable;
        result.row = read.row;
        result.col = read.col;
        return result;
    }
    Decimal det;
    if (n <= 0) {
        det.digits = 1;
    } else if (const Scales scales = commonScales(read.values, n); !scales.zeroLine) {
        if (boundBits(read.values, n, scales) > kLargestBits) {
            result.outcome = ExactDeterminant::Outcome::TooLarge;
            return result;
        }
        det = determinantOf(scaledIntegers(read.values, n, scales), n, scales.total());
    }
    describe(det, separator, result);
    if (!computed.empty())
        compare(det, computed, separator, result);
    return result;
}

namespace {

// A number text of at most 19 significant digits as the reduced fraction it writes, without a
// greatest common divisor: its denominator, a power of ten, shares only twos and fives with the
// digits, which are taken out by counting. False when the text has more digits.
bool readShortExact(const NumberParts& parts, mpq_class& q)
{
    std::uint64_t digits = 0;
    int count = 0;
    for (const std::string_view part : { parts.whole, parts.fraction })
        for (const char c : part) {
            if (count == 0 && c == '0')
                continue;
            if (++count > 19)
                return false;
            digits = digits * 10 + std::uint64_t(c - '0');
        }
    if (digits == 0) {
        q = 0;
        return true;
    }
    const std::int64_t exponent = std::int64_t(parts.exponent) - std::int64_t(parts.fraction.size());
    mpz_ptr numerator = q.get_num_mpz_t();
    mpz_ptr denominator = q.get_den_mpz_t();
    std::uint64_t twos = 0, fives = 0;
    const std::uint64_t places = exponent < 0 ? std::uint64_t(-exponent) : 0;
    while (twos < places && digits % 2 == 0) {
        digits /= 2;
        ++twos;
    }
    while (fives < places && digits % 5 == 0) {
        digits /= 5;
        ++fives;
    }
    // Through mpz_import: an unsigned long has 32 bits on Windows.
    mpz_import(numerator, 1, 1, sizeof digits, 0, 0, &digits);
    if (exponent > 0) {
        mpz_class power;
        mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(exponent));
        mpz_mul(numerator, numerator, power.get_mpz_t());
    }
    if (parts.negative)
        mpz_neg(numerator, numerator);
    mpz_ui_pow_ui(denominator, 5, static_cast<unsigned long>(places - fives));
    mpz_mul_2exp(denominator, denominator, static_cast<mp_bitcnt_t>(places - twos));
    return true;
}

} // namespace

// The exact elimination's reading of a cell: the same grammar, as a rational.
std::optional<mpq_class> readExactNumber(std::string_view text, char separator)
{
    NumberParts parts;
    if (!scanNumber(text, separator, parts))
        return std::nullopt;
    mpq_class q;
    if (readShortExact(parts, q))
        return q;
    const auto value = readExact(text, separator);
    if (!value)
        return std::nullopt;
    q = value->negative ? mpz_class(-value->digits) : value->digits;
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10,
        static_cast<unsigned long>(value->exponent < 0 ? -value->exponent : value->exponent));
    if (value->exponent < 0)
        q /= mpq_class(power);
    else
        q *= mpq_class(power);
    return q;
}

ExactText exactText(const mpq_class& value, int significant, char separator)
{
    if (value == 0)
        return { "0", true };
    const mpz_class& p = value.get_num();
    const mpz_class& q = value.get_den();
    const auto length = [](const mpz_class& v) { return std::int64_t(mpz_sizeinbase(v.get_mpz_t(), 10)); };
    // Digits enough past the last one kept that cutting the quotient rounds as the whole would.
    const std::int64_t s = length(q) - length(p) + significant + 2;
    mpz_class numerator = abs(p), denominator = q;
    if (s >= 0)
        numerator *= powerOfTen(s);
    else
        denominator *= powerOfTen(-s);
    Decimal d;
    d.negative = p < 0;
    mpz_class rest;
    mpz_tdiv_qr(d.digits.get_mpz_t(), rest.get_mpz_t(), numerator.get_mpz_t(), denominator.get_mpz_t());
    d.exponent = -s;
    normalise(d);
    const Rounded r = roundDigits(d, std::size_t(significant));
    return { written(d.negative, r, separator), rest == 0 && r.whole };
}

} // namespace core
