#!/usr/bin/env bash
# Builds the Windows libraries that the windows preset links, from Debian's own source packages,
# cross-compiled with MinGW-w64:
#   qt/   Qt's qtbase: Core, Gui, Widgets and Test, the windows and offscreen platforms; no OpenGL,
#         D-Bus, network, SQL, XML or printing; its own zlib, libpng, FreeType, HarfBuzz and PCRE2;
#   gmp/  GMP with its C++ interface, as DLLs (libgmp-10.dll, libgmpxx-4.dll), so that a user can
#         put a GMP of their own beside the program.
# Source packages come through apt-get source (ensure_windows_packages adds the deb-src entry).
#
# Each library is kept outside the checkout, in ${XDG_CACHE_HOME:-~/.cache}/velquor/windows-deps/
# <library>-<key>, the key a hash of its recipe (this script's build function, the toolchain file),
# its source package's version and the MinGW compiler's packages and version. A kept library is used
# when its .stamp holds that key and the hash of its tree's file list as it was installed; otherwise
# it is built again. VELQUOR_NO_CACHE=1 builds it again in any case. build-windows/deps/<library>
# (or under the folder given) is a link to the library used. Needs ensure_windows_packages.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/common.sh
deps=$(realpath -m "${1:-build-windows/deps}")
cache=${XDG_CACHE_HOME:-$HOME/.cache}/velquor/windows-deps
toolchain=$PWD/cmake/toolchain-x86_64-w64-mingw32.cmake
mkdir -p "$deps/src" "$cache"

# The source version apt-get source would fetch, e.g. 6.4.2+dfsg-10.
source_version() { apt-cache showsrc --only-source "$1" | sed -n 's/^Version: //p' | sort -V | tail -1; }

# Runs the rest of the line with its output in LOG, shown only when it fails.
logged() {
    "$@" >>"$log" 2>&1 || {
        tail -n 150 "$log" >&2
        echo "windows-deps: '$*' failed (log: $log)" >&2
        exit 1
    }
}

