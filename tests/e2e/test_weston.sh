#!/usr/bin/env bash
# The program on weston: this test starts a headless weston of its own, with XWayland, and runs the program
# there twice, on weston's XWayland and as a native Wayland client. Both times the main window has to come up
# drawn and the program has to keep running. A headless weston has no input devices (and its XWayland falls
# over on synthetic input), so nothing is clicked: the native run opens the magnifier through the
# accessibility bus. The tools' other Wayland routes are tested on sway.
source "$QH_E2E_DIR/lib.sh"

skip_unless_installed weston weston-screenshooter Xwayland

WESTON_DIR=$WORK/weston
RUNTIME=$WESTON_DIR/runtime
mkdir -p "$RUNTIME"
chmod 700 "$RUNTIME"
# --debug lets the screenshot client in; nothing of the caller's desktop reaches the compositor.
(cd "$WESTON_DIR" && exec env -i PATH=/usr/bin:/bin HOME="$WESTON_DIR" XDG_RUNTIME_DIR="$RUNTIME" \
  weston --backend=headless-backend.so --use-pixman --xwayland --debug --width=1280 --height=1024 \
  --socket=wayland-qh >"$WESTON_DIR/weston.log" 2>&1) &
WESTON_PID=$!
on_stop stop_process "$WESTON_PID"
on_failure show_log "$WESTON_DIR/weston.log"

# weston names its X display in its log once XWayland listens (it starts the server on the first client).
X_OF_WESTON=
weston_listens() {
  X_OF_WESTON=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$WESTON_DIR/weston.log" | tail -n 1)
  [ -n "$X_OF_WESTON" ] && [ -S "$RUNTIME/wayland-qh" ]
}
wait_until --while "$WESTON_PID" 10 "" weston_listens || true
if [ -z "$X_OF_WESTON" ]; then
  echo "the headless weston did not start" >&2
  exit 1
fi
export XDG_RUNTIME_DIR=$RUNTIME WAYLAND_DISPLAY=wayland-qh DISPLAY=$X_OF_WESTON
unset XAUTHORITY
echo "headless weston on $WAYLAND_DISPLAY, its XWayland on $DISPLAY"

# The main window's title bar is drawn in the skin's greens: a picture holding enough of them shows it drawn.
greens_in() {
  convert "$1" -fx 'g > r + 0.15 && g > b ? 1 : 0' -format '%[fx:mean*w*h]' info: 2>/dev/null |
    awk '{printf "%d", $1}'
}
stays_running() {
  sleep 2
  alive "$1"
}

# On XWayland: the main window is an X window again, and X can read its pixels.
QT_QPA_PLATFORM=xcb start_app >/dev/null
import -window "$MAIN_WIN" "$WORK/xwayland.png"
greens=$(greens_in "$WORK/xwayland.png")
[ "$greens" -gt 5000 ] || { echo "the main window on XWayland shows $greens green pixels" >&2; exit 1; }
stays_running "on weston's XWayland"
stop_app
echo "on XWayland: main window drawn ($greens green pixels)"

# Natively: the compositor's own screenshot shows the window, and did not before. The shot is kept in
# $SHOTS/NAME.png (NAME: the argument, weston without one); prints its green pixels.
weston_shot() {
  local shot name=${1:-weston}
  rm -f "$WESTON_DIR"/wayland-screenshot-*.png
  (cd "$WESTON_DIR" && weston-screenshooter >/dev/null 2>&1) || return 1
  shot=$(find "$WESTON_DIR" -maxdepth 1 -name 'wayland-screenshot-*.png' -print -quit)
  [ -n "$shot" ] && cp "$shot" "$SHOTS/$name.png" && greens_in "$shot"
}
# Whether weston's screen is without the program's greens; sets greens.
program_gone() {
  greens=$(weston_shot) || { echo "weston's screenshot failed" >&2; exit 1; }
  [ "$greens" -lt 5000 ]
}
# (The XWayland window may take a moment to go.)
wait_until --every 0.25 5 "" program_gone || true
[ "$greens" -lt 5000 ] || { echo "weston's screen is green ($greens pixels) before the program shows" >&2; exit 1; }
QT_QPA_PLATFORM=wayland "$APP_BIN" >"$WORK/app.log" 2>&1 &
APP_PID=$!
# Whether weston's screen shows the program drawn; ends the test should the program end. Sets greens.
program_drawn() {
  alive "as a Wayland client"
  greens=$(weston_shot) || return 1
  [ "$greens" -gt 5000 ]
}
greens=0
sleep 0.5
wait_until --every 0.5 15 "" program_drawn || true
[ "$greens" -gt 5000 ] || { echo "weston's screen shows $greens green pixels with the program on it" >&2; exit 1; }
stays_running "as a Wayland client"
echo "as a Wayland client: main window drawn ($greens green pixels)"

# weston has no screen-cast portal (nor does the test's bus): the magnifier says so in its view, not black.
accessible press-after 屏幕放大镜 "打开 屏幕放大镜"
missing_line="桌面未提供屏幕共享，无法放大：请安装 xdg-desktop-portal 和适合本桌面的后端，再重新打开"
wait_until 5 "" prints "$missing_line" view_message ||
  { echo "the magnifier's view says '$(view_message)'" >&2; exit 1; }
stays_running "with the magnifier open on weston"
weston_shot weston-magnifier >/dev/null || true # to look at: the message whole in the view
echo "the magnifier on weston says: $missing_line"
