#pragma once

// The steps as plain UTF-8 text, with aligned matrices and marks in brackets: the copy as text.

#include "core/steps/narration.h"

#include <string>
#include <vector>

namespace core {

std::string stepsPlainText(const std::vector<StepBlock>& blocks);

// One piece in Unicode: a₃₂⁽²⁾, m₃₁, L₂, −1,5; what the rich text also writes where it has no
// notation of its own.
std::string plainPiece(const StepPiece& piece);

} // namespace core
