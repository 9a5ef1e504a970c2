# The exact reference for the number conversions, on GMP and MPFR (libgmp-dev, libmpfr-dev), for
# the tests and the fuzzers. Where they are missing the target is not defined and the tests that
# need it are left out, so that a packager's build without them still succeeds.
include_guard(GLOBAL)

find_path(VELQUOR_MPFR_INCLUDE_DIR mpfr.h)
find_path(VELQUOR_GMP_INCLUDE_DIR gmp.h)
find_library(VELQUOR_MPFR_LIBRARY mpfr)
find_library(VELQUOR_GMP_LIBRARY gmp)

if(VELQUOR_MPFR_INCLUDE_DIR AND VELQUOR_GMP_INCLUDE_DIR AND VELQUOR_MPFR_LIBRARY AND VELQUOR_GMP_LIBRARY)
    add_library(velquor_reference STATIC ${CMAKE_CURRENT_LIST_DIR}/reference.h
                ${CMAKE_CURRENT_LIST_DIR}/reference.cpp ${CMAKE_CURRENT_LIST_DIR}/reference_number.h)
    set_target_properties(velquor_reference PROPERTIES AUTOMOC OFF) # plain C++
    target_include_directories(velquor_reference PUBLIC ${PROJECT_SOURCE_DIR}
                               PRIVATE ${VELQUOR_MPFR_INCLUDE_DIR} ${VELQUOR_GMP_INCLUDE_DIR})
    target_link_libraries(velquor_reference PRIVATE ${VELQUOR_MPFR_LIBRARY} ${VELQUOR_GMP_LIBRARY})
else()
    message(STATUS "GMP or MPFR not found: the tests against the exact number reference are left out")
endif()
