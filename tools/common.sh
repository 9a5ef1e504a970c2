# Shared by ./run, ./test and ./benchmark: Debian 12 packages, installed when missing.

BUILD_PACKAGES=(cmake make g++ qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6
    qt6-translations-l10n qt6-qpa-plugins libgl-dev fonts-liberation)
TEST_PACKAGES=(clang libclang-rt-14-dev xvfb xauth xdotool dbus dbus-x11 at-spi2-core
    python3 python3-gi python3-pyatspi imagemagick desktop-file-utils appstream dpkg-dev file)
BENCH_PACKAGES=(hyperfine time xvfb xauth dbus python3)

ensure_packages() {
    local missing=()
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

# Build jobs: JOBS when set (JOBS=4 ./run), else one per processor.
jobs() { echo "${JOBS:-$(nproc 2>/dev/null || echo 2)}"; }
