// The software 80-bit type against the x87, bit for bit: one harness over a table of
// operation kinds, each run on millions of seeded random operand pairs drawn to reach every
// binade, the denormals and the smallest normal, the overflow threshold, exact halfway ties,
// signed zeros, NaNs and infinities, and results that cancel. On each type, too, the value the
// number text's writer hands back against the reading of its text.
//
// A fresh seed each run, printed on failure; VELQUOR_DIFFERENTIAL_SEED=<seed> replays one and
// VELQUOR_DIFFERENTIAL_SCALE=<k> draws k times as many pairs (tools/differential-long.sh).

#include "core/number/errors.h"
#include "core/number/extended.h"
#include "core/number/numtext.h"
#include "core/number/numtext_internal.h"

#include <QtTest>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

using core::Extended;

// Integers convert implicitly; bool and the character types not at all.
static_assert(std::is_convertible_v<int, Extended>);
static_assert(std::is_convertible_v<std::uint64_t, Extended>);
static_assert(std::is_convertible_v<std::int8_t, Extended>);
static_assert(!std::is_constructible_v<Extended, bool>);
static_assert(!std::is_constructible_v<Extended, char>);
static_assert(!std::is_constructible_v<Extended, wchar_t>);
static_assert(!std::is_constructible_v<Extended, char8_t>);
static_assert(!std::is_constructible_v<Extended, char16_t>);
static_assert(!std::is_constructible_v<Extended, char32_t>);

