#!/usr/bin/env bash
# Runs a command through scripts/test-env.sh with a display of its own and checks that the shared display is still
# there for the tests after it: the command must get another display number, and the shared display's socket file
# must outlive the command's X server.
set -u
test_env=$1
if [ -z "${DISPLAY:-}" ] || ! command -v Xvfb >/dev/null 2>&1; then
  echo "No X display or no Xvfb: nothing to check (scripts/run-tests.sh starts one)"; exit 77
fi
shared=${DISPLAY#:}; shared=${shared%%.*}
socket=/tmp/.X11-unix/X$shared
if [ ! -S "$socket" ]; then
  echo "The shared display $DISPLAY has no socket file $socket"; exit 1
fi
own=$(VISTREL_OWN_DISPLAY=1 "$test_env" sh -c 'echo "$DISPLAY"') || { echo "test-env.sh failed"; exit 1; }
status=0
if [ "$own" = "$DISPLAY" ] || [ -z "$own" ]; then
  echo "The test's own display is '$own', the shared one is $DISPLAY"; status=1
fi
if [ ! -S "$socket" ]; then
  echo "The shared display's socket file $socket is gone after a test with a display of its own"; status=1
fi
exit $status
