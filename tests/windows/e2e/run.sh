#!/usr/bin/env bash
# Runs every tests/windows/e2e/test_*.sh under wine against the portable Windows folder
# (build-windows/qinghe-toolbox, or the folder given) and the packages in build-windows/packages: each test on
# an Xvfb server of its own with openbox, in one wine prefix of the tests' own that goes afterwards (the
# installer's test makes a fresh one). Screenshots go to build-windows/e2e-shots/<test>/.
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
x86_64-w64-mingw32-gcc -O2 -Wall -Wextra -Werror -o "$work/shortcut-target.exe" "$here/shortcut-target.c" \
  -lole32 -luuid -lshell32 || exit 1
bash "$root/tests/windows/wine-prefix.sh" "$work/prefix" || exit 1
export QH_WINDOWS_FOLDER=$folder QH_WINEPREFIX=$work/prefix QH_RECORDER=$work/recorder.exe
# The installer's test: the packages scripts/package-windows.sh made, and a reader of shortcuts.
export QH_WINDOWS_PACKAGES=$root/build-windows/packages QH_SHORTCUT_READER=$work/shortcut-target.exe

# Screenshots of each test in a folder of its own, emptied first.
before_test() {
  rm -rf "${shots:?}/$1"
  mkdir -p "$shots/$1"
  export QH_SHOTS_DIR=$shots/$1
}
source "$root/tests/e2e/each_test.sh"
run_each_test "$here" 160 env
