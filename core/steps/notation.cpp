/*
 * Spells the names of matrix things, such as a₃₂ or L₂, as UTF-8 text, swapping decimal digits for
 * script glyphs. The public functions rest on a few private helpers: indexed joins a letter to two
 * subscripts, and subscriptIndex chooses between a number shown from 1 and a letter for a negative
 * index. No state is kept between calls.
 */
#include "core/steps/notation.h"

namespace core {

namespace {

// A glyph takes several bytes in UTF-8, hence a table of strings rather than characters: 12
// becomes digits[1] followed by digits[2]. The sign is split off first, so that c - '0' stays
// within 0 to 9.
std::string scripted(int number, const char* const (&digits)[10], const char* minus)
{
    std::string out = number < 0 ? minus : "";
    for (char c : std::to_string(number < 0 ? -static_cast<long>(number) : number))
        out += digits[c - '0'];
    return out;
}

const char* letterOf(int index)
{
    return index == kIndexI ? "i" : index == kIndexJ ? "j" : "k";
}

std::string subscriptIndex(int index)
{
    if (index >= 0)
        return subscriptNumber(index + 1);
    return index == kIndexI ? "ᵢ" : index == kIndexJ ? "ⱼ" : "ₖ";
}

std::string indexed(const char* letter, int row, int col)
{
    // Index 9 is shown as 10, so the comma starts there: (9, 1) gives a₁₀,₂ and (2, 1) gives a₃₂.
    // Letters are negative and call for no comma.
    return letter + subscriptIndex(row) + (row >= 9 || col >= 9 ? "," : "") + subscriptIndex(col);
}

} // namespace

std::string subscriptNumber(int number)
{
    static const char* const digits[] = { "₀", "₁", "₂", "₃", "₄", "₅", "₆", "₇", "₈", "₉" };
    return scripted(number, digits, "₋");
}

std::string superscriptNumber(int number)
{
    static const char* const digits[] = { "⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹" };
    return scripted(number, digits, "⁻");
}

std::string indexPair(int row, int col)
{
    const auto shown = [](int index) { return index < 0 ? std::string(letterOf(index)) : std::to_string(index + 1); };
    return shown(row) + (row >= 9 || col >= 9 ? "," : "") + shown(col);
}

std::string entryName(int row, int col)
{
    return indexed("a", row, col);
}

std::string entryName(int row, int col, int stage)
{
    if (stage == 0)
        return entryName(row, col);
    return entryName(row, col) + "⁽" + (stage < 0 ? std::string("ᵏ") : superscriptNumber(stage)) + "⁾";
}

std::string multiplierName(int row, int col)
{
    return indexed("m", row, col);
}

std::string elementName(const std::string& letter, int row, int col, bool primed)
{
    return indexed((letter + (primed ? "′" : "")).c_str(), row, col);
}

std::string rowName(int row)
{
    return "L" + subscriptNumber(row + 1);
}

std::string columnName(int col)
{
    return "C" + subscriptNumber(col + 1);
}

std::string stageIndex(int stage)
{
    return stage < 0 ? letterOf(stage) : std::to_string(stage);
}

} // namespace core
