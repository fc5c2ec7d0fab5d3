#!/usr/bin/env bash
# Runs every tests/e2e/test_*.sh against the real program under its own Xvfb server.
# Each test gets a fresh copy of the program and its data folder, recording stubs first on PATH, and a
# D-Bus session bus of its own.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd) || exit 1
export QH_BUILD_DIR=$build
export QH_E2E_DIR=$here

source "$here/each_test.sh"
# A session bus of its own for each test too: the program's accessibility bridge and any D-Bus call it makes
# stay inside the test, never reaching the user's session.
run_each_test "$here" 120 dbus-run-session --
