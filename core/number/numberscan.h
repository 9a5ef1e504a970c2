#pragma once

// The syntax of a number text, in one place for every reading of it: the 15-digit reading and
// its fast route (core/number/numtext.cpp) and the exact reading (core/determinant/exactvalue.cpp).
//
//   blanks, an optional sign (+ or -), digits with at most one separator among them and at
//   least one of the two, an optional exponent (E or e, an optional sign, digits), blanks.
//
// Only the ASCII blank and the ASCII digits count. The exponent's digits are read while the
// exponent is below 500, so it never passes 4999 and an int holds it however many digits are
// typed; a digit left unread makes the text no number ("1E5000"). The 15-digit reading also
// refuses a value beyond its range; the syntax alone says nothing of that.

#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace core {

struct NumberParts {
    bool negative = false;
    std::string_view whole; // the digits before the separator (or all of them)
    std::string_view fraction; // the digits after the separator
    int exponent = 0; // as written, with its sign
    std::size_t wholeZeros = 0, fractionZeros = 0; // the '0's each starts with

    // The digits from the first that is not 0, whole and fraction taken as one run: what a
    // reading gathers, leading zeros adding nothing.
    std::string_view significantWhole() const { return whole.substr(wholeZeros); }
    std::string_view significantFraction() const
    {
        return wholeZeros == whole.size() ? fraction.substr(fractionZeros) : fraction;
    }
};

inline constexpr int kExponentReadingStop = 500;

namespace detail {

constexpr bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

struct IgnoreDigits {
    constexpr bool operator()(char) const { return true; }
};

// A text of a million digits costs its length in words, not in characters. notDigits sets a byte's high bit where the byte is no
// ASCII digit: the two sums set it below '0' and above '9' (no sum carries out of its byte),
// and bytes from 0x80 up have it already.
inline std::uint64_t notDigits(std::uint64_t w)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101, kHigh = 0x8080808080808080;
    const std::uint64_t low = w & ~kHigh;
    const std::uint64_t belowZero = (low + kOnes * (0x80 - '0')) ^ kHigh;
    const std::uint64_t aboveNine = low + kOnes * (0x7F - '9');
    return (belowZero | aboveNine | w) & kHigh;
}

inline std::uint64_t notZeros(std::uint64_t w)
{
    return w ^ 0x3030303030303030;
}

// Whether 32 characters at p are all digits, or all '0': with the compiler's vectors where it
// has them (GCC and Clang, on every machine the program is built for), else word by word.
#if defined(__GNUC__)
// Sixteen bytes: the vector every such machine has (SSE2, NEON).
using Bytes16 = unsigned char __attribute__((vector_size(16)));

