#pragma once

namespace platform {

// x87: 64-bit significand, round to nearest, every fault masked. Arithmetic errors are found
// by explicit checks in core/, so neither the program nor Qt is ever trapped.
void setUpFpu();

} // namespace platform
