#include "platform/desktop/fpu.h"

#include <cstdint>

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GLIBC__)
#include <fpu_control.h>
#endif

// The x87 is set wherever a build can reach it: through glibc's macros, else (MinGW-w64 on Windows)
// by the two instructions themselves, in the inline assembly GCC and Clang share.
#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GLIBC__) || defined(__GNUC__))
#define VELQUOR_SETS_X87 1
#else
#define VELQUOR_SETS_X87 0
#endif

namespace platform {

#if VELQUOR_SETS_X87
namespace {

// Control word fields: precision (bits 8 and 9; 11 is a 64-bit significand), rounding (bits 10
// and 11; 00 is to nearest) and the six fault masks (bits 0 to 5).
constexpr std::uint16_t kPrecisionBits = 0x300;
constexpr std::uint16_t kRoundingBits = 0xC00;
constexpr std::uint16_t kFaultMasks = 0x3F;

std::uint16_t readControlWord()
{
#if defined(__GLIBC__)
    fpu_control_t word;
    _FPU_GETCW(word);
    return static_cast<std::uint16_t>(word);
#else
    std::uint16_t word;
    __asm__ volatile("fnstcw %0" : "=m"(word));
    return word;
#endif
}

void writeControlWord(std::uint16_t word)
{
#if defined(__GLIBC__)
    fpu_control_t value = word;
    _FPU_SETCW(value);
#else
    __asm__ volatile("fldcw %0" : : "m"(word));
#endif
}

} // namespace
#endif

void setUpFpu()
{
#if VELQUOR_SETS_X87
    std::uint16_t word = readControlWord();
    word &= static_cast<std::uint16_t>(~(kPrecisionBits | kRoundingBits));
    word |= kPrecisionBits | kFaultMasks;
    writeControlWord(word);
#endif
}

} // namespace platform
