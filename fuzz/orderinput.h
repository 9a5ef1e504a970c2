#pragma once

// The order field's text that a fuzz input asks for, shared by the fuzzers over grids: the low
// four bits of its first byte pick an order 1 to 10, a text the order field refuses (0, −3, 11),
// the next text of the input, or an order with a leading zero or blank (then the high bits give
// the order).

#include "core/matrix/limits.h"

#include <cstdint>
#include <string>

namespace fuzzinput {

struct OrderInput {
    int order = core::MAX_ORDEM; // the cells read, order × order
    std::string text; // what the order field holds
};

template <class NextText> OrderInput orderInput(std::uint8_t first, NextText&& nextText)
{
    const unsigned choice = first % 16;
    OrderInput in;
    if (choice < 10) {
        in.order = int(choice) + 1;
        in.text = std::to_string(in.order);
    } else if (choice == 10) {
        in.text = "0";
    } else if (choice == 11) {
        in.text = "-3";
    } else if (choice == 12) {
        in.text = "11";
    } else if (choice == 15) {
        in.text = std::string(nextText());
    } else {
        in.order = int(first / 16 % 10) + 1;
        in.text = (choice == 13 ? "0" : " ") + std::to_string(in.order);
    }
    return in;
}

} // namespace fuzzinput
