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
"$@"
status=$?
rm -rf "$root"
# A test that crashed leaves its registry segments behind; the names are this run's alone.
rm -f /dev/shm/"$registry"_* /dev/shm/sem."$registry"_* 2>/dev/null
exit $status