inline Bytes16 loaded(const char* p)
{
    Bytes16 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <class Lanes> bool noLane(Lanes lanes)
{
    std::uint64_t w[2];
    static_assert(sizeof lanes == sizeof w);
    std::memcpy(w, &lanes, sizeof w);
    return (w[0] | w[1]) == 0;
}

inline bool thirtyTwoDigits(const char* p)
{
    constexpr unsigned char kZero = '0', kNine = 9;
    return noLane((loaded(p) - kZero > kNine) | (loaded(p + 16) - kZero > kNine));
}

inline bool thirtyTwoZeros(const char* p)
{
    constexpr unsigned char kZero = '0';
    return noLane((loaded(p) != kZero) | (loaded(p + 16) != kZero));
}
#else
template <std::uint64_t (*kOdd)(std::uint64_t)> bool fourWords(const char* p)
{
    std::uint64_t w[4];
    std::memcpy(w, p, sizeof w);
    return (kOdd(w[0]) | kOdd(w[1]) | kOdd(w[2]) | kOdd(w[3])) == 0;
}

inline bool thirtyTwoDigits(const char* p)
{
    return fourWords<notDigits>(p);
}

inline bool thirtyTwoZeros(const char* p)
{
    return fourWords<notZeros>(p);
}
#endif

// Past the blocks of 32, then the words, in which `odd` finds nothing; the rest is the caller's.
template <bool (*kClean32)(const char*), std::uint64_t (*kOdd)(std::uint64_t)>
const char* skipWords(const char* p, const char* end)
{
    while (end - p >= 32 && kClean32(p))
        p += 32;
    std::uint64_t w;
    while (end - p >= 8 && (std::memcpy(&w, p, 8), kOdd(w) == 0))
        p += 8;
    return p;
}

// The first character at or after p that is no digit.
inline const char* skipDigits(const char* p, const char* end)
{
    p = skipWords<thirtyTwoDigits, notDigits>(p, end);
    while (p != end && isAsciiDigit(*p))
        ++p;
    return p;
}

// The first character at or after p that is not '0'.
inline const char* skipZeros(const char* p, const char* end)
{
    p = skipWords<thirtyTwoZeros, notZeros>(p, end);
    while (p != end && *p == '0')
        ++p;
    return p;
}

// Where the run of '0' that ends at end begins, going back no further than begin.
inline const char* zerosBefore(const char* begin, const char* end)
{
    std::uint64_t w;
    while (end - begin >= 8 && (std::memcpy(&w, end - 8, 8), notZeros(w) == 0))
        end -= 8;
    while (end != begin && end[-1] == '0')
        --end;
    return end;
}

// The first digit at or after p, up to end, on which onDigit returns false (nullptr then); else
// the first character that is no digit. zeros: the '0's the run starts with.
template <class OnDigit>
const char* eachDigit(const char* p, const char* end, OnDigit& onDigit, std::size_t& zeros)
{
    if constexpr (std::is_same_v<std::remove_cvref_t<OnDigit>, IgnoreDigits>) {
        const char* const significant = skipZeros(p, end);
        zeros = std::size_t(significant - p);
        return skipDigits(significant, end);
    } else {
        const char* const start = p;
        zeros = 0;
        for (; p != end && isAsciiDigit(*p); ++p) {
            zeros += *p == '0' && zeros == std::size_t(p - start);
            if (!onDigit(*p))
                return nullptr;
        }
        return p;
    }
}

} // namespace detail

// The parts of a number text, or false when the text is none. The readings gather the digits
// in the same pass: onDigit(c) takes each digit of the whole part, then of the fraction, and
// returning false ends the scan with false (a reading that knows the text is no number, as one
// whose digits left its range).
template <class OnDigit = detail::IgnoreDigits>
bool scanNumber(std::string_view text, char separator, NumberParts& parts, OnDigit&& onDigit = {})
{
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end && *p == ' ')
        ++p;
    parts.negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        parts.negative = *p == '-';
        ++p;
    }
    const char* const wholeStart = p;
    p = detail::eachDigit(p, end, onDigit, parts.wholeZeros);
    if (p == nullptr)
        return false;
    parts.whole = std::string_view(wholeStart, std::size_t(p - wholeStart));
    bool consumed = p != wholeStart;
    parts.fraction = {};
    parts.fractionZeros = 0;
    if (p != end && *p == separator) {
        ++p;
        consumed = true;
        const char* const fractionStart = p;
        p = detail::eachDigit(p, end, onDigit, parts.fractionZeros);
        if (p == nullptr)
            return false;
        parts.fraction = std::string_view(fractionStart, std::size_t(p - fractionStart));
    }
    if (!consumed)
        return false;
    int x = 0;
    if (p != end && (*p == 'E' || *p == 'e')) {
        ++p;
        bool negativeExponent = false;
        if (p != end && (*p == '+' || *p == '-')) {
            negativeExponent = *p == '-';
            ++p;
        }
        while (p != end && detail::isAsciiDigit(*p) && x < kExponentReadingStop)
            x = x * 10 + (*p++ - '0');
        if (negativeExponent)
            x = -x;
    }
    parts.exponent = x;
    while (p != end && *p == ' ')
        ++p;
    return p == end;
}

} // namespace core
