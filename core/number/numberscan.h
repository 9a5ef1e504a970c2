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

#include <string_view>

namespace core {

struct NumberParts {
    bool negative = false;
    std::string_view whole; // the digits before the separator (or all of them)
    std::string_view fraction; // the digits after the separator
    int exponent = 0; // as written, with its sign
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

} // namespace detail

// The parts of a number text, or false when the text is none. The readings gather the digits
// in the same pass: onDigit(c) takes each digit of the whole part, then of the fraction, and
// returning false ends the scan with false (a reading that knows the text is no number, as one
// whose digits left its range).
template <class OnDigit = detail::IgnoreDigits>
constexpr bool scanNumber(std::string_view text, char separator, NumberParts& parts, OnDigit&& onDigit = {})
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
    for (; p != end && detail::isAsciiDigit(*p); ++p)
        if (!onDigit(*p))
            return false;
    parts.whole = std::string_view(wholeStart, std::size_t(p - wholeStart));
    bool consumed = p != wholeStart;
    parts.fraction = {};
    if (p != end && *p == separator) {
        ++p;
        consumed = true;
        const char* const fractionStart = p;
        for (; p != end && detail::isAsciiDigit(*p); ++p)
            if (!onDigit(*p))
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
