#!/usr/bin/env bash
# Runs a Windows program under Wine, in a Wine prefix of the Windows build's own
# (build-windows/wine, or VELQUOR_WINEPREFIX), made on first use. The windows preset runs its tests
# through this script.
#
# Wine hands a Windows program none of the QT_* variables of the environment, so the prefix's own
# environment (the registry's HKCU\Environment) carries them: the offscreen platform for the tests,
# Qt's messages on standard error rather than the debugger channel, and the fonts the offscreen
# platform reads (it has no access to the system's), the same Liberation fonts as on Linux. A
# program that should show real windows is given -platform windows.
#
# The Qt, GMP, GCC and winpthread DLLs are found through WINEPATH, unless VELQUOR_WINE_BARE=1: then a
# program finds only what lies beside it, as on a machine where the zip was unpacked.
# Without a program to run, the script only makes the prefix ready.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
deps=${VELQUOR_WINDOWS_DEPS:-$root/build-windows/deps}
export WINEPREFIX=${VELQUOR_WINEPREFIX:-$root/build-windows/wine}
export WINEDEBUG=${WINEDEBUG:--all}
# No offers to download Mono or Gecko when the prefix is made, and no launchers for this machine's
# desktop from the Start menu entries an installer makes in the prefix.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
unset WINEARCH

# A Unix path as Wine's Z: drive shows it.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

make_prefix() {
    rm -rf "$WINEPREFIX"
    mkdir -p "$(dirname "$WINEPREFIX")"
    wine wineboot --init >/dev/null 2>&1
    local key='HKCU\Environment'
    wine reg add "$key" /v QT_QPA_PLATFORM /t REG_SZ /d offscreen /f >/dev/null 2>&1
    wine reg add "$key" /v QT_FORCE_STDERR_LOGGING /t REG_SZ /d 1 /f >/dev/null 2>&1
    wine reg add "$key" /v QT_QPA_FONTDIR /t REG_SZ /d "$(windows_path /usr/share/fonts/truetype/liberation)" \
        /f >/dev/null 2>&1
    # Wine's Tahoma as the dialogs' default font; without it they fall back to a serif.
    cp /usr/share/wine/fonts/tahoma*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
    wineserver -w
    touch "$WINEPREFIX/.velquor-ready"
}

if [ ! -f "$WINEPREFIX/.velquor-ready" ]; then
    # Tests start side by side: one makes the prefix, the others wait for it.
    mkdir -p "$(dirname "$WINEPREFIX")"
    exec 9>"$WINEPREFIX.lock"
    flock 9
    [ -f "$WINEPREFIX/.velquor-ready" ] || make_prefix
    flock -u 9
    exec 9>&-
fi
[ $# -gt 0 ] || exit 0

if [ "${VELQUOR_WINE_BARE:-0}" != 1 ]; then
    gcc_runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
    pthread_runtime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libwinpthread-1.dll)")
    WINEPATH="$(windows_path "$deps/qt/bin");$(windows_path "$deps/gmp/bin");$(windows_path "$gcc_runtime")"
    WINEPATH+=";$(windows_path "$pthread_runtime")"
    export WINEPATH
fi
exec wine "$@"
