#pragma once

// The determinant command's arithmetic for the elimination engine (core/determinant/engine.h):
// every entry is a 15-digit number text, read before each use and written back after each
// operation; the multiplier passes through a double field, and that rounding shows in the last
// digit of many results; the running product is a text too, read and written at every factor.

#include "core/matrix/cellmatrix.h"
#include "core/matrix/limits.h"
#include "core/number/number.h"
#include "core/number/numtext.h"

#include <string>
#include <utility>

namespace core {

template <NumberType N> class TextArithmetic {
public:
    using Value = N;
    using Multiplier = double;
    static constexpr bool kZeroesBelowPivot = false; // the residue below the pivot is computed and kept

    // matrix: the working cells; product: the determinant field; multiplier: the double field.
    TextArithmetic(CellMatrix& matrix, int order, std::string& product, double& multiplier, char separator)
        : m_(matrix)
        , n_(order)
        , product_(product)
        , multiplier_(multiplier)
        , separator_(separator)
    {
    }

    N read(int r, int c)
    {
        if (r != pivotRow_ || r < 0)
            return readNumber<N>(m_[r][c], separator_);
        // The pivot row does not change while the rows below it are reduced, and a reading
        // depends on its text alone: each of its cells is read once, when first needed.
        if (!(cached_ & (1u << c))) {
            values_[c] = readNumber<N>(m_[r][c], separator_);
            cached_ |= 1u << c;
        }
        return values_[c];
    }
    void write(int r, int c, N value) { assignNumberText(m_[r][c], value, separator_); }
    void clear(int, int) { }

    double multiplier(N below, N pivot)
    {
        multiplier_ = storeDouble(divide(negate(below), pivot));
        return multiplier_;
    }
    N scaled(N pivotRowEntry, double q) { return multiply(pivotRowEntry, N(q)); }
    N sum(N scaled, N entry) { return add(scaled, entry); }

    bool isZero(N value) const { return value == N(0); }
    bool larger(N a, N b) const { return magnitude(a) > magnitude(b); }

    void pivotRowBegins(int k)
    {
        pivotRow_ = k;
        cached_ = 0;
    }
    void swapRows(int a, int b)
    {
        for (int c = 0; c < n_; ++c)
            std::swap(m_[a][c], m_[b][c]);
        pivotRow_ = -1;
    }
    void swapColumns(int a, int b)
    {
        for (int r = 0; r < n_; ++r)
            std::swap(m_[r][a], m_[r][b]);
        pivotRow_ = -1;
    }

    void startProduct()
    {
        pivotRow_ = -1;
        product_ = "1";
    }
    void multiplyProduct(int i)
    {
        const N partial = readNumber<N>(product_, separator_);
        assignNumberText(product_, multiply(partial, read(i, i)), separator_);
    }
    const std::string& product() const { return product_; }
    // The product with the sign of the exchanges: the determinant's text.
    std::string signedProduct(bool negative) const
    {
        return negative ? numberText<N>(negate(readNumber<N>(product_, separator_)), separator_) : product_;
    }

private:
    CellMatrix& m_;
    int n_;
    std::string& product_;
    double& multiplier_;
    char separator_;
    int pivotRow_ = -1;
    unsigned cached_ = 0;
    N values_[MAX_ORDEM];
};

} // namespace core
