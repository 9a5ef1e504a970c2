# Every digit the program shows comes from the x87 80-bit extended format. Where long double is that
# format (x86 with GCC or Clang) the hardware does the arithmetic; elsewhere (ARM64's IEEE quad,
# MSVC's and Apple's double) the software type core::Extended does, with the same bits.
# VELQUOR_HAS_X87_LONG_DOUBLE chooses the default of VELQUOR_SOFT_EXTENDED.
# The decision itself is core/number/x87.h's, which the core compiles too; this asks it of the compiler.
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_INCLUDES ${PROJECT_SOURCE_DIR})
check_cxx_source_compiles("
#include \"core/number/x87.h\"
#if !VELQUOR_HAS_X87
#error not the x87
#endif
int main() { return 0; }" VELQUOR_HAS_X87_LONG_DOUBLE)
unset(CMAKE_REQUIRED_INCLUDES)
