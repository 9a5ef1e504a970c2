#pragma once

#include "core/matrix/limits.h"

#include <array>
#include <string>

namespace core {

// Cell texts by [row][column], as many as the stores hold: the working matrix of the
// elimination and each slot's cells.
using CellMatrix = std::array<std::array<std::string, MAX_ORDEM>, MAX_ORDEM>;

} // namespace core
