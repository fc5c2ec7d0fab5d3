#!/usr/bin/env bash
# The program under a real window manager (openbox): the windows that have no taskbar entry tell the
# window manager so, and the others keep theirs.
source "$QH_E2E_DIR/lib.sh"
source "$QH_E2E_DIR/scheduler.sh"

command -v openbox >/dev/null || { echo "openbox is missing: run scripts/deps.sh" >&2; exit 1; }
# Windows that do not place themselves go to the top left of the free area, not to the centre, so a window
# that forgets to centre itself shows.
cat >"$WORK/openbox.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <placement><policy>Smart</policy><center>no</center></placement>
</openbox_config>
XML
openbox --sm-disable --config-file "$WORK/openbox.xml" >"$WORK/openbox.log" 2>&1 &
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

# Fails unless the window's client area is centred on the screen (to a pixel).
expect_centred() {
  local window=$1 name=$2 info left top width height
  info=$(xwininfo -id "$window")
  left=$(awk '/Absolute upper-left X/ {print $4}' <<<"$info")
  top=$(awk '/Absolute upper-left Y/ {print $4}' <<<"$info")
  width=$(awk '/Width:/ {print $2}' <<<"$info")
  height=$(awk '/Height:/ {print $2}' <<<"$info")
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
