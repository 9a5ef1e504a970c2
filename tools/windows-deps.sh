#!/usr/bin/env bash
# Builds the Windows libraries that the windows preset links, from Debian's own source packages,
# cross-compiled with MinGW-w64 and installed under build-windows/deps/ (or the folder given):
#   qt/   Qt's qtbase: Core, Gui, Widgets and Test, the windows and offscreen platforms; no OpenGL,
#         D-Bus, network, SQL, XML or printing; its own zlib, libpng, FreeType, HarfBuzz and PCRE2;
#   gmp/  GMP with its C++ interface, static.
# Source packages come through apt-get source (ensure_windows_packages adds the deb-src entry).
# A library is built once: a finished one (its .built stamp matches this script's recipe and the
# source version) is kept, so later runs on the same machine reuse it. Needs ensure_windows_packages.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/common.sh
deps=$(realpath -m "${1:-build-windows/deps}")
toolchain=$PWD/cmake/toolchain-x86_64-w64-mingw32.cmake
mkdir -p "$deps/src"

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

build_qt() {
    local version=$1 src prefix=$deps/qt
    src=$(unpack_source qt6-base "$version")
    add_wintab_headers "$src"
    rm -rf "$deps/qt-build" "$prefix"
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
    local version=$1 src prefix=$deps/gmp
    src=$(unpack_source gmp "$version")
    rm -rf "$prefix"
    # Debian's source drops the manual and patches its build files to match; regenerated as Debian's
    # own build does.
    (cd "$src" && logged autoreconf -fi)
    (cd "$src" && logged ./configure --host=x86_64-w64-mingw32 --prefix="$prefix" --enable-cxx \
        --enable-static --disable-shared CC=x86_64-w64-mingw32-gcc-posix CXX=x86_64-w64-mingw32-g++-posix)
    logged make -C "$src" -j "$(job_count)"
    logged make -C "$src" install
    install -D -m 644 "$src/debian/copyright" "$prefix/share/doc/gmp/copyright"
    # The C++ interface links into a Windows program.
    printf '%s\n' '#include <gmpxx.h>' \
        'int main() { mpz_class a("123456789012345678901234567890"); return a * a % 7 == 0; }' >"$src/check.cpp"
    logged x86_64-w64-mingw32-g++-posix -std=c++20 -I"$prefix/include" "$src/check.cpp" \
        "$prefix/lib/libgmpxx.a" "$prefix/lib/libgmp.a" -o "$src/check.exe"
    rm -rf "$deps/src/gmp"
}

# Builds LIBRARY from PACKAGE with build_LIBRARY unless its stamp says the same recipe and version
# are installed.
ensure_built() {
    local library=$1 package=$2 version stamp started
    version=$(source_version "$package")
    [ -n "$version" ] || { echo "windows-deps: no source package $package (deb-src missing?)" >&2; exit 1; }
    stamp="$package $version $( (declare -f "build_$library" add_wintab_headers; cat "$toolchain") | sha256sum | cut -c1-16)"
    if [ "$(cat "$deps/$library/.built" 2>/dev/null)" = "$stamp" ]; then
        echo "windows-deps: $library ($package $version) already built in $deps/$library"
        return 0
    fi
    log=$deps/$library.log
    : >"$log"
    echo "windows-deps: building $library from $package $version (log: $log)"
    started=$SECONDS
    "build_$library" "$version"
    echo "$stamp" >"$deps/$library/.built"
    echo "windows-deps: $library built in $((SECONDS - started)) s"
}

ensure_built gmp gmp
ensure_built qt qt6-base
