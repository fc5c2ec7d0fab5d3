#!/usr/bin/env bash
# Builds and runs the benchmarks under bench/ (not part of the tests). Each prints its figures as ratios to a
# reference measured side by side in the same run (min / median / max over 15 rounds) against its goal; the
# figures recorded in bench/README.md came from this script on the development machine.
#   bash scripts/bench.sh            the Linux program's benchmarks
#   bash scripts/bench.sh --windows  the Windows program's start-up under wine (builds it as
#                                    scripts/build-windows.sh does)
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_LOGGING_RULES="qt.qpa.*=false"

# The Windows program and bench_startup's own Windows build, side by side in a copy of the portable folder,
# started by the Linux bench_startup under wine: a prefix and an Xvfb server of the bench's own, its
# wineserver kept running so that neither program pays for starting it.
windowsStartup() {
  bash scripts/build-windows.sh
  cmake --build build-windows --target bench_startup
  bash scripts/build.sh build
  work=$(mktemp -d "${TMPDIR:-/tmp}/qh-bench-wine.XXXXXX")
  xvfb=""
  trap 'WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true; [ -z "$xvfb" ] || kill "$xvfb"; rm -rf "$work"' EXIT
  cp -r build-windows/qinghe-toolbox "$work/app"
  # Stripped like the program beside it.
  x86_64-w64-mingw32-strip --strip-unneeded -o "$work/app/bench_startup.exe" build-windows/bench/bench_startup.exe
  source tests/windows/own-display.sh
  startOwnDisplay "$work"
  bash tests/windows/wine-prefix.sh "$work/prefix"
  source tests/windows/wine-env.sh
  export DISPLAY=$DISPLAY_OF_OWN WINEPREFIX=$work/prefix
  export QH_WEB_SETTINGS='*=127.0.0.1:9' # nothing leaves the loopback
  wineserver -p
  ./build/bench/bench_startup --wine "$work/app" "${STARTUP_RUNS:-15}"
}

case ${1:-} in
--windows)
  windowsStartup
  exit 0
  ;;
"") ;;
*)
  echo "usage: $0 [--windows]" >&2
  exit 2
  ;;
esac

bash scripts/deps.sh --bench # xzoom, the magnifier's reference
bash scripts/build.sh build
xvfb-run -a -s "-screen 0 1280x1024x24" ./build/bench/bench_startup ./build/qinghe-toolbox "${STARTUP_RUNS:-15}"
for bench in build/bench/bench_*; do
  [ "$(basename "$bench")" = bench_startup ] && continue
  echo "== $(basename "$bench")"
  xvfb-run -a -s "-screen 0 1280x1024x24" "$bench"
done
