#!/usr/bin/env bash
# The program under a real window manager (openbox): the windows that have no taskbar entry tell the
# window manager so, and the others keep theirs.
source "$QH_E2E_DIR/lib.sh"
source "$QH_E2E_DIR/scheduler.sh"
source "$QH_E2E_DIR/window_manager.sh"

start_window_manager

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

# Fails unless the window's client area is centred on the screen (to a pixel).
expect_centred() {
  local window=$1 name=$2 left top width height
  read -r left top width height <<<"$(client_geometry "$window")"
  eval "$(xdotool getdisplaygeometry --shell)"
  local dx=$((2 * left + width - WIDTH)) dy=$((2 * top + height - HEIGHT))
  if [ "${dx#-}" -gt 2 ] || [ "${dy#-}" -gt 2 ]; then
    echo "$name is not centred: ${width}x$height at $left,$top on ${WIDTH}x$HEIGHT" >&2
    exit 1
  fi
  echo "$name centred at $left,$top"
}

start_app >/dev/null
main=$MAIN_WIN
sleep 1
expect_skip_taskbar "$main" no "the main window"
expect_centred "$main" "the main window"

# Open 电脑百科 (fifth tab), close the main window with its X, then 文件→退出 brings it back, centred again.
click_in "$main" $((40 + 4 * 72)) 57
articles=$(wait_for_window "青禾工具箱—电脑百科")
xdotool windowactivate --sync "$main"
click_in "$main" 596 12
window_gone "青禾工具箱" || { echo "the main window did not close" >&2; exit 1; }
xdotool windowactivate --sync "$articles"
click_in "$articles" 20 10
xdotool key Down Return
main=$(wait_for_window "青禾工具箱")
sleep 0.5
expect_centred "$main" "the main window shown again"

# 功能大全, first row 金额大小写转换器: 打开.
MAIN_WIN=$main
open_feature 0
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
popup=$(wait_for_window "消息" 4)
sleep 0.5
expect_skip_taskbar "$popup" yes "消息"
screenshot window-manager