namespace {

// xoshiro256**: fast enough that drawing costs less than the operations drawn for.
class Random {
public:
    explicit Random(std::uint64_t seed)
    {
        for (auto& word : state_) {
            seed += 0x9E3779B97F4A7C15ULL; // splitmix64
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
            word = z ^ (z >> 31);
        }
    }
    std::uint64_t operator()()
    {
        const std::uint64_t result = std::rotl(state_[1] * 5, 7) * 9;
        const std::uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = std::rotl(state_[3], 45);
        return result;
    }
    std::uint64_t below(std::uint64_t bound) { return (*this)() % bound; }
    int between(int low, int high) { return low + int(below(std::uint64_t(high - low + 1))); }

private:
    std::uint64_t state_[4];
};

constexpr int kBias = Extended::kBias;
constexpr std::uint64_t kIntegerBit = Extended::kIntegerBit;

std::uint16_t signOf(Random& random)
{
    return (random() & 1) ? Extended::kSign : 0;
}

// A significand whose bits below the top `kept` are zero (kept >= 1).
std::uint64_t shortSignificand(Random& random, int kept)
{
    const std::uint64_t bits = random() | kIntegerBit;
    return kept >= 64 ? bits : bits & ~(~0ULL >> kept);
}

Extended normal(std::uint16_t sign, int biased, std::uint64_t significand)
{
    return Extended::fromBits(std::uint16_t(sign | std::clamp(biased, 1, 0x7FFE)), significand | kIntegerBit);
}

// One operand from every part of the format.
Extended anyOperand(Random& random)
{
    const std::uint16_t sign = signOf(random);
    switch (random.below(16)) {
    case 0: // a denormal of any size
        return Extended::fromBits(sign, (random() & ~kIntegerBit) >> random.below(64));
    case 1: { // the edges of the format
        static constexpr std::uint16_t kExponents[]
            = { 0, 1, 2, 0x7FFD, 0x7FFE, kBias - 1, kBias, kBias + 1 };
        static constexpr std::uint64_t kSignificands[] = { kIntegerBit, ~0ULL, kIntegerBit | 1, ~0ULL - 1 };
        const std::uint16_t e = kExponents[random.below(8)];
        const std::uint64_t m = kSignificands[random.below(4)];
        return Extended::fromBits(sign | e, e == 0 ? (random() & 1 ? m & ~kIntegerBit : 1) : m);
    }
    case 2: { // zeros, infinities, NaNs (quiet and signalling, any payload), and the encodings
        // the x87 never makes: unnormals and pseudo-infinities (refused), pseudo-denormals (read)
        switch (random.below(8)) {
        case 0:
        case 1:
            return Extended::fromBits(sign, 0);
        case 2:
            return Extended::fromBits(sign | 0x7FFF, kIntegerBit);
        case 3:
        case 4:
            return Extended::fromBits(sign | 0x7FFF, kIntegerBit | std::max<std::uint64_t>(random() >> 1, 1));
        case 5:
            return Extended::fromBits(std::uint16_t(sign | (1 + random.below(0x7FFF))), random() >> 1);
        default:
            return Extended::fromBits(sign, random() | kIntegerBit);
        }
    }
    case 3:
    case 4: // few significant bits: exact results, ties
        return normal(
            sign, int(1 + random.below(0x7FFE)), shortSignificand(random, int(1 + random.below(64))));
    case 5: { // integers, and integers and a half, for the conversions
        const int bits = int(1 + random.below(64));
        const int e = kBias + bits - 1 - int(random.below(2));
        return normal(sign, e, shortSignificand(random, bits));
    }
    case 6: // near 1
        return normal(sign, kBias + int(random.below(128)) - 64, random());
    default: // every binade alike
        return normal(sign, int(1 + random.below(0x7FFE)), random());
    }
}

struct Pair {
    Extended a;
    Extended b;
};

// A second operand related to the first: aligned close to it, cancelling it, or putting a
// product or quotient at the edge of the range.
Extended relatedOperand(Random& random, Extended a)
{
    const std::uint16_t sign = signOf(random);
    const int ea = std::max(a.biasedExponent(), 1);
    switch (random.below(6)) {
    case 0: // the same magnitude give or take a few units in the last place
        return Extended::fromBits(sign | a.biasedExponent(), a.significand() + random.below(9) - 4);
    case 1: // the binade below, at its top: a - b cancels across the binade
        return normal(sign, ea - 1, ~0ULL - random.below(4));
    case 2: // products near overflow and underflow
        return normal(
            sign, 2 * kBias - ea + (random() & 1 ? 0x3FFF : -0x3FFF) + random.between(-70, 70), random());
    case 3: // quotients near overflow and underflow
        return normal(sign, ea - (random() & 1 ? 0x3FFF : -0x3FFF) + random.between(-70, 70), random());
    default: // within the reach of an addition's alignment
        return normal(sign, ea + random.between(-70, 70), random());
    }
}

// Exact halfway cases, one way for each operation that can meet one.
Pair additionTie(Random& random)
{
    // b's last bit falls exactly half a unit below a's last place.
    const Extended a = normal(signOf(random), int(64 + random.below(0x7FFE - 128)), random());
    const int d = int(1 + random.below(63));
    const std::uint64_t m = ((random() | kIntegerBit) & (~0ULL << d)) | (1ULL << (d - 1));
    return { a, normal(signOf(random), a.biasedExponent() - d, m) };
}
Pair multiplicationTie(Random& random)
{
    // Odd significands of k1 and k2 bits, k1 + k2 = 65 or 66: the product has 65 or 66 bits.
    const int k1 = int(2 + random.below(63));
    const int k2 = std::clamp(int(65 + random.below(2)) - k1, 1, 64);
    const std::uint64_t m1 = shortSignificand(random, k1) | (1ULL << (64 - k1));
    const std::uint64_t m2 = shortSignificand(random, k2) | (1ULL << (64 - k2));
    const int ea = int(1 + random.below(0x7FFE));
    // Mostly a normal product; one in four in the denormal range, where ties come in all sizes.
    const int eb = random.below(4) == 0 ? kBias - ea - int(random.below(70))
                                        : 2 * kBias - ea + random.between(-8000, 8000);
    return { normal(signOf(random), ea, m1), normal(signOf(random), eb, m2) };
}
[[maybe_unused]] Pair divisionTie(Random& random)
{
    // A quotient of few bits, exact, landing on the denormal grid with half a unit left over.
    const std::uint64_t m = shortSignificand(random, int(1 + random.below(40)));
    const int ea = int(1 + random.below(0x3FFF));
    const int eb = ea + kBias - 1 + int(random.below(66));
    return { normal(signOf(random), ea, m),
        normal(signOf(random), eb, random() & 1 ? kIntegerBit : 0xC000000000000000ULL) };
}
Pair doubleTie(Random& random)
{
    // The eleven bits a double drops are 10000000000; or the same below a denormal double.
    const int shift = random.below(2) == 0 ? 0 : int(1 + random.below(52));
    const std::uint64_t m
        = (((random() | kIntegerBit) >> (11 + shift)) << (11 + shift)) | (1ULL << (10 + shift));
    const int e = shift == 0 ? kBias + random.between(-1022, 1023) : kBias - 1022 - shift;
    return { normal(signOf(random), e, m), Extended() };
}
Pair integerTie(Random& random)
{
    // An odd number of halves: k + 1/2.
    const int bits = int(2 + random.below(63));
    return { normal(signOf(random), kBias + bits - 2, shortSignificand(random, bits) | (1ULL << (64 - bits))),
        Extended() };
}

// One result, whatever its type: a number's 80 bits, a double's 64, an integer, or a text.
struct Result {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    std::string text;
    bool operator==(const Result&) const = default;
};

Result of(Extended x)
{
    return { x.significand(), x.signAndExponent(), {} };
}
[[maybe_unused]] Result of(double x)
{
    return { std::bit_cast<std::uint64_t>(x), 0, {} };
}
[[maybe_unused]] Result ofInteger(std::int64_t x)
{
    return { std::uint64_t(x), 0, {} };
}
QString describe(const Result& r)
{
    const QString bits
        = QStringLiteral("%1:%2").arg(r.high, 4, 16, QLatin1Char('0')).arg(r.low, 16, 16, QLatin1Char('0'));
    return r.text.empty() ? bits
                          : QString::fromStdString(r.text) + QStringLiteral(" (") + bits + QLatin1Char(')');
}
QString describe(Extended x)
{
    return describe(of(x));
}

// The comparisons as six bits.
template <class N> Result comparisons(N a, N b)
{
    return { std::uint64_t(
                 (a == b) | (a != b) << 1 | (a < b) << 2 | (a <= b) << 3 | (a > b) << 4 | (a >= b) << 5),
        0, {} };
}

// The program's checked operations: the result, or which error.
template <class N> Result checkedOperation(N a, N b, unsigned which)
{
    try {
        switch (which % 5) {
        case 0:
            return of(Extended(core::add(a, b)));
        case 1:
            return of(Extended(core::subtract(a, b)));
        case 2:
            return of(Extended(core::multiply(a, b)));
        case 3:
            return of(Extended(core::divide(a, b)));
        default:
            return of(core::storeDouble(a));
        }
    } catch (const core::Error& error) {
        return { 0, 0, error.what() };
    }
}

// A number's text and its reading back, or the reading of a text made from the pair.
template <class N> Result textAndReading(N a, Extended b)
{
    std::string text;
    if (b.significand() & 1) {
        text = core::numberText(a, (b.significand() & 2) ? ',' : '.');
        N back;
        if (core::detail::tryReadNumber(text, (b.significand() & 2) ? ',' : '.', back))
            return { of(Extended(back)).low, of(Extended(back)).high, text };
        return { 0, 0, text + " does not read back" };
    }
    // Up to 25 digits, a separator somewhere, an exponent: the general reading.
    const std::uint64_t bits = b.significand();
    text = std::to_string(core::signBit(a) ? ~Extended(a).significand() : Extended(a).significand());
    text = text.substr(0, 1 + bits % 25);
    text.insert(std::size_t(bits >> 8) % (text.size() + 1), 1, ',');
    text += "E" + std::to_string(int((bits >> 16) % 10000) - 5000);
    N value;
    if (!core::detail::tryReadNumber(text, ',', value))
        return { 0, 0, text + " refused" };
    return { of(Extended(value)).low, of(Extended(value)).high, text };
}

// The number a round-trip pair writes: a as drawn, or, for half the pairs, a's sign and
// significand (cut to 1 to 64 bits) moved to a binade between 2^-14 and 2^60, where the fixed
// form, its padding zeros and the whole numbers are.
Extended numberToWrite(const Pair& p)
{
    const std::uint64_t bits = p.b.significand();
    if (!(bits & 4))
        return p.a;
    const int kept = 1 + int((bits >> 16) % 64);
    const std::uint64_t significand = p.a.significand() & (kept >= 64 ? ~0ULL : ~(~0ULL >> kept));
    return normal(std::uint16_t(p.a.signAndExponent() & Extended::kSign), kBias - 14 + int((bits >> 8) % 75),
        significand);
}

// What the writer hands back with a number's text, against the reading of that text: the same
// bits, or both refuse it.
template <class N> Result writersReadBack(const Pair& p)
{
    const char separator = (p.b.significand() & 2) ? ',' : '.';
    char buffer[core::kNumberTextCapacity];
    std::size_t length;
    const N back = core::numberTextReadBack(static_cast<N>(numberToWrite(p)), separator, buffer, length);
    const std::string text(buffer, length);
    if (!core::isFinite(back))
        return { 0, 0, text + " refused" };
    return { of(Extended(back)).low, of(Extended(back)).high, text };
}
template <class N> Result readingOfText(const Pair& p)
{
    const char separator = (p.b.significand() & 2) ? ',' : '.';
    const std::string text = core::numberText(static_cast<N>(numberToWrite(p)), separator);
    N value;
    if (!core::detail::tryReadNumber(text, separator, value))
        return { 0, 0, text + " refused" };
    return { of(Extended(value)).low, of(Extended(value)).high, text };
}

// A scaling on the integers from a pair: digits of any length, a quarter of them multiples of a
// power of five (quotients that come out exact or nearly), and 0 < |e| < 512.
struct IntegerScaling {
    std::uint64_t digits;
    int e;
};
IntegerScaling integerScalingOf(const Pair& p)
{
    const std::uint64_t bits = p.b.significand();
    std::uint64_t digits = p.a.significand() >> (bits % 64);
    if ((bits >> 16) % 4 == 0) {
        std::uint64_t power = 1;
        for (int j = int((bits >> 20) % 27); j > 0; --j)
            power *= 5;
        digits = power * (1 + (digits % ((std::uint64_t(1) << 62) / power)));
    }
    // Mostly one factor, as the number texts take it; now and then two.
    const int magnitude = (bits >> 30) % 4 == 0 ? 1 + int((bits >> 8) % 511) : 1 + int((bits >> 8) % 31);
    return { digits == 0 ? 1 : digits, (bits >> 40) & 1 ? magnitude : -magnitude };
}

// The digit integer and the decimal exponent of the magnitude of a number a round-trip pair
// writes, where it is normal (the writer asks for them nowhere else).
template <class N> [[maybe_unused]] Result eighteenDigitsOf(const Pair& p)
{
    const Extended m = numberToWrite(p).magnitude();
    if (m.isNaN() || !m.isFinite() || m.biasedExponent() == 0)
        return { 0, 0, "not normal" };
    const auto [digits, exponent] = core::detail::eighteenDigits(static_cast<N>(m));
    return { digits, std::uint64_t(exponent), {} };
}

[[maybe_unused]] int scaleExponent(Extended b)
{
    return int(b.significand() % 10239) - 5119;
}

#if VELQUOR_HAS_X87
long double x87(Extended x)
{
    return static_cast<long double>(x);
}
Result of(long double x)
{
    return of(Extended(x));
}
std::int32_t fistp32(long double x)
{
    std::int32_t result;
    asm("fistpl %0" : "=m"(result) : "t"(x) : "st");
    return result;
}
#endif

struct Kind {
    const char* name;
    std::int64_t pairs; // each run; VELQUOR_DIFFERENTIAL_SCALE multiplies them
    Result (*software)(const Pair&);
    Result (*reference)(const Pair&); // the x87, or for the 128-bit steps the compiler's
    Pair (*tie)(Random&); // exact halfway cases of this operation, if it has any
    bool needsX87;
};

// Every operation and conversion the program's numbers go through.
const Kind kKinds[] = {
#if VELQUOR_HAS_X87
    { "add", 10'000'000, [](const Pair& p) { return of(p.a + p.b); },
        [](const Pair& p) { return of(x87(p.a) + x87(p.b)); }, additionTie, true },
    { "subtract", 10'000'000, [](const Pair& p) { return of(p.a - p.b); },
        [](const Pair& p) { return of(x87(p.a) - x87(p.b)); },
        [](Random& r) {
            Pair p = additionTie(r);
            p.b = -p.b;
            return p;
        },
        true },
    { "multiply", 10'000'000, [](const Pair& p) { return of(p.a * p.b); },
        [](const Pair& p) { return of(x87(p.a) * x87(p.b)); }, multiplicationTie, true },
    { "divide", 10'000'000, [](const Pair& p) { return of(p.a / p.b); },
        [](const Pair& p) { return of(x87(p.a) / x87(p.b)); }, divisionTie, true },
    { "compare", 10'000'000, [](const Pair& p) { return comparisons(p.a, p.b); },
        [](const Pair& p) { return comparisons(x87(p.a), x87(p.b)); }, nullptr, true },
    { "to double", 10'000'000, [](const Pair& p) { return of(double(p.a)); },
        [](const Pair& p) { return of(double(x87(p.a))); }, doubleTie, true },
    { "to 64-bit integer (fistp)", 10'000'000, [](const Pair& p) { return ofInteger(p.a.nearestInt64()); },
        [](const Pair& p) { return ofInteger(core::nearestInteger(x87(p.a))); }, integerTie, true },
    { "to 32-bit integer (fistp)", 10'000'000, [](const Pair& p) { return ofInteger(p.a.nearestInt32()); },
        [](const Pair& p) { return ofInteger(fistp32(x87(p.a))); }, integerTie, true },
    { "from 64-bit integers, signed and unsigned", 10'000'000,
        [](const Pair& p) {
            const std::uint64_t m = p.a.significand() >> (p.b.significand() % 64);
            return of(p.b.signBit() ? Extended(std::int64_t(m)) : Extended(m));
        },
        [](const Pair& p) {
            const std::uint64_t m = p.a.significand() >> (p.b.significand() % 64);
            return of(
                p.b.signBit() ? static_cast<long double>(std::int64_t(m)) : static_cast<long double>(m));
        },
        nullptr, true },
    { "from 32-bit integers", 10'000'000,
        [](const Pair& p) {
            return of(Extended(std::int32_t(p.a.significand() >> (p.b.significand() % 64))));
        },
        [](const Pair& p) {
            return of(static_cast<long double>(std::int32_t(p.a.significand() >> (p.b.significand() % 64))));
        },
        nullptr, true },
    { "from double", 10'000'000,
        [](const Pair& p) {
            return of(Extended(std::bit_cast<double>(p.a.significand() ^ p.b.significand())));
        },
        [](const Pair& p) {
            return of(static_cast<long double>(std::bit_cast<double>(p.a.significand() ^ p.b.significand())));
        },
        nullptr, true },
    { "scale by a power of ten", 2'000'000,
        [](const Pair& p) { return of(core::scaleByPowerOfTen(p.a, scaleExponent(p.b))); },
        [](const Pair& p) { return of(core::scaleByPowerOfTen(x87(p.a), scaleExponent(p.b))); }, nullptr,
        true },
    { "eighteen digits of a number text", 2'000'000,
        [](const Pair& p) { return eighteenDigitsOf<Extended>(p); },
        [](const Pair& p) { return eighteenDigitsOf<long double>(p); }, nullptr, true },
    { "checked arithmetic and double store", 1'000'000,
        [](const Pair& p) { return checkedOperation(p.a, p.b, unsigned(p.a.significand() >> 61)); },
        [](const Pair& p) { return checkedOperation(x87(p.a), x87(p.b), unsigned(p.a.significand() >> 61)); },
        nullptr, true },
    { "number text and reading", 300'000, [](const Pair& p) { return textAndReading(p.a, p.b); },
        [](const Pair& p) { return textAndReading(x87(p.a), p.b); }, nullptr, true },
#endif
    // The round trip on each number type: no x87 reference, the reading of the text is the one.
    { "number text's read-back, software type", 1'000'000, writersReadBack<Extended>, readingOfText<Extended>,
        nullptr, false },
#if VELQUOR_HAS_X87
    { "number text's read-back, x87", 1'000'000, writersReadBack<long double>, readingOfText<long double>,
        nullptr, true },
#endif
    { "scaling by a power of ten on the integers", 2'000'000,
        [](const Pair& p) {
            const auto [digits, e] = integerScalingOf(p);
            return of(core::detail::scaledDigits(digits, e));
        },
        [](const Pair& p) {
            const auto [digits, e] = integerScalingOf(p);
            return of(core::scaleByPowerOfTen(Extended(digits), e));
        },
        nullptr, false },
#if defined(__SIZEOF_INT128__)
    { "128-bit product, portable steps", 10'000'000,
        [](const Pair& p) {
            const auto r = core::wide::multiplyPortable(p.a.significand(), p.b.significand());
            return Result { r.lo, r.hi, {} };
        },
        [](const Pair& p) {
            const auto r = core::wide::multiply(p.a.significand(), p.b.significand());
            return Result { r.lo, r.hi, {} };
        },
        nullptr, false },
    { "128-bit quotient, portable steps", 10'000'000,
        [](const Pair& p) {
            const std::uint64_t d = p.b.significand() | kIntegerBit;
            std::uint64_t r = 0;
            const std::uint64_t q
                = core::wide::dividePortable(p.a.significand() % d, p.b.significand() * 3, d, r);
            return Result { q, r, {} };
        },
        [](const Pair& p) {
            const std::uint64_t d = p.b.significand() | kIntegerBit;
            __extension__ const unsigned __int128 n
                = (static_cast<unsigned __int128>(p.a.significand() % d) << 64) | (p.b.significand() * 3);
            return Result { std::uint64_t(n / d), std::uint64_t(n % d), {} };
        },
        nullptr, false },
#endif
};

Pair drawPair(Random& random, const Kind& kind)
{
    const unsigned how = unsigned(random.below(16));
    if (how < 2 && kind.tie)
        return kind.tie(random);
    const Extended a = anyOperand(random);
    if (how < 7)
        return { a, anyOperand(random) };
    return { a, relatedOperand(random, a) };
}

struct Mismatch {
    std::int64_t index = -1;
    Pair pair;
    Result software;
    Result reference;
};

std::uint64_t seedOfThisRun()
{
    if (const char* text = std::getenv("VELQUOR_DIFFERENTIAL_SEED"))
        return std::strtoull(text, nullptr, 0);
    return std::random_device {}() ^ (std::uint64_t(std::random_device {}()) << 32);
}
std::uint64_t seed()
{
    static const std::uint64_t value = seedOfThisRun();
    return value;
}

std::int64_t scaleOfThisRun()
{
    const char* text = std::getenv("VELQUOR_DIFFERENTIAL_SCALE");
    return text ? std::max<std::int64_t>(1, std::strtoll(text, nullptr, 10)) : 1;
}

// The pairs in a fixed number of chunks, each its own generator, so a seed replays the same
// pairs however many threads share them.
constexpr int kChunks = 64;

Mismatch runKind(const Kind& kind, std::uint64_t seed, std::int64_t pairs)
{
    std::vector<Mismatch> found(kChunks);
    std::atomic<int> next { 0 };
    std::atomic<bool> failed { false };
    const auto work = [&] {
#if VELQUOR_HAS_X87
        // 64-bit precision, to nearest, all masked: as the program sets it. A new thread's mode is
        // the system's (53-bit precision on Windows).
        const std::uint16_t word = 0x037F;
        __asm__ volatile("fldcw %0" : : "m"(word));
#endif
        for (int chunk; (chunk = next++) < kChunks && !failed;) {
            Random random(seed ^ (std::uint64_t(chunk) * 0xD1B54A32D192ED03ULL));
            const std::int64_t begin = pairs * chunk / kChunks, end = pairs * (chunk + 1) / kChunks;
            for (std::int64_t i = begin; i < end; ++i) {
                const Pair pair = drawPair(random, kind);
                Result software = kind.software(pair);
                Result reference = kind.reference(pair);
                if (software != reference) [[unlikely]] {
                    found[chunk] = { i, pair, std::move(software), std::move(reference) };
                    failed = true;
                    break;
                }
            }
        }
    };
    // Up to 8 threads: ctest runs 8 tests at a time, and the others should get their share.
    std::vector<std::thread> threads(std::max(1U, std::min(8U, std::thread::hardware_concurrency())));
    for (auto& thread : threads)
        thread = std::thread(work);
    for (auto& thread : threads)
        thread.join();
    for (const Mismatch& m : found)
        if (m.index >= 0)
            return m;
    return {};
}

} // namespace

