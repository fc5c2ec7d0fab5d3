# Helpers for the end-to-end tests of the Windows program under wine. Source it first: it copies the
# portable folder into a work folder of the test's own, puts the recording shutdown.exe beside the program,
# starts openbox on the test's X server and uses the wine prefix tests/windows/e2e/run.sh prepared.
set -euo pipefail

if [ -z "${QH_WINDOWS_FOLDER:-}" ] || [ ! -f "$QH_WINDOWS_FOLDER/qinghe-toolbox.exe" ] ||
  [ -z "${QH_WINEPREFIX:-}" ] || [ ! -f "$QH_WINEPREFIX/.qinghe-test-prefix" ] ||
  [ -z "${QH_RECORDER:-}" ] || [ ! -f "$QH_RECORDER" ]; then
  echo "run the tests with tests/windows/e2e/run.sh [portable folder]" >&2
  exit 1
fi

WORK=$(mktemp -d /tmp/qh-e2e-windows.XXXXXX)
readonly WORK
APP_DIR=$WORK/app
SHOTS=${QH_SHOTS_DIR:-$WORK/shots}
mkdir -p "$SHOTS"
cp -r "$QH_WINDOWS_FOLDER" "$APP_DIR"
# Whatever the program starts as "shutdown.exe" is this stand-in; wine's own is never reached.
cp "$QH_RECORDER" "$APP_DIR/shutdown.exe"
STUB_LOG=$APP_DIR/stub.log
: >"$STUB_LOG"

source "$(dirname "${BASH_SOURCE[0]}")/../wine-env.sh"
export WINEPREFIX=$QH_WINEPREFIX
# Every web address goes to a closed port on the loopback.
export QH_WEB_SETTINGS='*=127.0.0.1:9'

source "$(dirname "${BASH_SOURCE[0]}")/../../e2e/harness.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../../e2e/x11.sh"

# A window that openbox may not decorate (Motif hints without decorations) and that is not frameless like
# the main window gets its frame drawn by wine itself, inside its X window: a 4 px border round a 16 px
# caption, the prefix's metrics. click_in aims into the client area inside it.
client_geometry() {
  local left top width height decorations
  read -r left top width height <<<"$(window_geometry "$1")"
  decorations=$(xprop -id "$1" _MOTIF_WM_HINTS | awk -F', ' '{print $3}')
  if [ "$1" != "$MAIN_WIN" ] && [ "$decorations" = 0x0 ]; then
    echo "$((left + 4)) $((top + 20)) $((width - 8)) $((height - 24))"
  else
    echo "$left $top $width $height"
  fi
}

# Starts openbox on the X server of DISPLAY (the first time).
start_window_manager() {
  if [ ${#HELPER_PIDS[@]} -eq 0 ]; then
    run_helper openbox >/dev/null 2>&1
    sleep 0.5
  fi
}

# Starts the program, in FOLDER (default the test's copy) as PROGRAM (a Windows path; default the one there),
# after the window manager, and waits (30 s: wine starts slowly) for its main window; sets APP_PID and MAIN_WIN.
APP_PID=
MAIN_WIN=
start_app() {
  local folder=${1:-$APP_DIR} program=${2:-qinghe-toolbox.exe}
  start_window_manager
  (cd "$folder" && exec wine "$program") >"$WORK/app.log" 2>&1 &
  APP_PID=$!
  MAIN_WIN=$(wait_for_window "青禾工具箱" 30)
}

fail() {
  echo "$*" >&2
  screenshot failed || true
  exit 1
}

# Closes the message box with this title with Return.
close_box() {
  local box
  box=$(wait_for_window "$1")
  xdotool windowfocus --sync "$box" key Return
  window_gone "$1"
}

# Ends the program, and every wine process of the prefix with it, so the next test's wine takes its own display.
stop_app() {
  [ -z "$APP_PID" ] || kill "$APP_PID" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
}

# The last step of stop_all: after a failure the program's last words, then the work folder goes.
cleanup() {
  if [ "$1" -ne 0 ] && [ -s "$WORK/app.log" ]; then
    echo "--- the program's output:" >&2
    tail -n 20 "$WORK/app.log" >&2
  fi
  case "$WORK" in
  /tmp/qh-e2e-windows.??????) rm -rf -- "$WORK" ;;
  esac
}
trap stop_all EXIT
