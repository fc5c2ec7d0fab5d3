#!/usr/bin/env bash
# Builds and runs the benchmarks under bench/ (not part of the tests). Each prints its figures as ratios to a
# reference measured side by side in the same run (min / median / max over 15 rounds) against its goal; the
# figures recorded in bench/README.md came from this script on the development machine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --bench # xzoom, the magnifier's reference
bash scripts/build.sh build
export QT_LOGGING_RULES="qt.qpa.*=false"
xvfb-run -a -s "-screen 0 1280x1024x24" ./build/bench/bench_startup ./build/qinghe-toolbox "${STARTUP_RUNS:-15}"
for bench in build/bench/bench_*; do
  [ "$(basename "$bench")" = bench_startup ] && continue
  echo "== $(basename "$bench")"
  xvfb-run -a -s "-screen 0 1280x1024x24" "$bench"
done
