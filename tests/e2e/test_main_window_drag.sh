#!/usr/bin/env bash
# Dragging the frameless main window by its own surface moves it with the pointer: on a bare X server the
# program moves it itself; under a window manager (openbox) it asks the window manager to, which then
# follows the pointer.
source "$QH_E2E_DIR/lib.sh"
source "$QH_E2E_DIR/window_manager.sh"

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
