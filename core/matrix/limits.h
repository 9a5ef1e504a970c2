#pragma once

namespace core {

// Largest order that the working matrix and each slot hold: rows and columns 0 to 9.
inline constexpr int MAX_ORDEM = 10;
// Save slots, numbered 1 to NUM_SLOTS ("Matriz 1" to "Matriz 10").
inline constexpr int NUM_SLOTS = 10;

} // namespace core
