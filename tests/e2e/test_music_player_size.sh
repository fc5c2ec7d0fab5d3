#!/usr/bin/env bash
# The music player under a real window manager (openbox): its outer size, frame and caption included, is the
# designed one (11805 x 8670 twips, 787 x 578 px) from its first showing, and 797 x 588 after "酷狗音乐",
# also once F4 has hidden and shown it.
source "$QH_E2E_DIR/lib.sh"

command -v openbox >/dev/null || { echo "openbox is missing: run scripts/deps.sh" >&2; exit 1; }

# The web engine reaches nothing but the loopback: every other host name fails to resolve.
unset QTWEBENGINE_DISABLE_SANDBOX QTWEBENGINEPROCESS_PATH
flags=('--host-resolver-rules="MAP * ~NOTFOUND, EXCLUDE 127.0.0.1"' --disable-background-networking
  --disable-component-update --no-proxy-server)
export QTWEBENGINE_CHROMIUM_FLAGS="${flags[*]}"
export QH_WEB_SETTINGS='*=127.0.0.1:9'

cat >"$WORK/openbox.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <placement><policy>Smart</policy><center>no</center></placement>
</openbox_config>
XML
openbox --sm-disable --config-file "$WORK/openbox.xml" >"$WORK/openbox.log" 2>&1 &
WM_PID=$!

# The player's page, served on the loopback on a port of the system's choosing.
PAGES=$WORK/pages
SERVER_LOG=$WORK/server.log
mkdir -p "$PAGES"
echo '<html><body style="background:#cfe"><h1>loopback music page</h1></body></html>' >"$PAGES/360desk.html"
python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$PAGES" >"$SERVER_LOG" 2>&1 &
SERVER_PID=$!
stop_helpers() {
  local status=$?
  kill "$SERVER_PID" "$WM_PID" 2>/dev/null || true
  set +e
  (exit "$status") # cleanup reports the test's own status
  cleanup
}
trap stop_helpers EXIT
for _ in $(seq 50); do
  PORT=$(sed -n 's/^Serving HTTP on 127\.0\.0\.1 port \([0-9]*\).*/\1/p' "$SERVER_LOG")
  [ -n "$PORT" ] && break
  sleep 0.1
done
[ -n "$PORT" ] || { echo "the page server did not start" >&2; exit 1; }
BASE=http://127.0.0.1:$PORT
export QH_MUSIC_SERVICE_BASE=$BASE
# The stored page (the installed one names the service's real host).
printf '[播放器]\r\n网站=%s/360desk.html\r\n' "$BASE" | iconv -f UTF-8 -t GBK >"$APP_DIR/system/记忆/配置.ini"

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

# The window manager's frame around a client: its ancestor just below the root window.
frame_of() {
  local window=$1 tree parent root
  root=$(xwininfo -root | awk '/Window id:/ {print $4}')
  for _ in $(seq 10); do
    tree=$(xwininfo -id "$window" -tree)
    parent=$(awk '/Parent window id:/ {print $4}' <<<"$tree")
    if [ "$((parent))" -eq "$((root))" ]; then
      echo "$window"
      return 0
    fi
    window=$parent
  done
  return 1
}

# Prints the outer size (frame and its border included) of the client's frame, as "WxH".
outer_size() {
  local frame info
  frame=$(frame_of "$1") || return 1
  info=$(xwininfo -id "$frame")
  awk '/Width:/ {w = $2} /Height:/ {h = $2} /Border width:/ {b = $3} END {print w + 2 * b "x" h + 2 * b}' <<<"$info"
}

# Waits (5 s) for the player's outer size to be WxH, one pixel either way; fails with what it is instead.
expect_outer_size() {
  local window=$1 width=$2 height=$3 moment=$4 size
  for _ in $(seq 50); do
    size=$(outer_size "$window")
    local dx=$((${size%x*} - width)) dy=$((${size#*x} - height))
    if [ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ]; then
      echo "$moment: outer size $size"
      return 0
    fi
    sleep 0.1
  done
  echo "$moment: the outer size is $size, not ${width}x$height" \
    "(client $(xwininfo -id "$window" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}')," \
    "$(xprop -id "$window" _NET_FRAME_EXTENTS))" >&2
  screenshot music-size
  exit 1
}

# Opens the player from "功能大全": the list paged to its end, "在线音乐播放器" is its seventh row.
start_app >/dev/null
sleep 1
click_in "$MAIN_WIN" $((2400 / 15 + 25)) $((480 / 15 + 25))
for _ in 1 2 3; do click_in "$MAIN_WIN" $((8985 / 15 + 8)) $((1680 / 15 + 300)); done
row_top=$((1680 / 15 + 4 + 6 * 72 - 5420 / 15))
click_in "$MAIN_WIN" $((599 - 65 - 24 + 32)) $((row_top + 20 + 12))
player=$(wait_for_window '在线音乐播放器\(按F4后台播放\)')

# Framed by the window manager: the client is no longer a child of the root window.
for _ in $(seq 50); do
  [ "$(frame_of "$player")" != "$player" ] && break
  sleep 0.1
done
[ "$(frame_of "$player")" != "$player" ] || { echo "the window manager did not frame the player" >&2; exit 1; }
expect_outer_size "$player" 787 578 "at its first showing"

# "MP3播放器" > "酷狗音乐" sets 11955 x 8820 twips.
xdotool windowactivate --sync "$player"
click_in "$player" 35 10
click_in "$player" 50 38
expect_outer_size "$player" 797 588 "after 酷狗音乐"

# F4 hides it and shows it again (a poll every 50 ms, the next one a second after a toggle): framed anew by
# the window manager, it keeps its size.
press_f4() { xdotool keydown F4; sleep 0.2; xdotool keyup F4; sleep 1.2; }
press_f4
window_gone '在线音乐播放器\(按F4后台播放\)' || { echo "F4 did not hide the player" >&2; exit 1; }
press_f4
player=$(wait_for_window '在线音乐播放器\(按F4后台播放\)')
expect_outer_size "$player" 797 588 "shown again with F4"
screenshot music-size
echo "music player size: ok"
