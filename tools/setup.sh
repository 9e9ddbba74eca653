#!/usr/bin/env bash
# One-step set-up on a fresh Debian 12 machine: installs what the build needs,
# builds the program folder build/otazovna/, then plays the game or runs every test.
#   bash tools/setup.sh play   build and start the game
#   bash tools/setup.sh test   build and run every test headless
#   bash tools/setup.sh deb    build and make a .deb package in build/
set -euo pipefail
cd "$(dirname "$0")/.."
mode="${1:-play}"

packages=(build-essential cmake mold appstream desktop-file-utils dpkg-dev file qt6-base-dev qt6-multimedia-dev libqt6multimediawidgets6 qt6-qpa-plugins
          libgl1-mesa-dev libavformat-dev libavcodec-dev libavutil-dev pkg-config ffmpeg sox fonts-liberation fonts-dejavu-core xvfb xauth x11-utils
          xdotool openbox libxcb1-dev groff-base clang-format lintian python3-debian
          qt6-speech-dev qt6-declarative-dev qt6-speech-speechd-plugin speech-dispatcher speech-dispatcher-espeak-ng espeak-ng-data
          dbus at-spi2-core python3-pyatspi)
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
# Each phase says how long it took, for the figures in the README.
started=0
phase() { echo "== $1: $((SECONDS - started)) s"; started=$SECONDS; }
# What the seeded suites ran, the same on every machine (their times are on lines of their own).
summaries() { grep -hoE '(monkey|fuzz [a-z]+): [^:]*findings' "$1/Testing/Temporary/LastTest.log" || true; }
phase "set-up"
# The test build treats every compiler warning as an error.
werror=OFF
[ "$mode" = test ] && werror=ON
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOTAZOVNA_WERROR="$werror"
cmake --build build -j"$jobs"
phase "build and content"

case "$mode" in
  play)
    exec build/otazovna/otazovna ;;
  test)
    # The soak runs (ctest -L soak) are not part of this command.
    (cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs" -LE soak)
    summaries build
    phase "tests"
    # The same suites once more with AddressSanitizer and UndefinedBehaviorSanitizer;
    # the first report ends the run. The clips and sounds come from the build above.
    # Lighter optimisation and line tables only: it compiles much faster and still names the line.
    cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
          -DOTAZOVNA_SANITIZE=ON -DOTAZOVNA_MEDIA_FROM="$PWD/build/otazovna"
    cmake --build build-sanitize -j"$jobs"
    phase "sanitizer build"
    (cd build-sanitize && QT_QPA_PLATFORM=offscreen \
      ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=0:detect_stack_use_after_return=0 \
      UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
      ctest --output-on-failure -j"$jobs" -LE soak)
    summaries build-sanitize
    phase "sanitized tests" ;;
  deb)
    cd build && cpack -G DEB ;;
  *)
    echo "usage: bash tools/setup.sh play|test|deb" >&2; exit 2 ;;
esac