class TestExtended : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void differential_data();
    void differential();
    void tiesAreExactHalfways();
    void specialValues();
    void limitsAsTheX87();
};

// One seed for the whole run, named up front as well as with a failure.
void TestExtended::initTestCase()
{
    qInfo("seed 0x%016llx, %lld times the pairs", static_cast<unsigned long long>(seed()),
        static_cast<long long>(scaleOfThisRun()));
}

void TestExtended::differential_data()
{
    QTest::addColumn<int>("kind");
    for (int k = 0; k < int(std::size(kKinds)); ++k)
        QTest::newRow(kKinds[k].name) << k;
}

void TestExtended::differential()
{
    QFETCH(int, kind);
    const Kind& k = kKinds[kind];
    if (k.needsX87 && !core::kHasX87)
        QSKIP("no x87 on this target");
    // Each kind its own stream of the run's seed.
    const std::uint64_t seed = ::seed();
    const std::int64_t pairs = k.pairs * scaleOfThisRun();
    const Mismatch m = runKind(k, seed ^ (std::uint64_t(kind + 1) << 56), pairs);
    if (m.index >= 0) {
        QFAIL(qPrintable(
            QStringLiteral("%1: pair %2 of seed %3 (VELQUOR_DIFFERENTIAL_SEED=%3 replays it), "
                           "a = %4, b = %5: software %6, reference %7")
                .arg(QString::fromLatin1(k.name))
                .arg(m.index)
                .arg(QStringLiteral("0x%1").arg(seed, 16, 16, QLatin1Char('0')))
                .arg(describe(m.pair.a), describe(m.pair.b), describe(m.software), describe(m.reference))));
    }
}

