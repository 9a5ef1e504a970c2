#pragma once

// Rational arithmetics for the elimination engine (core/determinant/engine.h): exact fractions,
// and t significant decimal digits, where each entry is first rounded to t digits and so is
// every operation's result (the multiplier, its product with the pivot row's entry, the
// difference, and the running product of the pivots), rounded half away from zero or cut
// toward zero, as a course in numerical methods works by hand. The exponent has no bounds.
// Both set the entries below the pivot to 0, as the textbooks do.

#include "core/number/errors.h"

#include <gmpxx.h>

#include <string>
#include <utility>
#include <vector>

namespace core {

enum class DigitRounding {
    HalfAwayFromZero,
    TowardZero,
};

// value to `digits` significant decimal digits (at least 1). Symmetric: fl(−x) = −fl(x).
mpq_class roundToDigits(const mpq_class& value, int digits, DigitRounding rounding);

// A value of at most `digits` significant digits written with exactly that many, trailing
// zeros kept ("4,00", "-1,20E4", "0,000250"): fixed while the decimal exponent e stays within
// −4 ≤ e < digits, else one digit, the separator and the rest before "E" and e; 0 is "0".
// A value with more digits is rounded half away from zero first.
std::string digitsText(const mpq_class& value, int digits, char separator);

class RationalArithmetic {
public:
    using Value = mpq_class;
    using Multiplier = mpq_class;
    static constexpr bool kZeroesBelowPivot = true;

    // matrix: order × order by row, the values as written (each rounded first when digits is
    // not 0). digits 0: exact.
    RationalArithmetic(std::vector<mpq_class> matrix, int order, int digits = 0,
        DigitRounding rounding = DigitRounding::HalfAwayFromZero)
        : m_(std::move(matrix))
        , n_(order)
        , digits_(digits)
        , rounding_(rounding)
    {
        m_.resize(std::size_t(n_) * std::size_t(n_));
        if (digits_)
            for (mpq_class& entry : m_)
                entry = roundToDigits(entry, digits_, rounding_);
    }

    const mpq_class& read(int r, int c) const { return m_[at(r, c)]; }
    void write(int r, int c, mpq_class value) { m_[at(r, c)] = std::move(value); }
    void clear(int r, int c) { m_[at(r, c)] = 0; }

    // −below / pivot: a zero pivot fails as the command's division does.
    mpq_class multiplier(const mpq_class& below, const mpq_class& pivot) const
    {
        if (sgn(pivot) == 0)
            throw sgn(below) == 0 ? ArithmeticError::invalidOperation() : ArithmeticError::divisionByZero();
        return fl(mpq_class(-below / pivot));
    }
    mpq_class scaled(const mpq_class& entry, const mpq_class& q) const { return fl(mpq_class(entry * q)); }
    mpq_class sum(const mpq_class& scaled, const mpq_class& entry) const { return fl(mpq_class(scaled + entry)); }

    bool isZero(const mpq_class& value) const { return sgn(value) == 0; }
    bool larger(const mpq_class& a, const mpq_class& b) const { return cmp(abs(a), abs(b)) > 0; }

    void pivotRowBegins(int) { }
    void swapRows(int a, int b)
    {
        for (int c = 0; c < n_; ++c)
            std::swap(m_[at(a, c)], m_[at(b, c)]);
    }
    void swapColumns(int a, int b)
    {
        for (int r = 0; r < n_; ++r)
            std::swap(m_[at(r, a)], m_[at(r, b)]);
    }

    void startProduct() { product_ = 1; }
    void multiplyProduct(int i) { product_ = fl(mpq_class(product_ * read(i, i))); }
    const mpq_class& product() const { return product_; }

    const std::vector<mpq_class>& matrix() const { return m_; }
    std::vector<mpq_class> takeMatrix() { return std::move(m_); }
    int digits() const { return digits_; }

private:
    std::size_t at(int r, int c) const { return std::size_t(r) * std::size_t(n_) + std::size_t(c); }
    mpq_class fl(mpq_class value) const
    {
        return digits_ ? roundToDigits(value, digits_, rounding_) : value;
    }

    std::vector<mpq_class> m_;
    int n_;
    int digits_;
    DigitRounding rounding_;
    mpq_class product_ = 1;
};

} // namespace core
