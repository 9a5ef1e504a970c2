#pragma once

// Out of memory, a command ends in its box and the program goes on. Two libraries would end
// or stop the process instead; these calls, made once at start-up, keep them from it.

namespace platform {

// GMP, which the exact values and the practice compute with, ends the process when it gets
// no memory. From this call on it throws std::bad_alloc, as the rest of the program does.
void throwWhenBigNumbersRunOutOfMemory();

// Qt's painting hands parts of large fills to its global thread pool and waits for them; a
// thread that cannot be started for want of address space never runs its part, and the
// painting waits for ever. The pool's threads are started now, a few, and kept for the run.
void keepPaintingThreads();

// Room kept aside for the box that says a command ran out of memory, and for painting the
// windows after it: address space that is held, never touched, let go when a command fails for
// want of memory and taken again when the next command starts (if it can be had).
void holdMemoryReserve() noexcept;
void releaseMemoryReserve() noexcept;

} // namespace platform