// The tie generators draw what they claim, checked with exact integer arithmetic.
void TestExtended::tiesAreExactHalfways()
{
    Random random(12345);
    int products = 0;
    for (int i = 0; i < 10000; ++i) {
        const Pair add = additionTie(random);
        const int d = add.a.biasedExponent() - add.b.biasedExponent();
        // b's lowest bit lies exactly one place below a's last.
        QCOMPARE(std::countr_zero(add.b.significand()), d - 1);

        const Pair mul = multiplicationTie(random);
        const auto p = core::wide::multiply(mul.a.significand(), mul.b.significand());
        // Normalised to 128 bits, a product of 65 significant bits leaves exactly a half below.
        const std::uint64_t below = std::countl_zero(p.hi) == 0 ? p.lo : p.lo << 1;
        if (below == kIntegerBit)
            ++products;

        // The bits a double drops: 11 for a normal double, more below the normal doubles.
        const Pair toDouble = doubleTie(random);
        const int dropped = 11 + std::max(0, kBias - 1022 - toDouble.a.biasedExponent());
        QCOMPARE(std::countr_zero(toDouble.a.significand()), dropped - 1);

        const Pair toInteger = integerTie(random);
        const int fractionBits = kBias + 63 - toInteger.a.biasedExponent();
        QCOMPARE(std::countr_zero(toInteger.a.significand()), fractionBits - 1);
    }
    // About half the multiplication pairs have 65 bits (the others 66).
    QVERIFY2(products > 3000, qPrintable(QString::number(products)));
}

