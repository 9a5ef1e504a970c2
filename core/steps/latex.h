#pragma once

// The steps as a LaTeX fragment for amsmath, ragged right, the matrices sized and split to fit an
// A4 page with 2 cm margins: the copy as LaTeX.

#include "core/steps/narration.h"

#include <string>
#include <vector>

namespace core {

// digits: the significant digits each number of the stages shows, as in the window (15: all).
std::string stepsLatex(const std::vector<StepBlock>& blocks, int digits = 15);

} // namespace core
