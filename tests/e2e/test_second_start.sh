#!/usr/bin/env bash
# One program per user and display, under a real window manager (openbox): a second start brings the running
# main window to the front (loading it again when it was closed) and ends with status 0; a start on another
# display (an X server of the test's own) runs beside it.
source "$QH_E2E_DIR/lib.sh"
source "$QH_E2E_DIR/window_manager.sh"

start_window_manager

# Starts the program once more on this display; fails unless it ends by itself, with status 0, within 10 s.
second_start() {
  local pid status
  "$APP_BIN" >>"$WORK/second.log" 2>&1 &
  pid=$!
  if ! wait_until 10 "the second start is still running" process_ended "$pid"; then
    kill "$pid"
    exit 1
  fi
  status=0
  wait "$pid" || status=$?
  [ "$status" -eq 0 ] || { echo "the second start ended with status $status" >&2; exit 1; }
}

# Fails unless exactly one main window is shown on this display.
expect_one_main_window() {
  local count
  count=$(xdotool search --onlyvisible --name '^青禾工具箱$' | wc -l)
  [ "$count" -eq 1 ] || { echo "$count main windows are shown $1" >&2; exit 1; }
}

# Fails unless the first window is stacked above the second (the window manager's own stacking list).
expect_above() {
  local upper=$1 lower=$2 what=$3 order
  order=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/, /\n/g' | while read -r id; do
    echo $((id))
  done | grep -nx -e "$upper" -e "$lower" | sed 's/^[0-9]*://' | tr '\n' ' ')
  [ "$order" = "$lower $upper " ] || { echo "$what: the stacking order is '$order'" >&2; screenshot failed; exit 1; }
}

start_app >/dev/null
first=$APP_PID
main=$MAIN_WIN
sleep 0.5
open_feature 2 # 随机高级密码生成器: its window opens in front of the main window
password=$(wait_for_window "青禾随机密码生成器")
sleep 0.5
expect_above "$password" "$main" "密码 opened"

second_start
expect_above "$main" "$password" "after the second start"
expect_output "the active window" "$main" xdotool getactivewindow
expect_one_main_window "after the second start"
alive "after the second start"
screenshot second-start

# The main window closed with its X, 密码 keeps the program running; a second start loads it again.
click_in "$main" 597 12
window_gone "青禾工具箱" || { echo "the main window did not close" >&2; exit 1; }
alive "with the main window closed"
second_start
main=$(wait_for_window "青禾工具箱")
expect_one_main_window "after the start that loaded it again"
kill -0 "$first" 2>/dev/null || { echo "the first program has ended" >&2; exit 1; }
expect_above "$main" "$password" "loaded again"

# Another display: a start there runs on its own, beside the first.
run_helper Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$WORK/other-display" >"$WORK/other-x.log" 2>&1
wait_until 10 "the other X server did not start" display_written "$WORK/other-display" >/dev/null || exit 1
other=":$(display_written "$WORK/other-display")"
DISPLAY=$other run_helper "$APP_BIN" >"$WORK/other.log" 2>&1
OTHER_PID=${HELPER_PIDS[-1]}
DISPLAY=$other wait_for_window "青禾工具箱" >/dev/null
sleep 1
kill -0 "$OTHER_PID" 2>/dev/null || { echo "the start on $other has ended" >&2; exit 1; }
expect_one_main_window "on the first display after a start on $other"
alive "after a start on $other"
echo "second start raised the running main window (and loaded it again); a start on $other ran beside it"
