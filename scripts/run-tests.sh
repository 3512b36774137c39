#!/usr/bin/env bash
# Runs every test through CTest under one virtual display and one PulseAudio server with a null sink.
# Usage: scripts/run-tests.sh <build-dir> [ctest arguments...]
set -euo pipefail
build_dir=${1:-build}
shift || true

work=$(mktemp -d "${TMPDIR:-/tmp}/vistrel-bench.XXXXXX")
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  if [ -n "${PULSE_RUNTIME_PATH:-}" ]; then
    XDG_RUNTIME_DIR="$work/pulse-runtime" pulseaudio --kill 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# On CI (CI set, as CI systems do) a missing part fails the run: there a skipped test would pass unseen. A developer's
# machine may lack them; its run says what is skipped.
on_ci=""
case "${CI:-}" in ""|0|false|FALSE|no) ;; *) on_ci=1 ;; esac
missing() {
  if [ -n "$on_ci" ]; then
    echo "$1 not found, and CI is set: the $2 tests would skip. scripts/install-deps.sh installs it." >&2; exit 1
  fi
  echo "$1 not found: $2 tests will skip" >&2
}

if command -v Xvfb >/dev/null 2>&1; then
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$work/xdisplay" 2>"$work/xvfb.log" &
  pids+=($!)
  for _ in $(seq 1 100); do [ -s "$work/xdisplay" ] && break; sleep 0.1; done
  if [ ! -s "$work/xdisplay" ]; then
    echo "Xvfb is installed but did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1
  fi
  export DISPLAY=":$(cat "$work/xdisplay")"
  echo "Xvfb on $DISPLAY"
else
  missing Xvfb GUI
fi

if command -v pulseaudio >/dev/null 2>&1; then
  mkdir -p "$work/pulse-runtime" && chmod 700 "$work/pulse-runtime"
  export PULSE_RUNTIME_PATH="$work/pulse-runtime/pulse"
  if XDG_RUNTIME_DIR="$work/pulse-runtime" HOME="$work" pulseaudio --daemonize=yes -n --exit-idle-time=-1 \
       --disallow-exit -L module-native-protocol-unix \
       -L "module-null-sink sink_name=ci_null rate=48000 channels=2" >"$work/pulse.log" 2>&1; then
    export PULSE_SERVER="unix:$PULSE_RUNTIME_PATH/native"
    echo "PulseAudio at $PULSE_SERVER"
  else
    echo "PulseAudio is installed but did not start:" >&2; cat "$work/pulse.log" >&2; exit 1
  fi
else
  missing PulseAudio audio
fi

export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-xcb}
# Every test has a cache folder of its own, so Mesa's shader cache would only be written, never read; its compression
# buffers also outlive the process and read as leaks under the sanitizers.
export MESA_SHADER_CACHE_DISABLE=true
status=0
touch "$work/started"
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)" "$@" || status=$?
log="$build_dir/Testing/Temporary/LastTest.log"
# With tests in parallel a failure's output lies far up the log; the failed checks are repeated at its end.
if [ "$status" -ne 0 ] && [ -f "$log" ]; then
  echo "Failed checks:"
  grep -E -A2 '^(FAIL!|XPASS)|Received signal|Test timeout|ERROR: (Address|Leak)Sanitizer|runtime error:' \
    "$log" | cut -c1-300 | head -n 120 || true
fi
# A skipped test function exits 0 and CTest counts its test as passed: only this list shows what did not run.
if [ -f "$log" ] && [ "$log" -nt "$work/started" ]; then
  skips=$(grep -E '^SKIP   : ' "$log" | sed 's/^SKIP   : //' | cut -c1-400 || true)
  if [ -n "$skips" ]; then
    echo "Skipped test functions ($(printf '%s\n' "$skips" | wc -l)), with the reason each gave:"
    printf '%s\n' "$skips" | sed 's/^/  /'
  else
    echo "Skipped test functions: none"
  fi
  # Without run-queue times nobody can tell a dropout the machine caused from one the program caused; elsewhere a
  # tone that could not be judged is a check that did not happen, which CI must not pass unseen. The phrase is the
  # one every sound test that judges a tone through tests/support/AudioMonitor skips with.
  if [ ! -r /proc/self/schedstat ]; then
    echo "This kernel keeps no run-queue times (no /proc/self/schedstat): a tone with dropouts in the writer's pauses cannot be judged here."
  elif [ -n "$on_ci" ] && printf '%s\n' "$skips" | grep -q 'the tone could not be judged'; then
    echo "A tone could not be judged (see the list above), and CI is set: its check did not happen." >&2
    [ "$status" -ne 0 ] || status=1
  fi
fi
exit "$status"
