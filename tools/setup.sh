#!/usr/bin/env bash
# Installs what is missing, builds, then plays the game or runs every test.
# Usage: tools/setup.sh play | test
set -euo pipefail
cd "$(dirname "$0")/.."

mode=${1:-play}
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo=sudo; fi

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-multimedia-dev qt6-svg-dev qt6-qpa-plugins libqt6svg6
  libx11-dev libxrandr-dev libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-comic-neue fonts-liberation2
  xvfb xauth xdotool
)
if [ "$mode" = test ]; then
  # The fuzzers need clang's libFuzzer; the sanitizer reports, a symbolizer;
  # the side windows are tried under a window manager too.
  packages+=(clang libclang-rt-14-dev llvm openbox)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"

case "$mode" in
  play)
    exec ./build/quelmar
    ;;
  test)
    # The screenshot test runs the game on a real X display: always a private
    # Xvfb, never the desktop the tests were started from.
    for n in $(seq 97 140); do
      [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || break
    done
    export DISPLAY=":$n"
    # The screenshot test runs only on the display named here.
    export QUELMAR_TEST_DISPLAY="$DISPLAY"
    Xvfb "$DISPLAY" -screen 0 1024x768x24 -dpi 96 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    trap 'kill $xvfb 2>/dev/null || true' EXIT
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done

    # The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
    # Qt keeps some allocations until exit, so leaks are not reported.
    cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUELMAR_SANITIZE=ON >/dev/null
    cmake --build build-sanitize -j "$(nproc)"
    # The end-to-end tests drive the real program by its timing on the screen;
    # they run in the ordinary build below, where the program runs at its pace.
    ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
      ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)" -E '^e2e_'


    # The fuzzers search for a bounded time, with clang's libFuzzer.
    cmake -S tests/fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
      -DQUELMAR_FUZZ_SECONDS="${QUELMAR_FUZZ_SECONDS:-60}" >/dev/null
    cmake --build build-fuzz -j "$(nproc)"
    ctest --test-dir build-fuzz --output-on-failure

    # The ordinary build last: its summary ends the run.
    ctest --test-dir build --output-on-failure -j "$(nproc)"
    ;;
  *)
    echo "usage: $0 play | test" >&2
    exit 2
    ;;
esac
