#pragma once

// A matrix of cell texts read as exact rationals, for the exact work on it (the exact side of the
// steps, the condition number, practice), when that work stays quick: every text at most 64
// characters, no entry beyond about 10^±600 (2,000 bits), all of them together within about
// 10^±4800 (16,000 bits). Rational elimination on larger values would keep a window waiting.

#include <gmpxx.h>

#include <cstddef>
#include <string>
#include <vector>

namespace core {

// The longest text read as an exact value; a longer one makes the matrix too large.
inline constexpr std::size_t kLongestExactText = 64;

struct ExactMatrix {
    enum class Outcome {
        Value, // values holds the entries
        Unreadable, // a text is no number: row and col name the first, in reading order
        TooLarge, // every text is a number, but too long or too far from 1 for exact work
    };
    Outcome outcome = Outcome::Value;
    std::vector<mpq_class> values; // order × order by row, when Value
    int row = -1, col = -1;
    bool fits() const { return outcome == Outcome::Value; }
};

// cells: order × order texts by row (more are not read).
ExactMatrix readExactMatrix(const std::vector<std::string>& cells, int order, char separator);
// The same for a matrix that shares most of its texts with one already read (a stage of an
// elimination and the one before it): the values of the texts they share are taken from it.
ExactMatrix readExactMatrix(const std::vector<std::string>& cells, int order, char separator,
    const std::vector<std::string>& previousCells, const ExactMatrix& previous);

} // namespace core
