#!/usr/bin/env bash
# Makes recording stubs in the folder named (made when missing) and leaves them there, for trying the
# program without consequences: a stub for every program through which it could power off, restart, log
# off, reach the network, open a browser or switch a Wayland desktop's display mode. Each stub appends its
# name and arguments to calls.log in that folder and does nothing else. See "Trying it safely" in README.md.
# Usage: bash scripts/make-stubs.sh FOLDER
set -euo pipefail
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/../tests/e2e/stubs.sh"

# The programs the resolution switcher runs on Wayland desktops.
DISPLAY_TOOLS=(kscreen-doctor wlr-randr swaymsg)

fail() {
  echo "$*" >&2
  exit 1
}
[ $# -eq 1 ] && [ -n "$1" ] || fail "usage: bash scripts/make-stubs.sh FOLDER"
# The folder's path is written into the stubs: nothing in it may mean something to the shell.
case "$1" in
*[\"\$\`\\]* | *$'\n'*) fail "name a folder without quotes, \$, \` or \\ in its path" ;;
esac
mkdir -p -- "$1"
folder=$(cd -- "$1" && pwd -P)
# Only stubs made here are ever replaced: the folder must be new, empty, or hold nothing else.
for entry in "$folder"/* "$folder"/.[!.]*; do
  [ -e "$entry" ] || [ -L "$entry" ] || continue
  [ "$entry" = "$folder/calls.log" ] && [ -f "$entry" ] && [ ! -L "$entry" ] && continue
  if [ -f "$entry" ] && [ ! -L "$entry" ] && [ "$(sed -n 2p "$entry")" = "$STUB_MARK" ]; then continue; fi
  fail "$folder holds ${entry##*/}, which is not a stub made here; name a new or empty folder"
done

log=$folder/calls.log
touch -- "$log"
make_recording_stubs "$folder" "$log" "${RISKY_PROGRAMS[@]}" "${DISPLAY_TOOLS[@]}"
echo "Recording stubs in $folder; each call they get is a line in $log."
echo "Start the program with them first on PATH and every web address on the loopback, for example:"
echo "  PATH=$folder:\$PATH QH_WEB_SETTINGS='*=127.0.0.1:9' ./build/qinghe-toolbox"
