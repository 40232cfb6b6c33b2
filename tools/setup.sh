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

case "$mode" in
  play)
    # Only the game: the tests and benchmarks are built by the test command.
    cmake --build build -j "$(nproc)" --target quelmar
    exec ./build/quelmar
    ;;
  test)
    cmake --build build -j "$(nproc)"
    # The screenshot and end-to-end tests each start a private Xvfb of their
    # own (tests/private_display.sh), never the desktop the tests were started
    # from; this opts them in. The sanitizer and ordinary runs share the range
    # of display numbers, each number taken by whoever starts first.
    export QUELMAR_TEST_DISPLAY=private

    # The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
    # Qt keeps some allocations until exit, so leaks are not reported. The
    # benchmarks and the end-to-end tests, which drive the real program by
    # its timing on the screen, are left to the ordinary build. Optimised
    # less and with line tables alone, it builds in two thirds of the time,
    # its tests run as fast and its reports still name file and line.
    cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUELMAR_SANITIZE=ON \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
      -DQUELMAR_BUILD_BENCH=OFF -DQUELMAR_BUILD_E2E=OFF >/dev/null
    cmake --build build-sanitize -j "$(nproc)"
    ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
      ctest --test-dir build-sanitize --output-on-failure -j "$(nproc)"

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
