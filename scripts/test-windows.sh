#!/usr/bin/env bash
# The Windows half of the tests: builds the Windows program and its test programs (build-windows/, see
# scripts/build-windows.sh) and runs the tests under wine through ctest, in a wine prefix of their own that
# goes afterwards; then packs the zip and the installer (scripts/package-windows.sh) and runs the portable
# folder and the installer end to end under wine (tests/windows/e2e/run.sh). Extra arguments go to ctest (say,
# -R tst_rmb).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build-windows.sh
qt=$(bash scripts/windows-qt.sh)
echo "== Windows test programs"
cmake --build build-windows
bash scripts/windows-deploy.sh build-windows/tests "$qt"

work=$(mktemp -d "${TMPDIR:-/tmp}/qh-test-windows.XXXXXX")
xvfb=""
cleanup() {
  WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
# An X server of the tests' own for what wine draws (tests/windows/wine-test.sh): the WebBrowser control
# lives in a real window.
source tests/windows/own-display.sh
startOwnDisplay "$work"
export QH_WINE_DISPLAY=$DISPLAY_OF_OWN
echo "== a wine prefix for the tests"
bash tests/windows/wine-prefix.sh "$work/prefix"
export QH_WINEPREFIX=$work/prefix
# One wine server for the whole run instead of one per test program.
WINEPREFIX=$work/prefix wineserver -p
echo "== tests under wine"
(cd build-windows && ctest --output-on-failure -j "$(nproc)" "$@")
echo "== the zip and the installer"
bash scripts/package-windows.sh
echo "== the portable folder and the installer end to end under wine"
bash tests/windows/e2e/run.sh
