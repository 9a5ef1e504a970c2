#!/usr/bin/env bash
# The windows stage of ./test, on an x86-64 Debian machine: builds Qt and GMP for Windows from
# Debian's sources unless the cache outside the checkout keeps them (tools/windows-deps.sh;
# VELQUOR_NO_CACHE=1 builds them anew), cross-builds Velquor with the windows preset and runs its
# core and widget tests, the check of the executable's icon and version and the smoke test under
# Wine, builds the software-type program for its own smoke test, then makes the zip and the
# installer and checks that each runs: the unpacked zip with only what it carries, and a round
# trip of the installer: a silent install, the uninstall entry, the program it installed, a silent
# uninstall that leaves nothing behind.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/common.sh
started=$SECONDS
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
ensure_windows_packages
mkdir -p build-windows
tools/windows-deps.sh | tee build-windows/deps.log
if grep -q '^windows-deps: building' build-windows/deps.log; then
    libraries="built Qt or GMP for Windows (see above)"
else
    libraries="Qt and GMP for Windows from the cache"
fi

cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(job_count)"
ctest --preset windows -j "$(job_count)"
cmake --preset windows-soft >/dev/null
cmake --build --preset windows-soft -j "$(job_count)"
ctest --preset windows-soft

build=build-windows/x87
check=$PWD/build-windows/check
rm -f "$build"/velquor-*-win64.zip "$build"/velquor-*-setup.exe
(cd "$build" && cpack >cpack.log 2>&1) || { cat "$build/cpack.log"; echo "cpack failed" >&2; exit 1; }
zip=$(ls "$build"/velquor-*-win64.zip)
echo "$zip: $(du -k "$zip" | cut -f1) KiB"
rm -rf "$check"
mkdir -p "$check/zip"
(cd "$check/zip" && cmake -E tar xf "$OLDPWD/$zip")
folder=$check/zip/$(basename "$zip" .zip)
for file in velquor.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll platforms/qwindows.dll \
    styles/qwindowsvistastyle.dll libgmp-10.dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll \
    qt.conf translations/qtbase_pt_BR.qm fonts/LiberationSansNarrow-Regular.ttf copyright.txt LEIA-ME.txt \
    licenses/qt6-base.txt licenses/gmp.txt licenses/gcc-runtime.txt licenses/mingw-w64.txt \
    licenses/LGPL-3.txt licenses/GPL-2.txt licenses/GPL-3.txt; do
    [ -f "$folder/$file" ] || { echo "$zip lacks $file" >&2; exit 1; }
done
# GMP is a DLL of its own that the program imports, not a part of velquor.exe.
imports=$(x86_64-w64-mingw32-objdump -p "$folder/velquor.exe" | sed -n 's/^\tDLL Name: //p')
grep -qx libgmp-10.dll <<<"$imports" || { echo "velquor.exe does not import libgmp-10.dll" >&2; exit 1; }
# The notes name the source packages the libraries were built from.
for source in $(cat build-windows/deps/qt.source build-windows/deps/gmp.source | tr ' ' '='); do
    grep -qF "$source" "$folder/LEIA-ME.txt" || { echo "LEIA-ME.txt does not name $source" >&2; exit 1; }
done
smoke=(/usr/bin/python3 tests/wine/smoke.py --wine-run tools/wine-run.sh --artefacts "$check/artefacts")
PYTHONDONTWRITEBYTECODE=1 "${smoke[@]}" --prefix "$PWD/build-windows/wine-desktop" --name unpacked_zip \
    --bare --exe "$folder/velquor.exe"

setup=$(ls "$build"/velquor-*-setup.exe)
echo "$setup: $(du -k "$setup" | cut -f1) KiB"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
# The publisher as the package's other metadata names it.
publisher=$(sed -n 's/^Upstream-Contact: \(.*\) <.*/\1/p' packaging/copyright)
installer=(/usr/bin/python3 tests/wine/installer.py --wine-run tools/wine-run.sh --prefix "$check/wine")
PYTHONDONTWRITEBYTECODE=1 "${installer[@]}" install --setup "$setup" --version "$version" --publisher "$publisher"
PYTHONDONTWRITEBYTECODE=1 "${smoke[@]}" --prefix "$check/wine" --name installed --bare --start-only \
    --exe "$check/wine/drive_c/Program Files/Velquor/velquor.exe"
PYTHONDONTWRITEBYTECODE=1 "${installer[@]}" uninstall
echo "windows: built and tested in $((SECONDS - started)) s, $libraries"
