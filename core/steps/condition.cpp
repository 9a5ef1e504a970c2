#include "core/steps/condition.h"

#include "core/determinant/exactvalue.h"
#include "core/number/numtext.h"

#include <gmpxx.h>

#include <algorithm>
#include <string_view>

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

// Each row of A times the least common multiple of its denominators: A = S⁻¹·B with B of integers
// and S = diag(scales).
struct Scaled {
    std::vector<mpz_class> b;
    std::vector<mpz_class> scales;
};
Scaled scaledRows(const std::vector<mpq_class>& a, int n)
{
    Scaled out;
    out.b.resize(std::size_t(n * n));
    out.scales.assign(std::size_t(n), 1);
    for (int r = 0; r < n; ++r) {
        mpz_class& s = out.scales[std::size_t(r)];
        for (int c = 0; c < n; ++c)
            mpz_lcm(s.get_mpz_t(), s.get_mpz_t(), a[std::size_t(r * n + c)].get_den_mpz_t());
        for (int c = 0; c < n; ++c) {
            const mpq_class& q = a[std::size_t(r * n + c)];
            mpz_divexact(out.b[std::size_t(r * n + c)].get_mpz_t(), s.get_mpz_t(), q.get_den_mpz_t());
            out.b[std::size_t(r * n + c)] *= q.get_num();
        }
    }
    return out;
}

// ‖A⁻¹‖∞, or false when A is singular. In integers alone, without a greatest common divisor on the
// way: fraction-free elimination (Bareiss) on [B | I], exchanging a zero pivot with the first row
// below that has none, leaves [U | R] with U·B⁻¹ = R and d, the last pivot, ±det B; back
// substitution then gives X = d·B⁻¹, whose entries are integers, every division exact. With
// A⁻¹ = B⁻¹·S, ‖A⁻¹‖∞ = max over the rows of Σ_j |X_ij|·s_j, over |d|.
bool inverseNorm(const std::vector<mpq_class>& a, int n, mpq_class& norm)
{
    const Scaled scaled = scaledRows(a, n);
    const int w = 2 * n;
    std::vector<mpz_class> m(std::size_t(n * w));
    const auto at = [&](int r, int c) -> mpz_class& { return m[std::size_t(r * w + c)]; };
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c)
            at(r, c) = scaled.b[std::size_t(r * n + c)];
        at(r, n + r) = 1;
    }
    mpz_class previous = 1, t;
    for (int k = 0; k < n; ++k) {
        int p = k;
        while (p < n && sgn(at(p, k)) == 0)
            ++p;
        if (p == n)
            return false;
        if (p != k)
            for (int c = 0; c < w; ++c)
                std::swap(at(k, c), at(p, c));
        for (int i = k + 1; i < n; ++i) {
            for (int j = k + 1; j < w; ++j) {
                mpz_mul(t.get_mpz_t(), at(k, k).get_mpz_t(), at(i, j).get_mpz_t());
                mpz_submul(t.get_mpz_t(), at(i, k).get_mpz_t(), at(k, j).get_mpz_t());
                mpz_divexact(at(i, j).get_mpz_t(), t.get_mpz_t(), previous.get_mpz_t());
            }
            at(i, k) = 0;
        }
        previous = at(k, k);
    }
    const mpz_class& d = at(n - 1, n - 1);
    std::vector<mpz_class> x(std::size_t(n * n)); // X by row
    for (int j = 0; j < n; ++j)
        for (int i = n - 1; i >= 0; --i) {
            mpz_mul(t.get_mpz_t(), d.get_mpz_t(), at(i, n + j).get_mpz_t());
            for (int c = i + 1; c < n; ++c)
                mpz_submul(t.get_mpz_t(), at(i, c).get_mpz_t(), x[std::size_t(c * n + j)].get_mpz_t());
            mpz_divexact(x[std::size_t(i * n + j)].get_mpz_t(), t.get_mpz_t(), at(i, i).get_mpz_t());
        }
    mpz_class largest = 0, sum;
    for (int i = 0; i < n; ++i) {
        sum = 0;
        for (int j = 0; j < n; ++j) {
            mpz_abs(t.get_mpz_t(), x[std::size_t(i * n + j)].get_mpz_t());
            sum += t * scaled.scales[std::size_t(j)];
        }
        if (sum > largest)
            largest = sum;
    }
    norm = mpq_class(largest, abs(d));
    norm.canonicalize();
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
    mpq_class inverse;
    if (!inverseNorm(a, n, inverse)) {
        result.outcome = Condition::Outcome::Singular;
        return result;
    }
    const mpq_class kappa = rowNorm(a, n) * inverse;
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
        std::string digits = exactText(mantissa, 3, separator).text;
        // Rounding may carry the mantissa to 10.
        if (std::string_view(digits) == "10") {
            digits = "1";
            ++e;
        }
        result.kappa = digits + "E" + integerText(e);
        return result;
    }
    result.kappa = exactText(kappa, 3, separator).text;
    return result;
}

} // namespace core
