#!/usr/bin/env bash
# The magnifier on a wlroots desktop, seen through the ScreenCast portal: this test starts a headless sway of
# its own showing a striped test picture, its own session bus, PipeWire, WirePlumber, xdg-desktop-portal and
# xdg-desktop-portal-wlr (told to share the one output without asking), then runs the program on the sway's
# XWayland (whose X screen reads black) and as a native Wayland client. Last, a portal of the test's own
# takes the desktop portal's place and shares a PipeWire source of known colour bars, as a desktop that can
# stream shares its screen: the view must show those bars where the pointer is, also on a monitor scaled by 2.
source "$QH_E2E_DIR/lib.sh"

XDP=/usr/libexec/xdg-desktop-portal
XDPW=/usr/libexec/xdg-desktop-portal-wlr
skip_unless_installed sway swaymsg swaybg grim convert Xwayland xhost setpriv dbus-daemon pipewire wireplumber \
  pw-dump gst-launch-1.0 $XDP $XDPW
skip_unless_qt_wayland

source "$QH_E2E_DIR/wayland.sh"
source "$QH_E2E_DIR/desktop.sh"
mkdir -p "$DESKTOP_HOME/config/xdg-desktop-portal-wlr"
# Stripes 8 pixels wide, orange and teal: the view must show both, at twice the width.
convert -size 16x16 xc:'#ff8000' -fill '#008080' -draw 'rectangle 8,0 15,15' "$SWAY_DIR/stripe.png"
# The portal shares the one output and asks nobody.
cat >"$DESKTOP_HOME/config/xdg-desktop-portal-wlr/config" <<'CONF'
[screencast]
output_name=HEADLESS-1
chooser_type=none
CONF

start_headless_sway "output * bg $SWAY_DIR/stripe.png tile"
# Each run below names the display it uses.
DISPLAY_OF_SWAY=$DISPLAY
unset DISPLAY
export XDG_CURRENT_DESKTOP=sway

# The desktop's services, on a bus of their own.
start_desktop_bus
start_pipewire
desktop_service portal-wlr "$XDPW" -l DEBUG
expect_log portal-wlr "registered to interface wl_output"
desktop_service portal "$XDP" -v
expect_log portal "org.freedesktop.portal.Desktop acquired"
DESKTOP_PORTAL_PIDS=("${DESKTOP_PIDS[@]: -2}")
echo "headless sway on $WAYLAND_DISPLAY (XWayland $DISPLAY_OF_SWAY), portal and PipeWire on a bus of their own"

read -r screen_width screen_height <<<"$(swaymsg -t get_outputs -r | /usr/bin/python3 -c '
import json, sys
rect = json.load(sys.stdin)[0]["rect"]
print(rect["width"], rect["height"])')"

# Share of a screenshot's pixels near a colour, in percent.
colour_share() {
  # Marked magenta first (a colour no test picture holds), then everything else black and the mark white.
  convert "$1" -alpha off -fuzz 12% -fill '#ff00ff' -opaque "$2" -fuzz 0 -fill black +opaque '#ff00ff' \
    -fill white -opaque '#ff00ff' -format '%[fx:int(100*mean+0.5)]' info:
}
# The magnifier's view (below its zoom bar) as the compositor shows it; "x,y wxh" of the window's client area.
shoot_view() {
  local name=$1 left top width height
  read -r left top width height <<<"$2"
  grim -g "$((left + 8)),$((top + 34)) $((width - 16))x$((height - 42))" "$SHOTS/$name.png"
  echo "$SHOTS/$name.png"
}
expect_stripes() {
  local shot=$1 orange teal
  orange=$(colour_share "$shot" '#ff8000')
  teal=$(colour_share "$shot" '#008080')
  if [ "$orange" -lt 25 ] || [ "$teal" -lt 25 ]; then
    echo "the view is $orange% orange and $teal% teal, not the desktop's stripes ($shot)" >&2
    return 1
  fi
  echo "the view shows the desktop's stripes: $orange% orange, $teal% teal"
}

# Whether the magnifier's caption is this text; sets caption.
caption_is() {
  caption=$(xdotool getwindowname "$magnifier")
  [ "$caption" = "$1" ]
}

FAILED_LINE="桌面未能提供屏幕画面：请关闭放大镜后重新打开"
UNKNOWN_POINTER_LINE="此桌面不告知指针位置，无法跟随：请在 X11 会话中使用放大镜"
# Debian 12's wlroots portal (0.7) insists on a GPU buffer format from a compositor that offers screencopy
# version 3, which a compositor drawing in software (no /dev/dri, as in containers) never sends: its Start
# then fails. The view must say so; anything else failing is a failure of this test.
expect_portal_failure_line() {
  local name=$1 geometry=$2 shot black
  if ! grep -q "unable to receive a valid format" "$WORK/desktop-portal-wlr.log"; then
    echo "the view says '$FAILED_LINE' but the portal did not fail for want of a GPU" >&2
    return 1
  fi
  shot=$(shoot_view "$name" "$geometry")
  black=$(colour_share "$shot" '#000000')
  [ "$black" -lt 10 ] || { echo "the view is $black% black ($shot)" >&2; return 1; }
  echo "NOTE: the wlroots portal cannot stream without a GPU here; the view says '$FAILED_LINE'"
}

