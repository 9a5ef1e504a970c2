# Shared by ./run, ./test and ./benchmark: Debian 12 packages, installed when missing.

BUILD_PACKAGES=(cmake make g++ qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6
    qt6-translations-l10n qt6-qpa-plugins libgl-dev fonts-liberation libgmp-dev)
TEST_PACKAGES=(clang libclang-rt-14-dev xvfb xauth xdotool xclip dbus dbus-x11 at-spi2-core
    python3 python3-gi python3-pyatspi imagemagick desktop-file-utils appstream dpkg-dev file
    libmpfr-dev texlive-latex-base)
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
