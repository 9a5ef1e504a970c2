/*
 * Reads cell texts into rationals while keeping a running total of their size in bits. Both public
 * overloads go through readWith and differ in where a value comes from: parsed from its text, or
 * copied from a matrix read before. Once a value is too large the parsing stops, but the scan goes
 * on, because an unreadable text later on outranks the size.
 */
#include "core/determinant/exactmatrix.h"

#include "core/determinant/exactelimination.h"
#include "core/determinant/exactvalue.h"
#include "core/number/numberscan.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>

namespace core {

namespace {

constexpr std::size_t kLargestBits = 2000, kAllBits = 16000;

// Numerator and denominator together: 3/4 takes 2 + 3 = 5 bits, and 0, held as 0/1, takes 2.
std::size_t bits(const mpq_class& q)
{
    return mpz_sizeinbase(q.get_num_mpz_t(), 2) + mpz_sizeinbase(q.get_den_mpz_t(), 2);
}

// The rule over the texts, each one's value from `valueOf(i, text)`.
template <class ValueOf>
ExactMatrix readWith(const std::vector<std::string>& cells, int order, char separator, ValueOf&& valueOf)
{
    ExactMatrix matrix;
    const int n = order < 0 ? 0 : order;
    const std::size_t count = std::size_t(n) * std::size_t(n);
    matrix.values.reserve(std::min(count, cells.size()));
    std::size_t all = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view text = i < cells.size() ? std::string_view(cells[i]) : std::string_view();
        // Read on past a value too large: a text that is no number is told first.
        NumberParts parts;
        std::optional<mpq_class> value;
        if (!scanNumber(text, separator, parts)
            || (matrix.fits() && text.size() <= kLongestExactText && !(value = valueOf(i, text)))) {
            matrix.outcome = ExactMatrix::Outcome::Unreadable;
            // The loop body runs only when n is above 0, so the division is sound; for n = 3, i =
            // 5 gives row 1, column 2.
            matrix.row = int(i) / n;
            matrix.col = int(i) % n;
            matrix.values.clear();
            return matrix;
        }
        if (!matrix.fits())
            continue;
        // No value here means the text was longer than kLongestExactText; it counts as one bit
        // over the limit, so the test below marks the matrix TooLarge and never dereferences the
        // empty optional.
        const std::size_t size = value ? bits(*value) : kLargestBits + 1;
        all += size;
        if (size > kLargestBits || all > kAllBits)
            matrix.outcome = ExactMatrix::Outcome::TooLarge;
        else
            matrix.values.push_back(std::move(*value));
    }
    if (!matrix.fits())
        matrix.values.clear();
    return matrix;
}

} // namespace

ExactMatrix readExactMatrix(const std::vector<std::string>& cells, int order, char separator)
{
    return readWith(cells, order, separator,
        [separator](std::size_t, std::string_view text) { return readExactNumber(text, separator); });
}

ExactMatrix readExactMatrix(const std::vector<std::string>& cells, int order, char separator,
    const std::vector<std::string>& previousCells, const ExactMatrix& previous)
{
    return readWith(cells, order, separator, [&](std::size_t i, std::string_view text) {
        // Texts are compared place by place, so one that moved to another row is parsed anew. An
        // earlier matrix that did not fit has no values to lend.
        if (previous.fits() && i < previous.values.size() && i < previousCells.size()
            && previousCells[i] == text)
            return std::optional<mpq_class>(previous.values[i]);
        return readExactNumber(text, separator);
    });
}

} // namespace core
