#pragma once

// The determinant of the cell texts as written, in exact arithmetic: each decimal text,
// exponent included, is an exact rational number, and so is their determinant. Computed on
// GMP integers, apart from the 80-bit numbers and their texts, to be set beside the
// 15-digit result.

#include <gmpxx.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// Reads a cell text as the exact rational it writes (the number reading's grammar: sign,
// digits, the separator, exponent), or nullopt when it is no number.
std::optional<mpq_class> readExactNumber(std::string_view text, char separator);

struct ExactDeterminant {
    enum class Outcome {
        Value, // computed; the fields below hold it
        Unreadable, // a cell is no number: row and col name it
        TooLarge, // the integers would take too long (texts with far-apart exponents)
    };
    Outcome outcome = Outcome::Value;
    int row = -1; // the unreadable cell, from 0
    int col = -1;

    bool zero = false;
    std::string decimal; // 20 significant digits, in the program's style with its separator
    bool decimalWhole = false; // the decimal is the whole value, not a rounding of it
    std::string fraction; // "p/q" in lowest terms when both are short and q is not 1, else empty
    // The whole value: sign · digits · 10^exponent, the digits without trailing zeros.
    bool negative = false;
    std::string digits;
    std::int64_t exponent = 0;

    // Beside the computed text, when one was given and it is a number.
    bool compared = false;
    bool equal = false; // the computed text's value is the exact value
    std::string difference; // computed − exact, 20 significant digits at most
    std::string relative; // |computed − exact| / |exact|, 3 significant digits; empty when exact is 0
    // ⌊−log₁₀(|computed − exact| / |exact|)⌋ from 0 to 15, 15 when equal; -1 when not compared or
    // exact is 0.
    int correctDigits = -1;
};

// cells: order × order texts by row. computed: the 15-digit result, or empty when none.
// Answers within a few tens of milliseconds for any order up to 10: a matrix whose exact value
// would take longer is TooLarge.
ExactDeterminant exactDeterminant(
    const std::vector<std::string>& cells, int order, char separator, std::string_view computed);

// A rational written as the program writes its numbers, to `significant` digits rounded half
// away from zero; whole when those digits are the whole value.
struct ExactText {
    std::string text;
    bool whole = true;
};
ExactText exactText(const mpq_class& value, int significant, char separator);

} // namespace core
