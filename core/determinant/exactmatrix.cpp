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

constexpr std::size_t kLongestText = 64;
constexpr std::size_t kLargestBits = 2000, kAllBits = 16000;

std::size_t bits(const mpq_class& q)
{
    return mpz_sizeinbase(q.get_num_mpz_t(), 2) + mpz_sizeinbase(q.get_den_mpz_t(), 2);
}

} // namespace

ExactMatrix readExactMatrix(const std::vector<std::string>& cells, int order, char separator)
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
            || (matrix.fits() && text.size() <= kLongestText && !(value = readExactNumber(text, separator)))) {
            matrix.outcome = ExactMatrix::Outcome::Unreadable;
            matrix.row = int(i) / n;
            matrix.col = int(i) % n;
            matrix.values.clear();
            return matrix;
        }
        if (!matrix.fits())
            continue;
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

} // namespace core
