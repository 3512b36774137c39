#!/usr/bin/env bash
# Runs one test with its own HOME and XDG folders, so that no test sees a real user's (or another test's) settings.
set -u
root=$(mktemp -d "${TMPDIR:-/tmp}/vistrel-test.XXXXXX")
mkdir -p "$root/home" "$root/config" "$root/data" "$root/cache" "$root/runtime"
chmod 700 "$root/runtime"
export HOME="$root/home" XDG_CONFIG_HOME="$root/config" XDG_DATA_HOME="$root/data" \
       XDG_CACHE_HOME="$root/cache" XDG_RUNTIME_DIR="$root/runtime" VISTREL_TEST_ROOT="$root"
"$@"
status=$?
rm -rf "$root"
exit $status
