# Every digit the program shows comes from the x87 80-bit extended format. Where long double is that
# format (x86 with GCC or Clang) the hardware does the arithmetic; elsewhere (ARM64's IEEE quad,
# MSVC's and Apple's double) the software type core::Extended does, with the same bits.
# VELQUOR_HAS_X87_LONG_DOUBLE chooses the default of VELQUOR_SOFT_EXTENDED.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles("
#include <limits>
#if !(defined(__x86_64__) || defined(__i386__)) || !(defined(__GNUC__) || defined(__clang__))
#error not the x87
#endif
static_assert(std::numeric_limits<long double>::digits == 64 && std::numeric_limits<long double>::max_exponent == 16384);
int main() { return 0; }" VELQUOR_HAS_X87_LONG_DOUBLE)
