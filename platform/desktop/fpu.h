#pragma once

namespace platform {

// x87: 64-bit significand, round to nearest, every fault masked. Arithmetic errors are found
// by explicit checks in core/, so neither the program nor Qt is ever trapped. Set on x86
// whichever type does the program's arithmetic (core/number/number.h); elsewhere there is no x87 and
// nothing to set: doubles round to nearest and never trap.
void setUpFpu();

} // namespace platform
