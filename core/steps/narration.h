#pragma once

// The elimination's steps told in Portuguese, from one trace and its analysis: blocks of typed
// pieces (words, numbers, entries, multipliers, rows, formulas), in which the wording lives in
// one place. The renderers lay the blocks out, each in its own notation, and never read the
// words: plain text (core/steps/plaintext.h), LaTeX (latex.h), the window's rich text (richtext.h).

#include "core/determinant/elimination.h"
#include "core/determinant/exactvalue.h"
#include "core/steps/analysis.h"

#include <string>
#include <vector>

namespace core {

// A piece of a sentence: words, or something each form writes in its own notation.
struct StepPiece {
    enum class Kind {
        Words, // text as is
        Number, // a number text, with the program's separator
        Entry, // a_{row,col}, from 0; a_{row,col}^(stage) when stage is above 0
        Row, // L_row, from 0
        Symbol, // one of "=", "·", "−", "+", "←", "≈", "/", "↔", "÷", and "|" around an absolute value
        Quote, // a message or a cell's text, quoted
        Factor, // a row operation's factor before L: none for 1, (−1,5)· for a negative one
        Multiplier, // m_{row,col}, from 0
        Operand, // a number in a product: in parentheses when negative
        Digits, // a result whose first `digits` significant digits are correct, the rest marked
        Formula, // one of the formulas below, inside words
        Column, // C_col, from 0
        Element, // x_{row,col} of the matrix whose element letter is `text`, from 0; x′ when stage is 1
        Sign, // (−1)^(row+col), the indices from 0 shown from 1
        Det, // det(X) of the matrix named `text`; det(X′) when stage is 1
    };
    enum class Formula {
        ConditionNumber, // κ∞(A) = ‖A‖∞·‖A⁻¹‖∞
        Kappa, // κ
        PowerOfTen, // 10 to the `power`
        GrowthFactor, // ρ
        Cofactor, // Aᵢⱼ = (−1)^(i+j)·Dᵢⱼ
        ChioElement, // bᵢⱼ = aᵢⱼ − aᵢq·aₚⱼ: p = row, q = col from 0, the letters new then old in `text`
    };
    Kind kind = Kind::Words;
    std::string text;
    int row = 0;
    int col = 0;
    int stage = 0;
    int digits = 0; // Digits
    Formula formula = Formula::Kappa; // Formula
    int power = 0; // Formula::PowerOfTen
};
using StepSentence = std::vector<StepPiece>;

struct StepMatrix {
    int order = 0;
    CellTexts cells;
    int pivotRow = -1; // marked: the pivot of the stage that follows
    int pivotCol = -1;
    std::vector<bool> changed; // marked: entries this stage changed (empty: none)
    int failedRow = -1; // marked: the cell that stopped the command
    int failedCol = -1;
    bool legend = true; // its marks are the elimination's, which the legend above the steps explains
};

struct StepBlock {
    enum class Kind { Heading, Sentence, Operation, Matrix };
    Kind kind = Kind::Sentence;
    StepSentence sentence; // Heading, Sentence, Operation (the row operation itself)
    StepSentence note; // Operation: the multiplier it used, m_ij = a_ij/a_jj
    StepMatrix matrix; // Matrix
};

// A cell's text as the steps show it: whole up to 64 characters, else its start, "…", its end and
// its length, so that a huge cell costs the steps nothing.
std::string shortened(const std::string& text);

struct StepOptions {
    // Beside each stage, the same elimination in exact rational arithmetic on the texts as written.
    bool exactFractions = false;
};

// The steps of a trace from its analysis (analyseSteps), which a window keeps while only the
// options change.
std::vector<StepBlock> stepBlocks(
    const EliminationTrace& trace, const StepsAnalysis& analysis, const StepOptions& options);
// The same, analysing the trace first.
std::vector<StepBlock> stepBlocks(const EliminationTrace& trace, const ExactDeterminant& exact);
std::vector<StepBlock> stepBlocks(
    const EliminationTrace& trace, const ExactDeterminant& exact, const StepOptions& options);

// One line for the determinant field's hint: the exact value, when the computed text is not it.
// Empty otherwise.
std::string exactValueLine(const ExactDeterminant& exact);

// "Dígitos corretos: k de 15", or the sentence of a singular matrix; empty when nothing was compared.
std::string correctDigitsLine(const ExactDeterminant& exact);

} // namespace core
