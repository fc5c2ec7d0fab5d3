#!/usr/bin/env bash
# Runs one Windows test program under wine, for ctest (CMAKE_CROSSCOMPILING_EMULATOR) or by hand:
#   tests/windows/wine-test.sh build-windows/tests/tst_x.exe [test functions…]
# Under wine Qt Test's plain log goes to the debugger's channel, so it is written to a file and printed; the
# program's exit code is the answer. The wine prefix is the one scripts/test-windows.sh prepared
# (QH_WINEPREFIX, marked as the tests' own), else one made here for this run and removed afterwards: the
# user's own prefix is never touched.
set -euo pipefail
program=$(realpath -e "$1")
shift
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/qh-wine-test.XXXXXX")
ownPrefix=""
xvfb=""
cleanup() {
  [ -n "$ownPrefix" ] && WINEPREFIX=$ownPrefix wineserver -k 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

if [ -n "${QH_WINEPREFIX:-}" ] && [ -f "$QH_WINEPREFIX/.qinghe-test-prefix" ]; then
  export WINEPREFIX=$QH_WINEPREFIX
else
  ownPrefix=$work/prefix
  bash "$here/wine-prefix.sh" "$ownPrefix" >/dev/null
  export WINEPREFIX=$ownPrefix
fi
source "$here/wine-env.sh"

# What wine draws goes to an X server of the tests' own, never the user's: the one scripts/test-windows.sh
# started (QH_WINE_DISPLAY), else one started here for this run.
if [ -n "${QH_WINE_DISPLAY:-}" ]; then
  export DISPLAY=$QH_WINE_DISPLAY
else
  source "$here/own-display.sh"
  startOwnDisplay "$work"
  export DISPLAY=$DISPLAY_OF_OWN
fi

log=$work/log.txt
# The program's own output goes to a file too: wine's services, started by whichever test comes first,
# inherit it and outlive the test, and ctest would wait for a pipe they hold.
output=$work/output.txt
status=0
(cd "$(dirname "$program")" && wine "$program" -o "Z:$log,txt" "$@") </dev/null >"$output" 2>&1 || status=$?
cat "$output"
if [ -s "$log" ]; then
  cat "$log"
else
  echo "$(basename "$program"): no log (exit code $status)"
fi
exit "$status"
