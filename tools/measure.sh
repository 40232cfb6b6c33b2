#!/usr/bin/env bash
# Runs the performance measurements and prints their figures: launch time of
# the real program to its first painted window, start-up step by step,
# resident memory idle and over play, the spin's wall time against its
# pauses, the win display's frame times, sound start latency and processor
# use while idle. With --soak it also plays the long soak run.
#
# Usage: tools/measure.sh [--soak] [display number, 129 by default]
# Needs a built tree (build/). Starts its own Xvfb on that display and its
# own sound server on a null sink, and stops both when done.
set -uo pipefail
cd "$(dirname "$0")/.."

soak=0
if [ "${1:-}" = "--soak" ]; then soak=1; shift; fi
display=${1:-129}
build=build
cmake --build "$build" -j 3 --target quelmar launch_time startup_phases memory_use spin_bench presentation_bench \
  sound_latency_bench idle_cpu soak_run >/dev/null || exit 1

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb ":$display" -screen 0 1024x768x24 -dpi 96 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done

PULSE_RUNTIME_PATH=$work PULSE_STATE_PATH=$work \
  pulseaudio --daemonize=no --use-pid-file=no --exit-idle-time=-1 --disallow-exit -n \
  --load=module-null-sink "--load=module-native-protocol-unix socket=$work/native auth-anonymous=1" \
  >"$work/pulse.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [ -S "$work/native" ] && break; sleep 0.1; done

export DISPLAY=":$display" PULSE_SERVER="unix:$work/native" XDG_RUNTIME_DIR="$work"
quiet() { grep -v -e 'XDG_RUNTIME_DIR' -e '^\*\*\*WARNING' || true; }

echo "== machine: $(nproc) processors, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo
echo "== launch of the real program to its first painted window (fresh settings each run)"
"$build/bench/app/launch_time" 15 "$build/quelmar" 2>&1 | quiet
echo
echo "== start-up step by step, from the process's start (three runs)"
for _ in 1 2 3; do
  mkdir -p "$work/config"
  XDG_CONFIG_HOME="$work/config" "$build/bench/app/startup_phases" 2>&1 | quiet
  rm -rf "$work/config"
  echo
done
echo "== resident memory"
"$build/bench/app/memory_use" 60 2>&1 | quiet
echo
echo "== spin animation: wall time against the sum of its pauses"
"$build/bench/app/spin_bench" 2>&1 | quiet | grep -E '^WholeSpin|^FrameOfFiveReels|^Benchmark'
echo
echo "== win display frame times"
"$build/bench/app/presentation_bench" 2>&1 | quiet | grep -E 'Tick|^Benchmark'
echo
echo "== sound start latency"
"$build/bench/sound/sound_latency_bench" 2>&1 | quiet | grep -E 'Play|Mixer|^Benchmark'
echo
echo "== processor use while idle: the stream suspended (from 1.5 s), then closed (from 25 s)"
"$build/bench/app/idle_cpu" 10 1.5 2>&1 | quiet
"$build/bench/app/idle_cpu" 10 25 2>&1 | quiet
if [ "$soak" = 1 ]; then
  echo
  echo "== soak: 100000 base games through the window in virtual time"
  QT_QPA_PLATFORM=offscreen "$build/bench/soak/soak_run" 100000 1 2>&1 | quiet
fi
