# Shared by ./run, ./test and ./benchmark: Debian 12 packages, installed when missing.

BUILD_PACKAGES=(cmake make g++ qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6
    qt6-translations-l10n qt6-qpa-plugins libgl-dev fonts-liberation libgmp-dev)
TEST_PACKAGES=(clang libclang-rt-14-dev xvfb xauth xdotool xclip dbus dbus-x11 at-spi2-core
    python3 python3-gi python3-pyatspi imagemagick desktop-file-utils appstream dpkg-dev file
    libmpfr-dev texlive-latex-base x11-utils lintian)
BENCH_PACKAGES=(hyperfine time xvfb xauth dbus python3)
# The ARM64 cross build (preset arm64): compiler and emulator for this machine, Qt and the libraries
# the program links for arm64, installed beside this machine's own through multiarch.
ARM64_PACKAGES=(g++-aarch64-linux-gnu qemu-user qt6-base-dev:arm64 qt6-svg-dev:arm64 libqt6svg6:arm64
    qt6-qpa-plugins:arm64 libgl-dev:arm64 libgmp-dev:arm64)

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

# Adds arm64 as a foreign architecture once, then installs ARM64_PACKAGES (apt-get update included).
ensure_arm64_packages() {
    if ! dpkg --print-foreign-architectures | grep -qx arm64; then
        local sudo=()
        [ "$(id -u)" -eq 0 ] || sudo=(sudo)
        echo "Adding the arm64 architecture"
        "${sudo[@]}" dpkg --add-architecture arm64
    fi
    ensure_packages "${ARM64_PACKAGES[@]}"
}

# Build and test jobs: JOBS when set (JOBS=4 ./run), else one per processor. Not `jobs`,
# which would hide the shell's own.
job_count() { echo "${JOBS:-$(nproc 2>/dev/null || echo 2)}"; }

# The Windows cross build (preset windows): Debian's MinGW-w64 compiler, Wine to run what it builds,
# NSIS for the installer, and what tools/windows-deps.sh needs to build Qt and GMP from Debian's
# source packages (dpkg-dev for apt-get source, m4 and the autotools for GMP), and the fonts the
# tests and the zip take from this machine. Xvfb, xdotool and xclip come with TEST_PACKAGES.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix wine wine64 fonts-wine nsis librsvg2-bin dpkg-dev m4
    autoconf automake libtool ninja-build cmake perl python3 xz-utils fonts-liberation qt6-translations-l10n)

# Source packages come from Debian's own archive: a deb-src entry for the release's main component,
# in a file of its own, then apt-get update.
ensure_debian_sources() {
    local list=/etc/apt/sources.list.d/velquor-deb-src.sources
    [ -f "$list" ] && return 0
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Adding a deb-src entry for bookworm main ($list)"
    printf '%s\n' 'Types: deb-src' 'URIs: http://deb.debian.org/debian' 'Suites: bookworm' \
        'Components: main' 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' |
        "${sudo[@]}" tee "$list" >/dev/null
    "${sudo[@]}" apt-get update
}

ensure_windows_packages() {
    ensure_packages "${WINDOWS_PACKAGES[@]}"
    ensure_debian_sources
}
