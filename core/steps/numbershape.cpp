/*
 * Examines number texts character by character, without converting them to a number, and finds
 * where to cut them. afterDigits does the counting; splitDigits uses it to part the correct digits
 * from the rest, and shownDigitsCut uses it to shorten a text, whose two parts shownDigits joins
 * around "…".
 */
#include "core/steps/numbershape.h"

#include <algorithm>

namespace core {

bool numberLike(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == ',' || c == '.' || c == '-' || c == '+' || c == 'E' || c == 'e'
            || c == '/' || c == ' ';
    });
}

std::string withMinus(const std::string& text)
{
    const std::size_t at = text.find_first_not_of(' ');
    if (!numberLike(text) || at == std::string::npos || text[at] != '-')
        return text;
    return text.substr(0, at) + "−" + text.substr(at + 1);
}

// Zeros before the first nonzero digit are skipped, later ones count. The result is the index of
// the digit after the last counted one: "0,0333" with count 2 gives 5, which leaves "0,033" before
// it.
std::size_t afterDigits(std::string_view text, int count)
{
    bool started = false;
    int seen = 0;
    std::size_t i = 0;
    for (; i < text.size() && text[i] != 'E' && text[i] != 'e'; ++i) {
        if (text[i] < '0' || text[i] > '9')
            continue;
        started = started || text[i] != '0';
        if (started && seen++ == count)
            return i;
    }
    return i;
}

DigitsSplit splitDigits(const std::string& text, int correct)
{
    const std::size_t e = std::min(text.find_first_of("Ee"), text.size());
    const std::size_t cut = std::min(afterDigits(text, correct), e);
    return { text.substr(0, cut), text.substr(cut, e - cut), text.substr(e) };
}

bool shownDigitsCut(std::string_view text, int digits, std::string_view& head, std::string_view& tail)
{
    if (!numberLike(text) || text.find('/') != std::string_view::npos)
        return false;
    const std::size_t e = std::min(text.find_first_of("Ee"), text.size());
    const std::size_t separator = std::min(text.find_first_of(",."), e);
    std::size_t cut = afterDigits(text, digits);
    if (cut >= e)
        return false;
    // Keeps the whole part: "1234,5" at 2 digits moves the cut from 2 to 5 and gives "1234,…".
    // Without a separator the cut lands past e, so an integer stays whole.
    cut = std::max(cut, separator + 1);
    if (cut >= e)
        return false;
    // Both parts are views into text, which must outlive them.
    head = text.substr(0, cut);
    tail = text.substr(e);
    return true;
}

std::string shownDigits(const std::string& text, int digits)
{
    std::string_view head, tail;
    if (!shownDigitsCut(text, digits, head, tail))
        return text;
    std::string out(head);
    out += "…";
    out += tail;
    return out;
}

} // namespace core
