#!/usr/bin/env bash
# The windows stage of ./test, on an x86-64 Debian machine: builds Qt and GMP for Windows from
# Debian's sources when no finished build is kept (tools/windows-deps.sh), cross-builds Velquor
# with the windows preset and runs its core and widget tests and the smoke test under Wine, builds
# the software-type program for its own smoke test, then makes the zip and the installer and checks
# that each runs: the unpacked zip with only what it carries, the installer silently, and the
# program it installed.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/common.sh
started=$SECONDS
ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
ensure_windows_packages
tools/windows-deps.sh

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
    styles/qwindowsvistastyle.dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll qt.conf \
    translations/qtbase_pt_BR.qm fonts/LiberationSansNarrow-Regular.ttf copyright.txt; do
    [ -f "$folder/$file" ] || { echo "$zip lacks $file" >&2; exit 1; }
done
smoke=(/usr/bin/python3 tests/wine/smoke.py --wine-run tools/wine-run.sh --artefacts "$check/artefacts")
PYTHONDONTWRITEBYTECODE=1 "${smoke[@]}" --prefix "$PWD/build-windows/wine-desktop" --name unpacked_zip \
    --bare --exe "$folder/velquor.exe"

setup=$(ls "$build"/velquor-*-setup.exe)
echo "$setup: $(du -k "$setup" | cut -f1) KiB"
# /S installs without a question; the prefix's server ends once every program in it has.
VELQUOR_WINEPREFIX=$check/wine VELQUOR_WINE_BARE=1 tools/wine-run.sh "$setup" /S
WINEPREFIX=$check/wine wineserver -w
installed="$check/wine/drive_c/Program Files/Velquor"
for file in velquor.exe Uninstall.exe; do
    [ -f "$installed/$file" ] || { echo "the installer left no $installed/$file" >&2; exit 1; }
done
find "$check/wine/drive_c" -path '*Start Menu/Programs/Velquor/Velquor.lnk' | grep -q . ||
    { echo "the installer made no Start menu entry" >&2; exit 1; }
PYTHONDONTWRITEBYTECODE=1 "${smoke[@]}" --prefix "$check/wine" --name installed --bare --start-only \
    --exe "$installed/velquor.exe"
echo "windows: built and tested in $((SECONDS - started)) s"
