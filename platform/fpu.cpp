/*
 * Sets the x87 control word's precision, rounding and fault masks and keeps its other bits; on
 * other processors it does nothing.
 */
#include "platform/fpu.h"

#if defined(__x86_64__) || defined(__i386__)
#include <fpu_control.h>
#endif

namespace platform {

void setUpFpu()
{
#if defined(__x86_64__) || defined(__i386__)
    fpu_control_t word;
    _FPU_GETCW(word);
    constexpr fpu_control_t kPrecisionBits = 0x300;
    constexpr fpu_control_t kRoundingBits = 0xC00;
    constexpr fpu_control_t kFaultMasks
        = _FPU_MASK_IM | _FPU_MASK_DM | _FPU_MASK_ZM | _FPU_MASK_OM | _FPU_MASK_UM | _FPU_MASK_PM;
    // Cleared first, since OR alone cannot turn off a rounding bit that is already set.
    word &= ~(kPrecisionBits | kRoundingBits);
    word |= _FPU_EXTENDED | _FPU_RC_NEAREST | kFaultMasks;
    _FPU_SETCW(word);
#endif
}

} // namespace platform