// A few values spelled out, so a reader sees the format's edges without the x87.
void TestExtended::specialValues()
{
    const Extended largest = std::numeric_limits<Extended>::max();
    const Extended smallest = std::numeric_limits<Extended>::min();
    const Extended tiny = std::numeric_limits<Extended>::denorm_min();
    QCOMPARE(describe(largest + largest), QStringLiteral("7fff:8000000000000000"));
    QCOMPARE(describe(-largest * 2), QStringLiteral("ffff:8000000000000000"));
    QCOMPARE(describe(smallest / 2), QStringLiteral("0000:4000000000000000"));
    QCOMPARE(describe(tiny / 2), QStringLiteral("0000:0000000000000000")); // a tie: to even, 0
    QCOMPARE(describe(tiny * 3 / 2), QStringLiteral("0000:0000000000000002")); // 1.5: to even, 2
    QCOMPARE(describe(-tiny / 4), QStringLiteral("8000:0000000000000000")); // the sign stays
    QCOMPARE(describe(Extended(1) - Extended(1)), QStringLiteral("0000:0000000000000000"));
    QCOMPARE(describe(-Extended(0) + -Extended(0)), QStringLiteral("8000:0000000000000000"));
    QCOMPARE(describe(Extended(0) / Extended(0)), QStringLiteral("ffff:c000000000000000"));
    QVERIFY(Extended(0) == -Extended(0));
    QVERIFY(!(Extended(0) < -Extended(0)));
    const Extended nan = Extended(0) / Extended(0);
    QVERIFY(nan != nan);
    QVERIFY(!(nan < 1) && !(nan >= 1));
    QCOMPARE(double(Extended(1) / 3), 1.0 / 3);
    QCOMPARE(std::bit_cast<std::uint64_t>(double(tiny)), 0ULL);
    QCOMPARE(Extended(2.5).nearestInt64(), std::int64_t(2));
    QCOMPARE(Extended(-3.5).nearestInt64(), std::int64_t(-4));
    QCOMPARE(Extended(3e9).nearestInt32(), std::numeric_limits<std::int32_t>::min());
}

