#pragma once

// The names the steps and the practice give to the elimination's things, in Unicode: entries
// a₃₂, multipliers m₃₁, rows L₂, stages a₂₂⁽¹⁾. Rows and columns are counted from 0 here and
// shown from 1; an index pair gets a comma once one of them has two digits (a₁₀,₂).

#include <string>

namespace core {

// Indices named by a letter, for a rule over every row or column (aᵢₖ, aᵢⱼ⁽ᵏ⁾): they stand
// where a row, a column or a stage would.
constexpr int kIndexI = -1;
constexpr int kIndexJ = -2;
constexpr int kIndexK = -3;

// The digits of a number ≥ 0 as subscripts, superscripts: 12 → "₁₂", "¹²"; a minus as "₋", "⁻".
std::string subscriptNumber(int number);
std::string superscriptNumber(int number);

// "32", "10,2": the pair of indices shown from 1, for notations that lower it themselves.
std::string indexPair(int row, int col);

std::string entryName(int row, int col); // a₃₂
std::string entryName(int row, int col, int stage); // a₃₂⁽²⁾; as a₃₂ when stage is 0
std::string multiplierName(int row, int col); // m₃₁
std::string rowName(int row); // L₃
std::string columnName(int col); // C₃
std::string stageIndex(int stage); // "2", or the letter of kIndexK
// x₃₂ for any letter (a UTF-8 text), x′₃₂ when primed.
std::string elementName(const std::string& letter, int row, int col, bool primed = false);

} // namespace core
