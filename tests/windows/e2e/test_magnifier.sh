#!/usr/bin/env bash
# The magnifier under wine shows the screen through wine's BitBlt of it: over the X screen's background, red
# here, its view is red; over the main window's white report list, it is not.
source "$(dirname "$0")/lib.sh"

start_app
# After openbox started: it paints the background itself as it starts.
xsetroot -solid red
open_feature 5 # 屏幕放大镜
magnifier=$(wait_for_window "坐标值（[0-9]*,[0-9]*）   青禾软件" 5)

# Prints the mean red, green and blue of the view (the client area below its 30 px tool bar), in percent.
view_colour() {
  local left top width height
  read -r left top width height <<<"$(client_geometry "$magnifier")"
  import -window root -crop "${width}x$((height - 30))+$left+$((top + 30))" \
    -format '%[fx:int(100*mean.r)] %[fx:int(100*mean.g)] %[fx:int(100*mean.b)]' info:
}
# Whether the view is mostly red ("red") or mostly white ("white"); sets red, green and blue.
view_is() {
  read -r red green blue <<<"$(view_colour)"
  case "$1" in
  red) [ "$red" -ge 90 ] && [ "$green" -le 10 ] && [ "$blue" -le 10 ] ;;
  white) [ "$green" -ge 60 ] && [ "$blue" -ge 60 ] ;;
  *) return 1 ;;
  esac
}
# Waits (5 s) until the view is mostly red ("red") or mostly white ("white").
expect_view() {
  local wanted=$1 red green blue
  wait_until --every 0.2 5 "" view_is "$wanted" && return 0
  screenshot "magnifier-not-$wanted"
  fail "the view is not $wanted with the pointer at $(xdotool getmouselocation): rgb $red% $green% $blue%"
}
# Out of the main window's way, then the pointer over the red background below, then over the white list of
# 功能大全 (the page open now), left of the rows' pictures.
xdotool windowmove "$magnifier" 850 0
sleep 0.5
read -r left top _ <<<"$(client_geometry "$MAIN_WIN")"
xdotool mousemove 200 950
expect_view red
screenshot magnifier-red
xdotool mousemove $((left + 150)) $((top + 300))
expect_view white
screenshot magnifier-list
echo "the magnifier's view showed the red background, then the white list"
