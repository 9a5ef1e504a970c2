#pragma once

// The ten save slots. Each slot keeps its own order, cells and determinant text.

#include "core/limits.h"
#include "core/textgrid.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace core {

struct Slot {
    bool holdsMatrix = false;
    std::int32_t order = 0;
    std::string determinant; // number text, or empty when the save found none
    std::array<std::array<std::string, MAX_ORDEM>, MAX_ORDEM> cells; // [row][column]
};

class SlotStore {
public:
    // Records the grid into slot k (1 to NUM_SLOTS): the order text read as an integer,
    // the determinant text checked (empty or a number), then the order's cells.
    // Throws ConversionError or OrderTooLarge; then the slot is unchanged.
    void save(int k, std::string_view orderText, std::string_view detText, const TextGrid& grid,
              char separator);

    const Slot& slot(int k) const;
    void erase(int k);

private:
    std::array<Slot, NUM_SLOTS> slots_{};
};

} // namespace core
