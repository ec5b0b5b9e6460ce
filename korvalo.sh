#!/usr/bin/env bash
# Korvalo's two entry points:
#   ./korvalo.sh run    build and start the program on simulated hardware
#   ./korvalo.sh test   build (with ASan and UBSan) and run every test offscreen
# Both install the Debian packages they need when they are missing.
set -euo pipefail
cd "$(dirname "$0")"

packages=(cmake g++ clang libclang-rt-dev lld make ninja-build pkg-config qt6-base-dev qt6-base-dev-tools libasound2-dev libxcb1-dev libgl-dev fonts-dejavu-core
          fonts-liberation2)
# The sound tests' private PulseAudio server, ALSA's devices on it, amixer, and parec; Qt's private
# headers for the test that plays the window system's close box; the install test's validators of
# the desktop entry and the AppStream file; the package test's dpkg-shlibdeps and lintian; groff for
# the manual page; an X server and a window manager for the window's tests on a desktop.
test_packages=(pulseaudio pulseaudio-utils libasound2-plugins alsa-utils qt6-base-private-dev desktop-file-utils appstream
               dpkg-dev lintian groff-base man-db xvfb openbox)

install_missing() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

jobs=$(nproc 2>/dev/null || echo 2)

# Ninja when it is there; a build folder keeps the generator it was made with.
configure() {
  local folder=$1
  shift
  local generator=()
  if [ ! -f "$folder/CMakeCache.txt" ] && command -v ninja >/dev/null; then
    generator=(-G Ninja)
  fi
  cmake -S . -B "$folder" "${generator[@]}" "$@" >/dev/null
}

case "${1:-}" in
  run)
    install_missing
    configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build build -j "$jobs" --target korvalo
    shift
    export KORVALO_HARDWARE="${KORVALO_HARDWARE:-simulated}"
    exec ./build/src/korvalo "$@"
    ;;
  test)
    packages+=("${test_packages[@]}")
    install_missing
    # Configured for /usr, as the Debian package is, so that the package test can pack it.
    configure build-test -DCMAKE_BUILD_TYPE=Debug -DKORVALO_SANITIZE=ON -DCMAKE_INSTALL_PREFIX=/usr
    cmake --build build-test -j "$jobs"
    cd build-test
    ctest --output-on-failure -j "$jobs"
    ;;
  *)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
