# Cross build for 64-bit ARM Linux on a Debian x86-64 machine, against the arm64 libraries that
# multiarch installs beside the host's ones (/usr/lib/aarch64-linux-gnu, /usr/include/aarch64-linux-gnu).
# tools/common.sh installs the compiler, the emulator and those libraries.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# The arm64 libraries sit in the host's own tree, so the search root is /; packages are looked up only
# under the arm64 library directory, programs only on the host.
set(CMAKE_FIND_ROOT_PATH /)
set(CMAKE_PREFIX_PATH /usr/lib/aarch64-linux-gnu/cmake)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# moc, uic and rcc are the host Qt's (x86-64) tools.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)

# Test executables run under user-mode emulation. The arm64 dynamic loader and libraries are installed
# under / by multiarch, so / is the emulator's prefix.
find_program(VELQUOR_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VELQUOR_QEMU_AARCH64} -L /)

# `cpack` in the build directory then makes velquor_<version>_arm64.deb, not one named after this machine.
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
