#pragma once

// The determinant command's arithmetic for the elimination engine (core/determinant/engine.h):
// every entry is a 15-digit number text, read before each use and written back after each
// operation; the multiplier passes through a double field, and that rounding shows in the last
// digit of many results; the running product is a text too, read and written at every factor.
// A reading depends on its text alone, so each cell's value is kept beside its text: what its
// first reading gave, or what the writer handed back with the text it wrote (the value that text
// reads as, failures included), until the cell is written again.

#include "core/matrix/cellmatrix.h"
#include "core/matrix/limits.h"
#include "core/number/number.h"
#include "core/number/numtext.h"

#include <cstdint>
#include <string>
#include <utility>

namespace core {

// The multiplier as the double field holds it, and as the number it reads back as.
template <NumberType N> struct TextMultiplier {
    double stored;
    N value;
};

template <NumberType N> class TextArithmetic {
public:
    using Value = N;
    using Multiplier = TextMultiplier<N>;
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
        const auto bit = std::uint16_t(1u << c);
        if (!(known_[r] & bit)) {
            values_[r][c] = readNumber<N>(m_[r][c], separator_);
            known_[r] |= bit;
        }
        return readBackValue(values_[r][c], m_[r][c]);
    }
    void write(int r, int c, N value)
    {
        values_[r][c] = assignNumberTextReadBack(m_[r][c], value, separator_);
        known_[r] |= std::uint16_t(1u << c);
    }
    void clear(int, int) { }

    Multiplier multiplier(N below, N pivot)
    {
        multiplier_ = storeDouble(divide(negate(below), pivot));
        return { multiplier_, N(multiplier_) };
    }
    N scaled(N pivotRowEntry, const Multiplier& q) { return multiply(pivotRowEntry, q.value); }
    N sum(N scaled, N entry) { return add(scaled, entry); }

    bool isZero(N value) const { return value == N(0); }
    bool larger(N a, N b) const { return magnitude(a) > magnitude(b); }

    void pivotRowBegins(int) { }
    void swapRows(int a, int b)
    {
        for (int c = 0; c < n_; ++c) {
            std::swap(m_[a][c], m_[b][c]);
            std::swap(values_[a][c], values_[b][c]);
        }
        std::swap(known_[a], known_[b]);
    }
    void swapColumns(int a, int b)
    {
        for (int r = 0; r < n_; ++r) {
            std::swap(m_[r][a], m_[r][b]);
            std::swap(values_[r][a], values_[r][b]);
            const unsigned bitA = (known_[r] >> a) & 1u, bitB = (known_[r] >> b) & 1u;
            known_[r] = std::uint16_t((known_[r] & ~((1u << a) | (1u << b))) | (bitA << b) | (bitB << a));
        }
    }

    void startProduct()
    {
        product_ = "1";
        productValue_ = N(1);
    }
    void multiplyProduct(int i)
    {
        const N partial = readBackValue(productValue_, product_);
        productValue_ = assignNumberTextReadBack(product_, multiply(partial, read(i, i)), separator_);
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
    // Bit c of known_[r]: values_[r][c] is what the text of cell (r, c) reads as.
    std::uint16_t known_[MAX_ORDEM] = {};
    N values_[MAX_ORDEM][MAX_ORDEM];
    N productValue_ = N(1);
};

} // namespace core
