#pragma once

#include "core/number/errors.h"

namespace core {

// Largest order that the working matrix and each slot hold: rows and columns 0 to 9.
inline constexpr int MAX_ORDEM = 10;
// Save slots, numbered 1 to NUM_SLOTS ("Matriz 1" to "Matriz 10").
inline constexpr int NUM_SLOTS = 10;

// An order that the stores cannot hold: "A ordem máxima da matriz é 10".
class OrderTooLarge : public Error {
public:
    OrderTooLarge();
};

// The one rule of an order against the stores: they hold it up to MAX_ORDEM. Orders of 0 and
// below fit; they hold no cells. checkOrder throws OrderTooLarge for an order that does not fit.
bool orderFits(int order);
void checkOrder(int order);

} // namespace core