# 1. The program on XWayland: the stream gives the pixels, the X server the pointer.
export DISPLAY=$DISPLAY_OF_SWAY QT_QPA_PLATFORM=xcb
start_app >/dev/null
open_feature 5 # 屏幕放大镜
magnifier=$(wait_for_window "(青禾屏幕放大镜|坐标值.*)")
# Over the desktop, away from the program's windows (they open in the middle).
xdotool mousemove 80 $((screen_height - 80))
wanted="坐标值（30,$((screen_height - 130))）   青禾软件"
caption= message=
# Whether the caption follows the pointer, or the view says the portal failed; sets caption and message.
caption_or_failure() {
  caption_is "$wanted" && return 0
  message=$(view_message)
  [ "$message" = "$FAILED_LINE" ]
}
wait_until 5 "" caption_or_failure || true
read -r left top width height <<<"$(client_geometry "$magnifier")"
if [ "$message" = "$FAILED_LINE" ]; then
  # No stale pointer either: the caption is the window's own.
  [ "$(xdotool getwindowname "$magnifier")" = "青禾屏幕放大镜" ] || { echo "the caption shows a pointer" >&2; exit 1; }
  expect_portal_failure_line xwayland "$left $top $width $height"
else
  [ "$caption" = "$wanted" ] || { echo "expected the caption '$wanted', it is '$caption' ('$message')" >&2; exit 1; }
  sleep 0.5
  expect_stripes "$(shoot_view xwayland "$left $top $width $height")"
fi
alive "on XWayland"
stop_app

# 2. The program as a Wayland client: wlroots' portal puts the cursor into the picture without telling
# where it is, and a Wayland client learns the pointer only over its own windows, so the view says so once
# the stream runs. Without input devices, the program is driven through the accessibility bus.
export QT_QPA_PLATFORM=wayland
unset DISPLAY
"$APP_BIN" >"$WORK/app.log" 2>&1 &
APP_PID=$!
accessible press-after 屏幕放大镜 "打开 屏幕放大镜"
message=
# Whether the view says why it shows nothing; sets message.
view_says_why() {
  message=$(view_message)
  [ "$message" = "$UNKNOWN_POINTER_LINE" ] || [ "$message" = "$FAILED_LINE" ]
}
wait_until 5 "" view_says_why || true
geometry=$(swaymsg -t get_tree -r | /usr/bin/python3 -c '
import json, sys
def find(node):
    if node.get("name") == "青禾屏幕放大镜" and node.get("pid"):
        return node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        found = find(child)
        if found:
            return found
window = find(json.load(sys.stdin))
rect = window["rect"] if window else {"x": 0, "y": 0, "width": 0, "height": 0}
print(rect["x"], rect["y"], rect["width"], rect["height"])')
[ "$geometry" != "0 0 0 0" ] || { echo "no window '青禾屏幕放大镜' on the compositor (the view says '$message')" >&2; exit 1; }
case "$message" in
"$FAILED_LINE") expect_portal_failure_line wayland "$geometry" ;;
"$UNKNOWN_POINTER_LINE")
  shot=$(shoot_view wayland "$geometry")
  black=$(colour_share "$shot" '#000000')
  [ "$black" -lt 10 ] || { echo "the view is $black% black ($shot)" >&2; exit 1; }
  echo "as a Wayland client the stream runs and the view says: $message"
  ;;
*)
  echo "expected the view to say why it shows nothing, it says '$message'" >&2
  exit 1
  ;;
esac
# A native Wayland window cannot keep itself on top: the toggle says to use the desktop's window menu.
on_top=$(accessible description 置顶 0.5 2>/dev/null || true)
case "$on_top" in
此桌面不让程序自行置顶*) echo "as a Wayland client the on-top toggle says: $on_top" ;;
*) echo "the on-top toggle says '$on_top', not why it cannot be used" >&2; exit 1 ;;
esac
alive "as a Wayland client"
stop_app

# 3. Real frames: the desktop's portal gives way to one of the test's own, which shares a PipeWire source of
# GStreamer's 75 % colour bars (white, yellow, cyan, green, magenta, red, blue; each a seventh of the screen)
# as the one monitor. The program runs on XWayland again, which tells the pointer.
kill "${DESKTOP_PORTAL_PIDS[@]}"
wait "${DESKTOP_PORTAL_PIDS[@]}" 2>/dev/null || true

