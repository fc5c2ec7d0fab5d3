#!/usr/bin/env bash
# On a Wayland desktop no window may push itself in front: the music player's own program brings its window
# forward with the activation token the main program hands it. A headless sway of the test's own (set to
# give the focus on activation) runs the program as a native Wayland client; 打开 is pressed through the
# accessibility bus. After the first 打开 the player is in front; with the main window in front again, a
# second 打开 brings the running player forward.
source "$QH_E2E_DIR/lib.sh"
source "$QH_E2E_DIR/wayland.sh"
source "$QH_E2E_DIR/player.sh"

skip_unless_installed sway Xwayland xhost setpriv

start_headless_sway "focus_on_window_activation focus"
export QT_QPA_PLATFORM=wayland
unset DISPLAY # a native Wayland client, not one of XWayland
"$APP_BIN" >"$WORK/app.log" 2>&1 &
APP_PID=$!

# The title of the window sway has given the focus.
focused() {
  swaymsg -t get_tree | /usr/bin/python3 -c '
import json, sys
def walk(node):
    if node.get("focused"):
        print(node.get("name") or "")
        return True
    return any(walk(child) for child in node.get("nodes", []) + node.get("floating_nodes", []))
walk(json.load(sys.stdin))'
}
focus_matches() { [[ $(focused) =~ $1 ]]; }
# Waits (10 s) until the focused window's title matches the pattern.
expect_focused() {
  wait_until 10 "" focus_matches "$1" && return 0
  echo "$2: the focus is on '$(focused)'" >&2
  exit 1
}

expect_focused '^青禾工具箱$' "at start"
accessible press-after 在线音乐播放器 "打开 在线音乐播放器"
expect_focused '^在线音乐播放器' "after the first 打开"
swaymsg '[title="^青禾工具箱$"] focus' >/dev/null
expect_focused '^青禾工具箱$' "with the main window in front again"
accessible press-after 在线音乐播放器 "打开 在线音乐播放器"
expect_focused '^在线音乐播放器' "after the second 打开"
echo "打开 brought the player's window forward on sway, also when it was already open"
