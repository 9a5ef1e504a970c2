# Every calculation is specified on the x87 80-bit extended format; refuse to build without it.
include(CheckCXXSourceCompiles)
check_cxx_source_compiles("
#include <limits>
static_assert(std::numeric_limits<long double>::digits == 64 && std::numeric_limits<long double>::max_exponent == 16384);
int main() { return 0; }" VELQUOR_HAS_X87_LONG_DOUBLE)
if(NOT VELQUOR_HAS_X87_LONG_DOUBLE)
    message(FATAL_ERROR "Velquor needs long double in the x87 80-bit extended format (64-bit significand), "
                        "as on x86-64 with GCC or Clang. This compiler or target does not provide it.")
endif()
