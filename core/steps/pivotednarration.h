#pragma once

// The steps of an elimination in a chosen arithmetic and pivoting rule
// (core/determinant/strategies.h), told in the same blocks as the command's: what was chosen, each pivot and why,
// each exchange with its change of sign, the multipliers and the matrix after each stage in the
// arithmetic's own digits, the running product, the determinant beside the exact value, and the
// growth factor.

#include "core/determinant/strategies.h"
#include "core/steps/narration.h"

#include <string>

#include <vector>

namespace core {

std::vector<StepBlock> pivotedStepBlocks(const PivotedTrace& trace, const ExactDeterminant& exact);

// The arithmetic and the pivoting, in words: "Aritmética de t = 3 dígitos com arredondamento;
// pivoteamento parcial".
std::string choiceTitle(const LabChoice& choice);

// The copies, their first line the choice's title: plain text, and LaTeX with it as a comment.
std::string pivotedPlainText(const std::vector<StepBlock>& blocks, const LabChoice& choice);
std::string pivotedLatex(const std::vector<StepBlock>& blocks, const LabChoice& choice);

} // namespace core
