#pragma once

// The program's one linear congruential generator and the random fill of a grid.

#include "core/number/number.h"
#include "core/matrix/textgrid.h"

#include <cstdint>

namespace core {

// Advances the state (state × 134775813 + 1 mod 2^32) and returns the upper 32 bits of
// state × bound, the bound taken as unsigned. Inline: the experiment draws it nine times a pass.
inline std::int32_t Sortear(std::uint32_t& semente, std::int32_t limite)
{
    semente = semente * 134775813u + 1u;
    const std::uint64_t product = static_cast<std::uint64_t>(semente) * static_cast<std::uint32_t>(limite);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(product >> 32));
}

// The settings window's type choice, as its item index.
enum class RandomType : int { None = -1, Integer = 0, Real = 1 };

struct RandomSettings {
    RandomType type = RandomType::Integer;
    std::int32_t maxRand = 0;
};

enum class FillOutcome { Filled, NoType };

// Fills columns 0 to n − 1, each from the top down, rows 0 to n − 1, whatever the grid's
// counts. Order n <= 0: nothing drawn or written (Filled). No type: NoType, nothing drawn
// or written. n > MAX_ORDEM: throws OrderTooLarge, nothing drawn or written.
template <NumberType N = Number>
FillOutcome fillRandom(
    TextGrid& grid, int n, const RandomSettings& settings, std::uint32_t& semente, char separator);

} // namespace core