# Unpacks PACKAGE's Debian source (with Debian's patches) into a fresh folder; prints its path.
unpack_source() {
    local package=$1 version=$2 work=$deps/src/$1
    rm -rf "$work"
    mkdir -p "$work"
    (cd "$work" && logged apt-get source "$package=$version")
    find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

# Debian's source drops src/3rdparty/wintab (the tablet API headers). Wine's LGPL headers for the same
# API stand in, unpacked from libwine-dev without installing it; they expect three of Wine's own
# macros, defined for a Unicode build.
add_wintab_headers() {
    local src=$1 tmp
    tmp=$(mktemp -d)
    (cd "$tmp" && logged apt-get download libwine-dev)
    dpkg-deb --fsys-tarfile "$tmp"/libwine-dev_*.deb |
        tar -x -C "$tmp" ./usr/include/wine/wine/windows/wintab.h ./usr/include/wine/wine/windows/pktdef.h
    mkdir -p "$src/src/3rdparty/wintab"
    cp "$tmp/usr/include/wine/wine/windows/wintab.h" "$src/src/3rdparty/wintab/wine_wintab.h"
    cp "$tmp/usr/include/wine/wine/windows/pktdef.h" "$src/src/3rdparty/wintab/pktdef.h"
    cat >"$src/src/3rdparty/wintab/wintab.h" <<'EOF'
#pragma once
#include <windows.h>
#define API WINAPI
#define WINELIB_NAME_AW(name) name##W
#define DECL_WINELIB_TYPE_AW(type) typedef WINELIB_NAME_AW(type) type;
#include "wine_wintab.h"
EOF
    rm -rf "$tmp"
}

# Each build_LIBRARY VERSION PREFIX unpacks, builds and installs into PREFIX, an empty folder, with
# the source package's copyright file under share/doc/.
build_qt() {
    local version=$1 prefix=$2 src
    src=$(unpack_source qt6-base "$version")
    add_wintab_headers "$src"
    rm -rf "$deps/qt-build"
    logged cmake -S "$src" -B "$deps/qt-build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DVELQUOR_WINDOWS_DEPS="$deps" -DQT_HOST_PATH=/usr -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_BUILD_TYPE=Release -DQT_QMAKE_TARGET_MKSPEC=win32-g++ -DBUILD_SHARED_LIBS=ON \
        -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
        -DFEATURE_opengl=OFF -DFEATURE_dbus=OFF -DFEATURE_network=OFF -DFEATURE_sql=OFF \
        -DFEATURE_dynamicgl=OFF -DFEATURE_xml=OFF -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF \
        -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
        -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
        -DFEATURE_system_doubleconversion=OFF -DFEATURE_sql_sqlite=OFF -DFEATURE_zstd=OFF
    logged cmake --build "$deps/qt-build" -j "$(job_count)"
    logged cmake --install "$deps/qt-build" --strip
    install -D -m 644 "$src/debian/copyright" "$prefix/share/doc/qt6-base/copyright"
    # Qt's own texts are the same files on every platform: this machine's, of the same Qt version.
    install -D -m 644 /usr/share/qt6/translations/qtbase_pt_BR.qm "$prefix/translations/qtbase_pt_BR.qm"
    rm -rf "$deps/qt-build" "$deps/src/qt6-base"
}

build_gmp() {
    local version=$1 prefix=$2 src
    src=$(unpack_source gmp "$version")
    # Debian's source drops the manual and patches its build files to match; regenerated as Debian's
    # own build does.
    (cd "$src" && logged autoreconf -fi)
    # On Windows GMP builds either DLLs or static libraries, not both.
    (cd "$src" && logged ./configure --host=x86_64-w64-mingw32 --prefix="$prefix" --enable-cxx \
        --disable-static --enable-shared CC=x86_64-w64-mingw32-gcc-posix CXX=x86_64-w64-mingw32-g++-posix)
    logged make -C "$src" -j "$(job_count)"
    logged make -C "$src" install
    install -D -m 644 "$src/debian/copyright" "$prefix/share/doc/gmp/copyright"
    # The C++ interface links into a Windows program through the import libraries.
    printf '%s\n' '#include <gmpxx.h>' \
        'int main() { mpz_class a("123456789012345678901234567890"); return a * a % 7 == 0; }' >"$src/check.cpp"
    logged x86_64-w64-mingw32-g++-posix -std=c++20 -I"$prefix/include" "$src/check.cpp" \
        "$prefix/lib/libgmpxx.dll.a" "$prefix/lib/libgmp.dll.a" -o "$src/check.exe"
    rm -rf "$deps/src/gmp"
}

# What the compiler is: its Debian packages' versions and its own word.
compiler_version() {
    dpkg-query -W -f='${Package} ${Version}\n' gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix \
        mingw-w64-x86-64-dev binutils-mingw-w64-x86-64
    x86_64-w64-mingw32-g++-posix --version | sed -n 1p
}

# The hash of a tree's file list: every file's and link's path and size.
tree_hash() {
    (cd "$1" && find . -path ./.stamp -prune -o \( -type f -o -type l \) -printf '%P %s\n') |
        LC_ALL=C sort | sha256sum | cut -c1-16
}

# Makes build-windows/deps/LIBRARY a link to a kept build of PACKAGE with this recipe, version and
# compiler, building it first unless a sound one is kept.
ensure_built() {
    local library=$1 package=$2 version key entry started
    version=$(source_version "$package")
    [ -n "$version" ] || { echo "windows-deps: no source package $package (deb-src missing?)" >&2; exit 1; }
    key=$( (echo "$package $version"; declare -f "build_$library" add_wintab_headers unpack_source
        cat "$toolchain"; compiler_version) | sha256sum | cut -c1-16)
    entry=$cache/$library-$key
    rm -rf "${deps:?}/$library"
    # Two runs on the same machine (two checkouts, CI) build one library once: the second waits.
    exec 8>"$entry.lock"
    flock 8
    if [ "${VELQUOR_NO_CACHE:-0}" != 1 ] && [ -f "$entry/.stamp" ] &&
        [ "$(cat "$entry/.stamp")" = "$key $(tree_hash "$entry")" ]; then
        echo "windows-deps: $library ($package $version) from the cache: $entry"
    else
        log=$deps/$library.log
        : >"$log"
        if [ "${VELQUOR_NO_CACHE:-0}" = 1 ]; then
            echo "windows-deps: building $library from $package $version anew, VELQUOR_NO_CACHE=1 (log: $log)"
        elif [ -d "$entry" ]; then
            echo "windows-deps: building $library again, $entry does not match its stamp (log: $log)"
        else
            echo "windows-deps: building $library from $package $version into the cache, $entry (log: $log)"
        fi
        started=$SECONDS
        rm -rf "$entry"
        mkdir -p "$entry"
        "build_$library" "$version" "$entry"
        echo "$key $(tree_hash "$entry")" >"$entry/.stamp"
        echo "windows-deps: $library built in $((SECONDS - started)) s"
    fi
    flock -u 8
    exec 8>&-
    ln -s "$entry" "$deps/$library"
    # The source the library was built from, for the package's notes on the licences.
    echo "$package $version" >"$deps/$library.source"
}

ensure_built gmp gmp
ensure_built qt qt6-base
