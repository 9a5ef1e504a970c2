#pragma once

// What the renderers of the steps share about a number text: whether a text is one, its sign
// as a true minus, and where its correct digits end.

#include <cstddef>
#include <string>
#include <string_view>

namespace core {

// Digits, separators, signs, exponents, a fraction's bar and blanks, and nothing else.
bool numberLike(std::string_view text);

// A negative number's sign as a true minus sign (U+2212); an exponent keeps its hyphen, as the
// number texts write it, and any other text stays as it is.
std::string withMinus(const std::string& text);

// Where the first `count` significant digits of a number text end (before its exponent).
std::size_t afterDigits(std::string_view text, int count);

// A result cut where its correct digits end: the digits before, the rest up to the exponent, the
// exponent.
struct DigitsSplit {
    std::string right, wrong, exponent;
};
DigitsSplit splitDigits(const std::string& text, int correct);

// A number text cut to `digits` significant digits, never within its whole part: "0,3333…",
// "5,551…E-17"; other texts, and numbers short enough, as they are.
std::string shownDigits(const std::string& text, int digits);
// The same as the two parts around the "…": head and tail; false when the text stays whole.
bool shownDigitsCut(std::string_view text, int digits, std::string_view& head, std::string_view& tail);

} // namespace core
