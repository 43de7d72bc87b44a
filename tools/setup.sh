#!/usr/bin/env bash
# Installs what is missing, builds, and then either starts the program (run) or runs
# every test (test). Safe to repeat: installs and builds only what changed.
set -euo pipefail

mode=${1:-}
case "$mode" in
    run | test) ;;
    *) echo "usage: tools/setup.sh run|test" >&2; exit 2 ;;
esac

root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libqt6opengl6-dev qt6-charts-dev qt6-tools-dev qt6-l10n-tools qt6-tools-dev-tools
    qt6-translations-l10n libgl-dev
    fonts-liberation libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libboost-dev
    poppler-utils xvfb xauth
    clang-14 libclang-rt-14-dev libfuzzer-14-dev
)

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$p")
    done
    if ((${#missing[@]})); then
        echo "Installing: ${missing[*]}"
        local sudo=""
        [ "$(id -u)" -eq 0 ] || sudo=sudo
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
            "${missing[@]}"
    fi
}

configure_and_build() {
    if [ ! -f "$build/build.ninja" ]; then
        cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
    fi
    cmake --build "$build" --parallel "$(nproc)"
}

install_missing
configure_and_build

if [ "$mode" = test ]; then
    export QT_QPA_PLATFORM=offscreen
    status=0
    ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" || status=1
    # The same tests under AddressSanitizer and UndefinedBehaviorSanitizer, then a short
    # fuzzing run of every reader of outside input.
    bash "$root/tools/sanitize.sh" || status=1
    bash "$root/tools/fuzz.sh" "${TOLVANTA_FUZZ_SECONDS:-30}" || status=1
    exit $status
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    cat >&2 <<MSG
Tolvanta is built, but there is no display to open its window on.
Start it on a desktop, or under a virtual display:
    xvfb-run -a "$build/app/tolvanta"
Without a window, the batch tool calculates and converts documents:
    "$build/app/tolvanta-cli" --help
MSG
    exit 1
fi
exec "$build/app/tolvanta" "${@:2}"
