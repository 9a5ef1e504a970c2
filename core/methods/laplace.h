#pragma once

// Laplace's expansion along a row or a column, in exact arithmetic: det(A) = Σ aᵢⱼ·Aᵢⱼ over the
// line, with the cofactor Aᵢⱼ = (−1)^(i+j)·Dᵢⱼ and Dᵢⱼ the determinant of the minor's matrix.
// Minors of order 3 and 2 are finished by Sarrus' rule and the 2 × 2 rule; from order 5 up the
// expansion goes one level only and each minor comes from exact elimination, since the full
// expansion of a 10 × 10 has 10! terms.

#include "core/methods/rationalmatrix.h"
#include "core/methods/sarrus.h"

#include <optional>
#include <vector>

namespace core {

// A row or a column, from 0.
struct MatrixLine {
    bool column = false;
    int index = 0;

    bool operator==(const MatrixLine&) const = default;
};

int zerosIn(const RationalMatrix& matrix, MatrixLine line);

// The line with the most zeros: rows 1 to n, then columns 1 to n, the first on a tie.
MatrixLine mostZerosLine(const RationalMatrix& matrix);

// How the minors' determinants are found.
enum class MinorRule {
    Entry, // order 1: the one entry (order 0, for a 1 × 1 matrix: 1)
    Diagonals, // order 2 or 3: the 2 × 2 rule or Sarrus
    Elimination, // order 4 and up: exact elimination
};

struct LaplaceTerm {
    int row = 0; // from 0
    int col = 0;
    mpq_class element;
    bool skipped = false; // the element is 0: the term is 0 and its minor is not worked out
    int sign = 1; // (−1)^(i+j)
    RationalMatrix minor;
    std::optional<SarrusRule> diagonals; // MinorRule::Diagonals
    mpq_class minorDeterminant; // Dᵢⱼ
    mpq_class cofactor; // Aᵢⱼ
    mpq_class product; // aᵢⱼ·Aᵢⱼ
};

struct LaplaceExpansion {
    int order = 0;
    MatrixLine line; // the line expanded
    int zeros = 0; // its zeros
    MatrixLine mostZeros; // the line with the most zeros, which is the default
    int mostZerosCount = 0;
    MinorRule minors = MinorRule::Entry;
    std::vector<LaplaceTerm> terms; // along the line, in order
    mpq_class determinant;
};

// Along `line`, or the line with the most zeros when none is given (or it is outside the
// matrix); matrix of order 1 and up.
LaplaceExpansion laplaceExpansion(
    const RationalMatrix& matrix, std::optional<MatrixLine> line = std::nullopt);

// The minor rule that a matrix of this order's expansion uses.
MinorRule minorRuleFor(int order);

} // namespace core
