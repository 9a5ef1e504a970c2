#include "core/steps/condition.h"

#include "core/determinant/exactvalue.h"

#include <gmpxx.h>

#include <algorithm>

namespace core {

namespace {

// The largest sum of magnitudes over the rows.
mpq_class rowNorm(const std::vector<mpq_class>& a, int n)
{
    mpq_class largest = 0;
    for (int r = 0; r < n; ++r) {
        mpq_class sum = 0;
        for (int c = 0; c < n; ++c)
            sum += abs(a[std::size_t(r * n + c)]);
        largest = std::max(largest, sum);
    }
    return largest;
}

// Gauss–Jordan on [A | I], exchanging a zero pivot with the first row below that has none;
// false when A is singular.
bool invert(std::vector<mpq_class> a, int n, std::vector<mpq_class>& inverse)
{
    inverse.assign(std::size_t(n * n), 0);
    for (int i = 0; i < n; ++i)
        inverse[std::size_t(i * n + i)] = 1;
    const auto at
        = [n](std::vector<mpq_class>& m, int r, int c) -> mpq_class& { return m[std::size_t(r * n + c)]; };
    mpq_class factor;
    for (int k = 0; k < n; ++k) {
        int p = k;
        while (p < n && at(a, p, k) == 0)
            ++p;
        if (p == n)
            return false;
        if (p != k)
            for (int c = 0; c < n; ++c) {
                std::swap(at(a, k, c), at(a, p, c));
                std::swap(at(inverse, k, c), at(inverse, p, c));
            }
        const mpq_class pivot = at(a, k, k);
        for (int c = 0; c < n; ++c) {
            at(a, k, c) /= pivot;
            at(inverse, k, c) /= pivot;
        }
        for (int r = 0; r < n; ++r) {
            if (r == k || at(a, r, k) == 0)
                continue;
            factor = at(a, r, k);
            for (int c = 0; c < n; ++c) {
                at(a, r, c) -= factor * at(a, k, c);
                at(inverse, r, c) -= factor * at(inverse, k, c);
            }
        }
    }
    return true;
}

// The least k with 10^k ≥ q, for q ≥ 1.
int ceilLog10(const mpq_class& q)
{
    int k = std::max(
        0, int(mpz_sizeinbase(q.get_num_mpz_t(), 10)) - int(mpz_sizeinbase(q.get_den_mpz_t(), 10)) - 1);
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(k));
    while (mpq_class(power) < q) {
        power *= 10;
        ++k;
    }
    return k;
}

} // namespace

Condition conditionNumber(const std::vector<std::string>& cells, int order, char separator)
{
    return conditionNumber(readExactMatrix(cells, order, separator), order, separator);
}

Condition conditionNumber(const ExactMatrix& matrix, int order, char separator)
{
    Condition result;
    const int n = order;
    if (n <= 0 || !matrix.fits())
        return result;
    const std::vector<mpq_class>& a = matrix.values;
    std::vector<mpq_class> inverse;
    if (!invert(a, n, inverse)) {
        result.outcome = Condition::Outcome::Singular;
        return result;
    }
    const mpq_class kappa = rowNorm(a, n) * rowNorm(inverse, n);
    result.outcome = Condition::Outcome::Value;
    result.digitsLost = ceilLog10(kappa);
    // From a million on, as the number texts write large values: 3,53E13.
    if (result.digitsLost > 6) {
        int e = result.digitsLost - 1;
        mpz_class power;
        mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(e));
        mpq_class mantissa = kappa / mpq_class(power);
        if (mantissa < 1) {
            mantissa *= 10;
            --e;
        }
        const std::string digits = exactText(mantissa, 3, separator).text;
        // Rounding may carry the mantissa to 10.
        result.kappa = digits == "10" ? "1E" + std::to_string(e + 1) : digits + "E" + std::to_string(e);
        return result;
    }
    result.kappa = exactText(kappa, 3, separator).text;
    return result;
}

} // namespace core
