#pragma once

// The ten save slots. Each slot keeps its own order, cells and determinant text, so a slot
// loads back exactly as it was saved, whatever was saved into the other slots since.

#include "core/matrix/cellmatrix.h"
#include "core/matrix/limits.h"
#include "core/matrix/textgrid.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace core {

struct Slot {
    bool holdsMatrix = false;
    std::int32_t order = 0; // as read from the order field; 0 or below records no cells
    std::string determinant; // number text, or empty when the save found none
    CellMatrix cells;

    // The cells of the slot's own order that the store holds: 0 to order, at most MAX_ORDEM.
    int extent() const;
    // Cell [i][j] into the grid's column j, row i, for the slot's own order only: the grid's
    // counts and its other cells stay as they are.
    void writeTo(TextGrid& grid) const;
    // The reverse: the grid's column j, row i into cell [i][j], for the slot's own order.
    void readFrom(const TextGrid& grid);
    // What the slot holds, for a user about to save over it or open it: "vazia", or its order
    // and determinant ("3 × 3, determinante 117"; "3 × 3, sem determinante"; "ordem 0, …").
    std::string summary() const;
};

class SlotStore {
public:
    // Records the grid into slot k (1 to NUM_SLOTS): the order text read as an integer,
    // refused above MAX_ORDEM; the determinant text, empty or a number, kept as its number
    // text; then slot k is emptied and the order's cells copied, cell [i][j] from the grid's
    // column j, row i. Throws ConversionError, OrderTooLarge or std::bad_alloc; then the slot
    // is unchanged.
    void save(
        int k, std::string_view orderText, std::string_view detText, const TextGrid& grid, char separator);

    // k from 1 to NUM_SLOTS; std::out_of_range otherwise.
    const Slot& slot(int k) const;
    // Empties every cell of slot k, its order and its determinant.
    void erase(int k);

private:
    Slot& at(int k);

    std::array<Slot, NUM_SLOTS> slots_ {};
};

} // namespace core
