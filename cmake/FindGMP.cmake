# GMP (Debian: libgmp-dev) as the imported target GMP::gmp, with the include folder of gmp.h and
# of its C++ classes, gmpxx.h; those classes are inline, so GMP::gmp alone links them. The C++
# library, for the classes' stream operators, is GMP::gmpxx where it is found.
find_path(GMP_INCLUDE_DIR gmpxx.h)
find_library(GMP_LIBRARY gmp)
find_library(GMPXX_LIBRARY gmpxx)
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(GMP REQUIRED_VARS GMP_INCLUDE_DIR GMP_LIBRARY)
if(GMP_FOUND AND NOT TARGET GMP::gmp)
    add_library(GMP::gmp UNKNOWN IMPORTED)
    set_target_properties(GMP::gmp PROPERTIES IMPORTED_LOCATION ${GMP_LIBRARY}
                          INTERFACE_INCLUDE_DIRECTORIES ${GMP_INCLUDE_DIR})
    if(GMPXX_LIBRARY)
        add_library(GMP::gmpxx UNKNOWN IMPORTED)
        set_target_properties(GMP::gmpxx PROPERTIES IMPORTED_LOCATION ${GMPXX_LIBRARY}
                              INTERFACE_LINK_LIBRARIES GMP::gmp)
    endif()
endif()
mark_as_advanced(GMP_INCLUDE_DIR GMP_LIBRARY GMPXX_LIBRARY)
