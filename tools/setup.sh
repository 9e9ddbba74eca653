#!/usr/bin/env bash
# One-step set-up on a fresh Debian 12 machine: installs what the build needs,
# builds the program folder build/otazovna/, then plays the game or runs every test.
#   bash tools/setup.sh play   build and start the game
#   bash tools/setup.sh test   build and run every test headless
#   bash tools/setup.sh deb    build and make a .deb package in build/
set -euo pipefail
cd "$(dirname "$0")/.."
mode="${1:-play}"

packages=(build-essential cmake appstream desktop-file-utils dpkg-dev file qt6-base-dev qt6-multimedia-dev libqt6multimediawidgets6 qt6-qpa-plugins
          libgl1-mesa-dev ffmpeg sox fonts-liberation fonts-dejavu-core xvfb xauth x11-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

jobs="$(nproc 2>/dev/null || echo 2)"
# The test build treats every compiler warning as an error.
werror=OFF
[ "$mode" = test ] && werror=ON
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOTAZOVNA_WERROR="$werror"
cmake --build build -j"$jobs"

case "$mode" in
  play)
    exec build/otazovna/otazovna ;;
  test)
    cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs" ;;
  deb)
    cd build && cpack -G DEB ;;
  *)
    echo "usage: bash tools/setup.sh play|test|deb" >&2; exit 2 ;;
esac
