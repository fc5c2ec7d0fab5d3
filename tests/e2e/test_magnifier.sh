#!/usr/bin/env bash
# The magnifier opened from "功能大全" follows the pointer in its caption and its view, whether a program
# warps the pointer (xdotool mousemove, which sends no device motion) or a device moves it (XTest motion,
# which xdotool's relative move sends).
source "$QH_E2E_DIR/lib.sh"

start_app >/dev/null
open_feature 5 # 屏幕放大镜
magnifier=$(wait_for_window "坐标值（[0-9]*,[0-9]*）   青禾软件")

# Waits (2 s at most) until the caption shows the coordinates of a pointer at (x, y).
expect_caption() {
  local wanted="坐标值（$1,$2）   青禾软件"
  wait_until --every 0.05 2 "" prints "$wanted" xdotool getwindowname "$magnifier" && return 0
  echo "expected the caption '$wanted', it is '$(xdotool getwindowname "$magnifier")'" >&2
  return 1
}

# Warps: the caption is the pointer moved 50 pixels up and left, none below 0.
xdotool mousemove 500 400
expect_caption 450 350
xdotool mousemove 1270 30
expect_caption 1220 0
xdotool mousemove 700 900
expect_caption 650 850
# Device motion from there.
xdotool mousemove_relative -- -120 -300
expect_caption 530 550
xdotool mousemove_relative -- 1 1
expect_caption 531 551
alive "after the pointer moved"

# The view shows the screen around the pointer: over the main window it is not a single colour.
xdotool mousemove 300 300
expect_caption 250 250
sleep 0.5
screenshot magnifier
read -r left top width height <<<"$(client_geometry "$magnifier")"
colours=$(import -window root -crop "$((width))x$((height - 30))+$left+$((top + 30))" -format '%k' info:)
[ "$colours" -gt 16 ] || { echo "the view shows $colours colours" >&2; exit 1; }
echo "caption followed warps and device motion; the view shows $colours colours"
