#!/usr/bin/env bash
# Runs a test that needs an X display on a private Xvfb of its own, so tests
# of the real window run side by side without sharing a screen.
#
# Opt-in as before: only when QUELMAR_TEST_DISPLAY is set (tools/setup.sh test
# sets it). Otherwise the command runs as it is and skips itself.
# QUELMAR_DISPLAY_FIRST is the lowest display number tried (100 by default).
set -uo pipefail

if [ -z "${QUELMAR_TEST_DISPLAY:-}" ]; then exec "$@"; fi

work=$(mktemp -d)
server=""
test=""
stop() {
  if [ -n "$test" ]; then kill "$test" 2>/dev/null; fi
  if [ -n "$server" ]; then kill "$server" 2>/dev/null && wait "$server" 2>/dev/null; fi
  rm -rf "$work"
}
trap stop EXIT
trap 'exit 143' TERM INT

# Several of these start at once: Xvfb's own lock file decides who owns a
# number, and a loser tries the next.
n=${QUELMAR_DISPLAY_FIRST:-100}
last=$((n + 200))
while [ "$n" -le "$last" ]; do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
    Xvfb ":$n" -screen 0 1024x768x24 -dpi 96 -nolisten tcp >"$work/xvfb.log" 2>&1 &
    server=$!
    for _ in $(seq 100); do
      kill -0 "$server" 2>/dev/null || break
      [ -e "/tmp/.X11-unix/X$n" ] && [ "$(tr -d ' ' <"/tmp/.X$n-lock" 2>/dev/null)" = "$server" ] && break
      sleep 0.05
    done
    if kill -0 "$server" 2>/dev/null && [ "$(tr -d ' ' <"/tmp/.X$n-lock" 2>/dev/null)" = "$server" ]; then break; fi
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    server=""
  fi
  n=$((n + 1))
done
if [ -z "$server" ]; then
  echo "private_display: no free X display from ${QUELMAR_DISPLAY_FIRST:-100} to $last" >&2
  exit 1
fi

export DISPLAY=":$n" QUELMAR_TEST_DISPLAY=":$n"
"$@" &
test=$!
wait "$test"
