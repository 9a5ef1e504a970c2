/*
 * Saves, reads and erases numbered slots; a save parses its texts before it touches the slot, and
 * all access goes through one range check.
 */
#include "core/slots.h"

#include "core/errors.h"
#include "core/numtext.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace core {

int Slot::extent() const
{
    // A negative order passes the check in save, so −3 is stored but gives 0 here and no cell is
    // copied.
    return std::clamp(order, 0, MAX_ORDEM);
}

void SlotStore::save(
    int k, std::string_view orderText, std::string_view detText, const TextGrid& grid, char separator)
{
    Slot& slot = at(k);
    const std::int32_t order = readInteger(orderText);
    if (order > MAX_ORDEM)
        throw OrderTooLarge();
    std::string determinant;
    if (!detText.empty())
        determinant = numberText(readNumber(detText, separator), separator);

    // Only now that nothing can fail: no text of an older, larger matrix survives.
    slot = Slot {};
    slot.holdsMatrix = true;
    slot.order = order;
    slot.determinant = std::move(determinant);
    const int n = slot.extent();
    // The grid takes the column first, the slot's cells the row.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            slot.cells[i][j] = grid.cell(j, i);
}

const Slot& SlotStore::slot(int k) const
{
    if (k < 1 || k > NUM_SLOTS)
        throw std::out_of_range("slot number out of range");
    return slots_[k - 1];
}

void SlotStore::erase(int k)
{
    at(k) = Slot {};
}

Slot& SlotStore::at(int k)
{
    // Shares the range check; casting const away is sound because this method is itself non-const.
    return const_cast<Slot&>(std::as_const(*this).slot(k));
}

} // namespace core
