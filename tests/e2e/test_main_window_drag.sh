#!/usr/bin/env bash
# Dragging the frameless main window by its own surface moves it with the pointer: on a bare X server the
# program moves it itself; under a window manager (openbox) it asks the window manager to, which then
# follows the pointer.
source "$QH_E2E_DIR/lib.sh"
source "$QH_E2E_DIR/window_manager.sh"

# Presses on a free spot of the title strip, moves by (dx, dy) in steps, releases.
drag_by() {
  local window=$1 dx=$2 dy=$3 left top x y step
  read -r left top _ <<<"$(client_geometry "$window")"
  x=$((left + 300)) y=$((top + 15))
  xdotool mousemove "$x" "$y" mousedown 1
  for step in 1 2 3 4 5; do
    sleep 0.1
    xdotool mousemove $((x + dx * step / 5)) $((y + dy * step / 5))
  done
  sleep 0.2
  xdotool mouseup 1
  sleep 0.5
}

# Fails unless the window's client area moved by (dx, dy) from (left, top), to a pixel.
expect_moved() {
  local window=$1 left=$2 top=$3 dx=$4 dy=$5 name=$6 now_left now_top
  read -r now_left now_top _ <<<"$(client_geometry "$window")"
  local off_x=$((now_left - left - dx)) off_y=$((now_top - top - dy))
  if [ "${off_x#-}" -gt 1 ] || [ "${off_y#-}" -gt 1 ]; then
    echo "$name: moved from $left,$top to $now_left,$now_top; expected by $dx,$dy" >&2
    screenshot "drag-failed"
    exit 1
  fi
  echo "$name: moved by $dx,$dy to $now_left,$now_top"
}

drag_and_check() {
  local name=$1 left top
  read -r left top _ <<<"$(client_geometry "$MAIN_WIN")"
  drag_by "$MAIN_WIN" 120 -80
  expect_moved "$MAIN_WIN" "$left" "$top" 120 -80 "$name"
  read -r left top _ <<<"$(client_geometry "$MAIN_WIN")"
  drag_by "$MAIN_WIN" -60 45
  expect_moved "$MAIN_WIN" "$left" "$top" -60 45 "$name, back"
}

start_app >/dev/null
sleep 0.5
drag_and_check "without a window manager"
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
window_gone "青禾工具箱"

start_window_manager
start_app >/dev/null
sleep 0.5
drag_and_check "under openbox"
