#!/usr/bin/env bash
# Runs every tests/windows/e2e/test_*.sh against the portable Windows folder (build-windows/qinghe-toolbox,
# or the folder given) under wine: each test on an Xvfb server of its own with openbox, in one wine prefix
# of the tests' own that goes afterwards. Screenshots go to build-windows/e2e-shots/<test>/.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
folder=$(realpath -e "${1:-$root/build-windows/qinghe-toolbox}") || exit 1
[ -f "$folder/qinghe-toolbox.exe" ] || { echo "no qinghe-toolbox.exe in $folder" >&2; exit 1; }
shots=$root/build-windows/e2e-shots

work=$(mktemp -d "${TMPDIR:-/tmp}/qh-windows-e2e.XXXXXX")
cleanup() {
  WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
x86_64-w64-mingw32-gcc -O2 -Wall -Wextra -Werror -o "$work/recorder.exe" "$here/recorder.c" || exit 1
bash "$root/tests/windows/wine-prefix.sh" "$work/prefix" || exit 1
export QH_WINDOWS_FOLDER=$folder QH_WINEPREFIX=$work/prefix QH_RECORDER=$work/recorder.exe

failed=()
server=160
for test in "$here"/test_*.sh; do
  name=$(basename "$test" .sh)
  echo "-- $name (windows)"
  server=$((server + 1))
  rm -rf "${shots:?}/$name"
  mkdir -p "$shots/$name"
  if QH_SHOTS_DIR=$shots/$name xvfb-run -a -n "$server" -s "-screen 0 1280x1024x24" bash "$test"; then
    echo "   passed"
  else
    echo "   FAILED"
    failed+=("$name")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "end-to-end failures under wine: ${failed[*]}"
  exit 1
fi