# Streams the bars at the monitor's own size in pixels, as a desktop streams it (a few frames a second are
# enough for a still picture), as node NAME; sets NODE to its id.
stream_colour_bars() {
  local name=$1 width=$2 height=$3
  desktop_service "$name" gst-launch-1.0 -q videotestsrc pattern=smpte75 \
    ! "video/x-raw,format=BGRx,width=$width,height=$height,framerate=5/1" ! pipewiresink mode=provide \
    "stream-properties=props,node.name=$name,media.class=Video/Source,media.type=Video"
  NODE=
  wait_until 10 "the colour bars $name did not appear in PipeWire" pipewire_node "$name"
}
# Whether PipeWire has a node of this name; sets NODE to its id.
pipewire_node() {
  NODE=$(pw-dump 2>/dev/null | NAME=$1 /usr/bin/python3 -c '
import json, os, sys
for item in json.load(sys.stdin):
    if item.get("info", {}).get("props", {}).get("node.name") == os.environ["NAME"]:
        print(item["id"])' || true)
  [ -n "$NODE" ]
}

# The magnifier's caption for a pointer at X,Y: 50 pixels up and left, held to its range (0 to 680 across, 0 to
# 650 down, the far values beyond 1580 and 1250).
caption_for() {
  local x=$(($1 - 50)) y=$(($2 - 50))
  [ "$1" -lt 50 ] && x=0
  [ "$1" -gt 1580 ] && x=680
  [ "$2" -lt 50 ] && y=0
  [ "$2" -gt 1250 ] && y=650
  echo "坐标值（$x,$y）   青禾软件"
}

# Shares node NODE through the test portal as the monitor, at the layout's size, opens the magnifier on
# XWayland, and checks the outer bars (beside the program's windows in the middle of the screen) in the view,
# and the pointer in the caption, counted in the monitor's own pixels: SCALE of them to a layout point.
expect_streamed_bars() {
  local scale=$1 layout_width layout_height portal bar name index colour x y wanted caption shot share
  read -r layout_width layout_height <<<"$(swaymsg -t get_outputs -r | /usr/bin/python3 -c '
import json, sys
rect = json.load(sys.stdin)[0]["rect"]
print(rect["width"], rect["height"])')"
  desktop_service fake-portal /usr/bin/python3 "$QH_E2E_DIR/screencast_portal.py" "$WORK/desktop-fake-portal.log" \
    "$RUNTIME/pipewire-0" "$NODE" "$layout_width" "$layout_height"
  portal=${DESKTOP_PIDS[-1]}
  expect_log fake-portal '"ready"'
  start_app >/dev/null
  open_feature 5 # 屏幕放大镜
  magnifier=$(wait_for_window "(青禾屏幕放大镜|坐标值.*)")
  read -r left top width height <<<"$(client_geometry "$magnifier")"
  for bar in "white 0 #bfbfbf" "blue 6 #0000bf"; do
    read -r name index colour <<<"$bar"
    x=$(((2 * index + 1) * layout_width / 14))
    y=$((layout_height / 2))
    xdotool mousemove "$x" "$y"
    wanted=$(caption_for $((x * scale)) $((y * scale)))
    wait_until 5 "" caption_is "$wanted" ||
      { echo "expected the caption '$wanted', it is '$caption' ($(view_message))" >&2; exit 1; }
    sleep 0.5
    shot=$(shoot_view "bars-$name-scale-$scale" "$left $top $width $height")
    share=$(colour_share "$shot" "$colour")
    [ "$share" -ge 60 ] || { echo "the view is $share% $name, not the streamed $name bar ($shot)" >&2; exit 1; }
    echo "scale $scale: the view shows the streamed $name bar ($share% $name), the caption '$caption'"
  done
  grep -q '"cursor_mode": 2' "$WORK/desktop-fake-portal.log" || { echo "the cursor was not asked for embedded" >&2; exit 1; }
  # The portal's question would stand over the magnifier's window.
  grep -q "\"parent_window\": \"x11:$(printf '%x' "$magnifier")\"" "$WORK/desktop-fake-portal.log" ||
    { echo "the portal was not told the magnifier's window $(printf '%x' "$magnifier")" >&2; exit 1; }
  alive "with a streaming portal at scale $scale"
  stop_app
  kill "$portal"
  wait "$portal" 2>/dev/null || true
}

export DISPLAY=$DISPLAY_OF_SWAY QT_QPA_PLATFORM=xcb
stream_colour_bars colour-bars "$screen_width" "$screen_height"
expect_streamed_bars 1

# 4. A monitor scaled by 2: twice the pixels in each direction for the same layout (and XWayland's X screen).
swaymsg output '*' mode "$((screen_width * 2))x$((screen_height * 2))" scale 2 >/dev/null
stream_colour_bars colour-bars-scaled "$((screen_width * 2))" "$((screen_height * 2))"
expect_streamed_bars 2
