#!/usr/bin/env bash
# Sets up a fresh Debian machine and runs every test: logic and window tests, the end-to-end suite under
# Xvfb, the Debian package installed and run as an ordinary user, the tests again built with
# AddressSanitizer and UndefinedBehaviorSanitizer; then the Windows program, cross-built and tested under wine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

jobs=$(nproc)

echo "== build"
bash scripts/build.sh build
echo "== logic and window tests"
(cd build && ctest --output-on-failure -j "$jobs")
echo "== end-to-end tests"
bash tests/e2e/run.sh build
echo "== the Debian package: validated, installed and run by an ordinary user"
bash tests/install/run.sh build

echo "== sanitizer build"
bash scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DQH_SANITIZE=ON -DQH_BUILD_BENCH=OFF
echo "== tests under the sanitizers"
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd build-asan && ctest --output-on-failure -j "$jobs" -LE webengine)

echo "== the Windows program: cross-built, its tests and the portable folder under wine"
bash scripts/test-windows.sh
echo "== all tests passed"
