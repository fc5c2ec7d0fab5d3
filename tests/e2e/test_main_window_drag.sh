#!/usr/bin/env bash
# Dragging the frameless main window by its own surface moves it with the pointer: on a bare X server the
# program moves it itself; under a window manager (openbox) it asks the window manager to, which then
# follows the pointer. A tap (press and release at once) moves nothing: the window must not follow the pointer
# afterwards.
source "$QH_E2E_DIR/lib.sh"
source "$QH_E2E_DIR/window_manager.sh"

# A tap, then the pointer moves away with no button held: the window stays where it is.
tap_and_check() {
  local left top
  read -r left top _ <<<"$(client_geometry "$MAIN_WIN")"
  tap_then_move "$MAIN_WIN" 150 90
  expect_moved "$MAIN_WIN" "$left" "$top" 0 0 "$1"
}

start_app >/dev/null
sleep 0.5
drag_and_check "without a window manager"
tap_and_check "a tap without a window manager"
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
window_gone "青禾工具箱"

start_window_manager
start_app >/dev/null
sleep 0.5
tap_and_check "a tap under openbox"
drag_and_check "under openbox"
