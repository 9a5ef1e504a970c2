#pragma once

// The steps as the rich text of the steps window (Qt's HTML subset): the marks in the colours
// the window chooses from its palette, numbers cut to the digits it shows.

#include "core/steps/narration.h"

#include <string>
#include <vector>

namespace core {

// CSS colours of the marks, chosen by the window from its palette.
struct StepColours {
    std::string pivotBackground, pivotInk;
    std::string failedBackground, failedInk;
    std::string faintInk; // the digits of a result that are not correct
};
// digits: the significant digits each number of the stages shows (15 shows them all), cut the way
// the grid cuts a text, "…" before the exponent, the whole number as the number's tooltip.
std::string stepsRichText(const std::vector<StepBlock>& blocks, const StepColours& colours, int digits = 15);

} // namespace core
