#include "core/steps/notation.h"

namespace core {

namespace {

std::string scripted(int number, const char* const (&digits)[10], const char* minus)
{
    std::string out = number < 0 ? minus : "";
    for (char c : std::to_string(number < 0 ? -static_cast<long>(number) : number))
        out += digits[c - '0'];
    return out;
}

std::string indexed(const char* letter, int row, int col)
{
    return letter + subscriptNumber(row + 1) + (row >= 9 || col >= 9 ? "," : "") + subscriptNumber(col + 1);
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
    return std::to_string(row + 1) + (row >= 9 || col >= 9 ? "," : "") + std::to_string(col + 1);
}

std::string entryName(int row, int col)
{
    return indexed("a", row, col);
}

std::string entryName(int row, int col, int stage)
{
    return stage > 0 ? entryName(row, col) + "⁽" + superscriptNumber(stage) + "⁾" : entryName(row, col);
}

std::string multiplierName(int row, int col)
{
    return indexed("m", row, col);
}

std::string rowName(int row)
{
    return "L" + subscriptNumber(row + 1);
}

} // namespace core
