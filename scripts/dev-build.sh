#!/usr/bin/env bash
# Builds the shared development tree; several builders may call it at once, so builds take turns on one lock.
# Usage: scripts/dev-build.sh [targets...]
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
exec 9>"/tmp/vistrel-build.lock"
flock 9
if [ ! -f "$build_dir/build.ninja" ]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
# Qt's meta-object step does not notice a header that joins a globbed folder; a changed file list forces it.
listing=$(find src tests/support -name '*.h' | sort | md5sum | cut -d' ' -f1)
if [ "$(cat "$build_dir/.header-listing" 2>/dev/null)" != "$listing" ]; then
  touch src/CMakeLists.txt tests/support/CMakeLists.txt
  echo "$listing" >"$build_dir/.header-listing"
fi
if [ $# -gt 0 ]; then
  targets=()
  for t in "$@"; do targets+=(--target "$t"); done
  cmake --build "$build_dir" "${targets[@]}" -- -k 0
else
  cmake --build "$build_dir" -- -k 0
fi
