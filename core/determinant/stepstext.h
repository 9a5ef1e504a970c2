#pragma once

// The elimination's steps told in Portuguese, from one trace and its exact value, in three
// forms: plain UTF-8 text with aligned matrices, a LaTeX fragment for amsmath, and the rich
// text of the steps window. The wording lives in one place (the blocks below); each form only
// lays the blocks out.

#include "core/determinant/elimination.h"
#include "core/determinant/exactvalue.h"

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
        Symbol, // one of "=", "·", "−", "+", "←", "≈", "/", "↔"
        Quote, // a message or a cell's text, quoted
        Factor, // a row operation's factor before L: none for 1, (−1,5)· for a negative one
        Multiplier, // m_{row,col}, from 0
        Operand, // a number in a product: in parentheses when negative
        Digits, // a result whose first `row` significant digits are correct, the rest marked
    };
    Kind kind = Kind::Words;
    std::string text;
    int row = 0;
    int col = 0;
    int stage = 0;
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

std::vector<StepBlock> stepBlocks(const EliminationTrace& trace, const ExactDeterminant& exact);
std::vector<StepBlock> stepBlocks(
    const EliminationTrace& trace, const ExactDeterminant& exact, const StepOptions& options);

std::string stepsPlainText(const std::vector<StepBlock>& blocks);
std::string stepsLatex(const std::vector<StepBlock>& blocks);

// CSS colours of the marks, chosen by the window from its palette.
struct StepColours {
    std::string pivotBackground, pivotInk;
    std::string failedBackground, failedInk;
    std::string faintInk; // the digits of a result that are not correct
};
// digits: the significant digits each number of the stages shows (15 shows them all), cut the way
// the grid cuts a text, "…" before the exponent, the whole number as the number's tooltip.
std::string stepsRichText(const std::vector<StepBlock>& blocks, const StepColours& colours, int digits = 15);

// A number text cut to `digits` significant digits, never within its whole part: "0,3333…",
// "5,551…E-17"; other texts, and numbers short enough, as they are.
std::string shownDigits(const std::string& text, int digits);

// One line for the determinant field's hint: the exact value, when the computed text is not it.
// Empty otherwise.
std::string exactValueLine(const ExactDeterminant& exact);

// "Dígitos corretos: k de 15", or the sentence of a singular matrix; empty when nothing was compared.
std::string correctDigitsLine(const ExactDeterminant& exact);

} // namespace core
