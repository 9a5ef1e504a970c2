#pragma once

// The elimination in an arithmetic and a pivoting rule of the user's choice, as the lessons on
// precision show it: the command's 15-digit texts or t significant digits (rounded or cut), with
// no exchanges, an exchange at a zero pivot, partial or complete pivoting. The engine
// (core/determinant/engine.h) does the work; an observer keeps each stage's matrix as texts of
// the arithmetic and the largest entry it ever wrote, for the growth factor
//   ρ = max over all stages of |a_ij^(k)| ÷ max |a_ij|.
// Then the three strategies side by side with the exact value.

#include "core/determinant/elimination.h"
#include "core/determinant/engine.h"
#include "core/determinant/exactvalue.h"

#include <string>
#include <vector>

namespace core {

enum class LabArithmetic {
    Texts, // the command's 15-digit number texts
    Rounding, // t significant digits, half away from zero
    Truncation, // t significant digits, cut toward zero
    Exact, // rationals, nothing rounded: the value every other is measured against
};

struct LabChoice {
    LabArithmetic arithmetic = LabArithmetic::Texts;
    int digits = 4; // t, for Rounding and Truncation: 2 to 15
    Pivoting pivoting = Pivoting::None;

    // The command's own elimination, which the steps window shows as it always has.
    bool isCommand() const { return arithmetic == LabArithmetic::Texts && pivoting == Pivoting::None; }
    // The significant digits of its numbers.
    int significant() const
    {
        return arithmetic == LabArithmetic::Rounding || arithmetic == LabArithmetic::Truncation ? digits : 15;
    }
};

struct PivotedOperation {
    int row = 0;
    std::string multiplier; // m_row,k = a_row,k / a_kk, as the textbook writes it
};

struct PivotedStage {
    int k = 0;
    // Where the pivot stood before the exchanges; -1 when the column (or the submatrix) left
    // holds only zeros and nothing is eliminated.
    int pivotRow = -1;
    int pivotCol = -1;
    int rowExchange = -1; // the row exchanged with row k, or -1
    int columnExchange = -1; // the column exchanged with column k, or -1
    std::vector<PivotedOperation> operations;
    CellTexts after; // the matrix once the stage ended, or as a failure left it
};

struct PivotedTrace {
    LabChoice choice;
    int order = 0;
    char separator = ',';
    CellTexts start; // the entries as the arithmetic holds them: t digits each
    std::vector<PivotedStage> stages; // only when stages were asked for
    std::vector<std::string> partials; // the running product after each factor
    std::string product; // the product of the diagonal
    std::string determinant; // with the sign of the exchanges; empty when the elimination failed
    int rowExchanges = 0;
    int columnExchanges = 0;

    FailureKind failure = FailureKind::None;
    std::string message; // the failure's message, as the command's box shows it without the stop
    int failedStage = -1; // the stage that failed, from 0; -1 in the product or before any stage
    int row = -1; // the failing cell, from 0
    int col = -1;
    bool inProduct = false;

    // The growth factor, from the arithmetic's own values; empty when every entry is 0.
    std::string largestStart; // max |a_ij| of the matrix read
    std::string largestSeen; // max |a_ij^(k)| over every stage, the matrix read included
    std::string growth; // ρ, the one over the other, to 3 significant digits

    const std::string& cell(const CellTexts& cells, int r, int c) const
    {
        return cells[std::size_t(r) * std::size_t(order) + std::size_t(c)];
    }
    int exchanges() const { return rowExchanges + columnExchanges; }
};

// The elimination of the order × order cell texts (by row) under the choice. withStages false
// keeps only the results, for the comparison. Nothing of the program's changes.
PivotedTrace tracePivoted(const CellTexts& cells, int order, char separator, const LabChoice& choice,
    bool withStages = true);

// A result set beside the exact value.
struct Accuracy {
    bool compared = false; // both are numbers and the exact value is not 0
    std::string relative; // |computed − exact| / |exact|, 3 significant digits
    // The largest k up to the arithmetic's digits for which the result and the exact value, each
    // rounded to k significant digits, are the same number; 0 when there is none.
    int correctDigits = 0;
};
Accuracy accuracyOf(const PivotedTrace& trace, const ExactDeterminant& exact);

// One row of the comparison.
struct StrategyRow {
    Pivoting rule = Pivoting::None;
    PivotedTrace trace; // its results, without the stages
    Accuracy accuracy;
};

struct StrategyComparison {
    std::vector<StrategyRow> rows; // no exchanges, partial, complete
    ExactDeterminant exact;
};

// The three strategies in the choice's arithmetic and digits, and the exact value of the texts.
StrategyComparison compareStrategies(const CellTexts& cells, int order, char separator, const LabChoice& choice);

} // namespace core
