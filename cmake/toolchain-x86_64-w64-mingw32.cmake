# Cross build for 64-bit Windows on a Debian x86-64 machine with Debian's MinGW-w64 GCC (the posix
# thread model, which Qt needs for std::thread). Qt and GMP for Windows are built from Debian's source
# packages by tools/windows-deps.sh into VELQUOR_WINDOWS_DEPS; the tests run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

get_filename_component(velquor_source_dir ${CMAKE_CURRENT_LIST_DIR} DIRECTORY)
set(VELQUOR_WINDOWS_DEPS ${velquor_source_dir}/build-windows/deps
    CACHE PATH "Where tools/windows-deps.sh installed Qt (qt/) and GMP (gmp/) for Windows")
# Libraries and packages only from MinGW's own tree and the Windows builds of Qt and GMP; programs only
# from this machine. The roots are plain absolute paths, so that the packages' own paths, which lie
# under them, are not re-rooted; qt/ and gmp/ are links into the build cache, so the roots are the
# folders they point to.
file(REAL_PATH ${VELQUOR_WINDOWS_DEPS}/qt velquor_qt_root)
file(REAL_PATH ${VELQUOR_WINDOWS_DEPS}/gmp velquor_gmp_root)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${velquor_qt_root} ${velquor_gmp_root})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# moc, uic and rcc are the host Qt's, the same 6.4 as the Windows one.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)

# Test executables run under Wine, in a Wine prefix of the build's own (tools/wine-run.sh).
set(CMAKE_CROSSCOMPILING_EMULATOR ${velquor_source_dir}/tools/wine-run.sh)
