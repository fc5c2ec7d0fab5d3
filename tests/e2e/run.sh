#!/usr/bin/env bash
# Runs every tests/e2e/test_*.sh against the real program under its own Xvfb server.
# Each test gets a fresh copy of the program and its data folder, recording stubs first on PATH, and a
# D-Bus session bus of its own.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-build}" && pwd) || exit 1
export QH_BUILD_DIR=$build
export QH_E2E_DIR=$here

failed=()
server=120
for test in "$here"/test_*.sh; do
  name=$(basename "$test" .sh)
  echo "-- $name"
  # A display number of its own for each test: a server that is still going away after the previous test
  # can never be the one the next test talks to.
  server=$((server + 1))
  # A session bus of its own too: the program's accessibility bridge and any D-Bus call it makes stay
  # inside the test, never reaching the user's session.
  if dbus-run-session -- xvfb-run -a -n "$server" -s "-screen 0 1280x1024x24" bash "$test"; then
    echo "   passed"
  else
    echo "   FAILED"
    failed+=("$name")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "end-to-end failures: ${failed[*]}"
  exit 1
fi
