#!/usr/bin/env bash
# Runs one test with its own HOME and XDG folders, so that no test sees a real user's (or another test's) settings,
# and its own busy-reader registry, so that it shares none with another test or with a running Vistrel.
set -u
root=$(mktemp -d "${TMPDIR:-/tmp}/vistrel-test.XXXXXX")
mkdir -p "$root/home" "$root/config" "$root/data" "$root/cache" "$root/runtime"
chmod 700 "$root/runtime"
registry="VistrelTest.${root##*.}"
export HOME="$root/home" XDG_CONFIG_HOME="$root/config" XDG_DATA_HOME="$root/data" \
       XDG_CACHE_HOME="$root/cache" XDG_RUNTIME_DIR="$root/runtime" VISTREL_TEST_ROOT="$root" \
       VISTREL_SHARED_MEMORY_NAME="$registry"
# Sanitizer options a test asks for (its test-env line VISTREL_ASAN_OPTIONS) come after the run's own.
if [ -n "${VISTREL_ASAN_OPTIONS:-}" ]; then
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}$VISTREL_ASAN_OPTIONS"
fi
# A test that needs the keyboard focus or the pointer to itself asks for a display of its own (test-env line
# VISTREL_OWN_DISPLAY=1): on the shared one another test's window can take the focus or cross the pointer at any time.
xvfb_pid=""
if [ -n "${VISTREL_OWN_DISPLAY:-}" ] && [ -n "${DISPLAY:-}" ] && command -v Xvfb >/dev/null 2>&1; then
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$root/xdisplay" 2>"$root/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 1 200); do [ -s "$root/xdisplay" ] && break; sleep 0.05; done
  if [ ! -s "$root/xdisplay" ]; then
    echo "The test's own Xvfb did not start:" >&2; cat "$root/xvfb.log" >&2
    kill "$xvfb_pid" 2>/dev/null; rm -rf "$root"; exit 1
  fi
  export DISPLAY=":$(cat "$root/xdisplay")"
fi
# No test reaches the network: where the system lets it, the test runs in a network namespace of its own that holds
# only loopback, so an address a test forgot to point at its own server fails as it would offline. Only the test goes
# in: an X server started inside would find the display numbers' abstract sockets free there, take the shared
# display's number and unlink that display's socket file, cutting every later test off from it.
if command -v unshare >/dev/null 2>&1 && command -v ip >/dev/null 2>&1 && unshare -n true 2>/dev/null; then
  unshare -n sh -c 'ip link set lo up && exec "$@"' sh "$@"
else
  "$@"
fi
status=$?
if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; fi
rm -rf "$root"
# A test that crashed leaves its registry segments behind; the names are this run's alone.
rm -f /dev/shm/"$registry"_* /dev/shm/sem."$registry"_* 2>/dev/null
exit $status
