#!/usr/bin/env bash
# Starts the program. Without a display it runs under Xvfb and saves a screenshot after 10 s,
# so that a headless machine still shows what the program looks like.
set -euo pipefail
build_dir=${1:-build}
shift || true

if [ -n "${DISPLAY:-}" ]; then
  exec "$build_dir/src/vistrel" "$@"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/vistrel-run.XXXXXX")
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/xdisplay" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 1 100); do [ -s "$work/xdisplay" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/xdisplay")"
echo "No display: running under Xvfb on $DISPLAY; a screenshot goes to $build_dir/run-screenshot.png after 10 s."
"$build_dir/src/vistrel" "$@" &
app=$!
( sleep 10; "$build_dir/tools/vistrel_screenshot" "$build_dir/run-screenshot.png" \
    && echo "Screenshot saved: $build_dir/run-screenshot.png" ) &
wait $app
