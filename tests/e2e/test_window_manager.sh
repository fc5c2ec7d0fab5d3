#!/usr/bin/env bash
# The program under a real window manager (openbox): the windows that have no taskbar entry tell the
# window manager so, and the others keep theirs.
source "$QH_E2E_DIR/lib.sh"
source "$QH_E2E_DIR/scheduler.sh"

command -v openbox >/dev/null || { echo "openbox is missing: run scripts/deps.sh" >&2; exit 1; }
openbox --sm-disable >"$WORK/openbox.log" 2>&1 &
WM_PID=$!
trap 'status=$?; kill "$WM_PID" 2>/dev/null || true; (exit $status); cleanup' EXIT
for _ in $(seq 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

# Under a window manager xdotool's window position is off by the frame: use the client area's own corner.
click_in() {
  local window=$1 x=$2 y=$3 info
  info=$(xwininfo -id "$window")
  local left top
  left=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
  top=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
  xdotool mousemove $((left + x)) $((top + y)) click 1
  sleep 0.3
}

# Fails unless the window's _NET_WM_STATE holds (yes) or lacks (no) the skip-taskbar state.
expect_skip_taskbar() {
  local window=$1 expected=$2 name=$3 state
  state=$(xprop -id "$window" _NET_WM_STATE 2>/dev/null || true)
  if [ "$expected" = yes ] && ! grep -q _NET_WM_STATE_SKIP_TASKBAR <<<"$state"; then
    echo "$name is in the taskbar: $state" >&2
    exit 1
  fi
  if [ "$expected" = no ] && grep -q _NET_WM_STATE_SKIP_TASKBAR <<<"$state"; then
    echo "$name is kept out of the taskbar: $state" >&2
    exit 1
  fi
  echo "$name: ${state:-no state}"
}

start_app >/dev/null
main=$MAIN_WIN
sleep 1
expect_skip_taskbar "$main" no "the main window"

# 功能大全, first row 金额大小写转换器: 打开.
click_in "$main" $((2400 / 15 + 25)) $((480 / 15 + 25))
click_in "$main" $((599 - 65 - 24 + 32)) $((1680 / 15 + 4 + 20 + 12))
amount=$(wait_for_window "金额小写换大写")
sleep 0.3
expect_skip_taskbar "$amount" yes "金额"

# The reminder popup of a five-minute countdown.
scheduler=$(open_scheduler)
sleep 0.3
expect_skip_taskbar "$scheduler" no "关机"
# The window manager may open it behind the main window, which has just been clicked.
xdotool windowactivate --sync "$scheduler"
start_countdown "$scheduler" 1440 5
popup=$(wait_for_window "消息" 40)
sleep 0.5
expect_skip_taskbar "$popup" yes "消息"
screenshot window-manager
