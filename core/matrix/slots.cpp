#include "core/matrix/slots.h"

#include "core/number/errors.h"
#include "core/number/numtext.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace core {

namespace {

// Cell [i][j] of a slot is column j, row i of a grid, in both directions.
template <class Copy> void forEachCell(int n, Copy copy)
{
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            copy(i, j);
}

} // namespace

int Slot::extent() const
{
    return std::clamp(order, 0, MAX_ORDEM);
}

void Slot::writeTo(TextGrid& grid) const
{
    forEachCell(extent(), [&](int i, int j) { grid.setCell(j, i, cells[i][j]); });
}

void Slot::readFrom(const TextGrid& grid)
{
    forEachCell(extent(), [&](int i, int j) { cells[i][j] = grid.cell(j, i); });
}

std::string Slot::summary() const
{
    if (!holdsMatrix)
        return "vazia";
    const std::string n = integerText(order);
    std::string text = order >= 1 ? n + " \u00d7 " + n : "ordem " + n;
    return text + (determinant.empty() ? ", sem determinante" : ", determinante " + determinant);
}

void SlotStore::save(
    int k, std::string_view orderText, std::string_view detText, const TextGrid& grid, char separator)
{
    Slot& slot = at(k);
    const std::int32_t order = readInteger(orderText);
    checkOrder(order);
    std::string determinant;
    if (!detText.empty())
        determinant = numberText(readNumber(detText, separator), separator);

    // Built beside the slot, which it replaces only once nothing can fail, memory included:
    // no text of an older, larger matrix survives.
    Slot saved;
    saved.holdsMatrix = true;
    saved.order = order;
    saved.determinant = std::move(determinant);
    saved.readFrom(grid);
    slot = std::move(saved);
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
    return const_cast<Slot&>(std::as_const(*this).slot(k));
}

} // namespace core
