#pragma once

// The steps as a LaTeX fragment for amsmath, ragged right, the matrices sized and split to fit an
// A4 page with 2 cm margins: the copy as LaTeX.

#include "core/steps/narration.h"

#include <string>
#include <vector>

namespace core {

std::string stepsLatex(const std::vector<StepBlock>& blocks);

} // namespace core