// What numeric_limits says of the software type is what it says of the x87's long double.
void TestExtended::limitsAsTheX87()
{
#if VELQUOR_HAS_X87
    using E = std::numeric_limits<Extended>;
    using L = std::numeric_limits<long double>;
    QCOMPARE(E::tinyness_before, L::tinyness_before);
    QCOMPARE(E::has_denorm_loss, L::has_denorm_loss);
    QCOMPARE(E::round_style, L::round_style);
    QCOMPARE(E::traps, L::traps);
    QCOMPARE(E::is_signed, L::is_signed);
    QCOMPARE(E::is_exact, L::is_exact);
    QCOMPARE(E::has_infinity, L::has_infinity);
    QCOMPARE(E::has_quiet_NaN, L::has_quiet_NaN);
    QCOMPARE(E::has_signaling_NaN, L::has_signaling_NaN);
    QCOMPARE(E::digits, L::digits);
    QCOMPARE(E::digits10, L::digits10);
    QCOMPARE(E::max_digits10, L::max_digits10);
    QCOMPARE(E::min_exponent, L::min_exponent);
    QCOMPARE(E::min_exponent10, L::min_exponent10);
    QCOMPARE(E::max_exponent, L::max_exponent);
    QCOMPARE(E::max_exponent10, L::max_exponent10);
    const struct {
        const char* name;
        Extended ours;
        long double x87;
    } values[] = {
        { "min", E::min(), L::min() },
        { "lowest", E::lowest(), L::lowest() },
        { "max", E::max(), L::max() },
        { "epsilon", E::epsilon(), L::epsilon() },
        { "round_error", E::round_error(), L::round_error() },
        { "infinity", E::infinity(), L::infinity() },
        { "quiet_NaN", E::quiet_NaN(), L::quiet_NaN() },
        { "signaling_NaN", E::signaling_NaN(), L::signaling_NaN() },
        { "denorm_min", E::denorm_min(), L::denorm_min() },
    };
    for (const auto& value : values)
        QVERIFY2(describe(value.ours) == describe(Extended(value.x87)), value.name);
#else
    QSKIP("no x87 here to compare with");
#endif
}

QTEST_APPLESS_MAIN(TestExtended)
#include "tst_extended.moc"
