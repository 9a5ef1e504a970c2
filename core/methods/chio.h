#pragma once

// Chió's rule, in exact arithmetic: with an element a_pq equal to 1, det(A) = (−1)^(p+q)·det(B),
// B the matrix without row p and column q whose elements are bᵢⱼ = aᵢⱼ − aᵢq·aₚⱼ. Repeated down
// to order 3 (from a 3 × 3, down to order 2), then finished by Sarrus' rule or the 2 × 2 rule.
// Where no element is 1, an element of the first row is taken out of it first:
// det(A) = a₁q · det(A′), A′ with the first row divided by a₁q.

#include "core/methods/rationalmatrix.h"
#include "core/methods/sarrus.h"

#include <optional>
#include <vector>

namespace core {

enum class ChioPivot {
    FirstEntry, // a₁₁ is 1
    FirstOne, // the first 1 in reading order, a₁₁ not being 1
    FirstEntryTakenOut, // no 1: a₁₁, not 0, taken out of the first row
    FirstNonZeroTakenOut, // no 1 and a₁₁ = 0: the first element of the first row that is not 0
};

struct ChioStep {
    RationalMatrix before; // the matrix this step reduces
    ChioPivot pivot = ChioPivot::FirstEntry;
    int row = 0; // p, from 0
    int col = 0; // q, from 0
    // Taken out: the element taken out of the first row, and the matrix with that row divided by
    // it (its element at (row, col) is then 1). Otherwise 1, and `divided` is empty.
    mpq_class factor = 1;
    RationalMatrix divided;
    int sign = 1; // (−1)^(p+q)
    RationalMatrix reduced; // B
    mpq_class determinant; // det(before)

    const RationalMatrix& reducedFrom() const { return divided.order > 0 ? divided : before; }
};

struct ChioReduction {
    int order = 0;
    std::vector<ChioStep> steps;
    // The first row of the last matrix is all zeros and it holds no 1: the determinant is 0 and
    // the reduction stops there.
    bool zeroRow = false;
    RationalMatrix last; // where the steps end
    std::optional<SarrusRule> finish; // last of order 3 or 2, unless zeroRow
    mpq_class lastDeterminant; // det(last)
    mpq_class determinant;
};

// The order the reduction stops at, from a matrix of `order`.
int chioStopOrder(int order);

// matrix of order 1 and up.
ChioReduction chioReduction(const RationalMatrix& matrix);

// One step on `matrix` (order 2 and up) at the pivot its rules choose, or nullopt when its first
// row is all zeros and no element is 1. det is left for the caller.
std::optional<ChioStep> chioStep(const RationalMatrix& matrix);

} // namespace core
