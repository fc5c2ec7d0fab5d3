#!/usr/bin/env bash
# The music player's web engine in the real program, with nothing about the engine prepared in its environment
# (CI runs this as root, where Chromium's sandbox cannot start and the program must switch it off itself):
# opened from "功能大全", the player shows a page served here on 127.0.0.1 and the program keeps running; a
# renderer killed under it leaves the program running and the menu opens a new page; without the engine's
# helper process the player opens all the same and the program keeps running.
source "$QH_E2E_DIR/lib.sh"

# The program must manage on its own; only the engine's own network traffic is cut down, and every host name
# but the loopback address fails to resolve.
unset QTWEBENGINE_DISABLE_SANDBOX QTWEBENGINEPROCESS_PATH
flags=('--host-resolver-rules="MAP * ~NOTFOUND, EXCLUDE 127.0.0.1"' --disable-background-networking
  --disable-component-update --no-proxy-server)
export QTWEBENGINE_CHROMIUM_FLAGS="${flags[*]}"
[ "$(id -u)" -eq 0 ] || echo "note: not root, so the engine keeps its sandbox here" >&2

# The pages, served on the loopback on a port of the system's choosing.
PAGES=$WORK/pages
SERVER_LOG=$WORK/server.log
mkdir -p "$PAGES"
echo '<html><body style="background:#cfe"><h1>loopback music page</h1></body></html>' >"$PAGES/360desk.html"
python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$PAGES" >"$SERVER_LOG" 2>&1 &
SERVER_PID=$!
stop_server() {
  local status=$?
  kill "$SERVER_PID" 2>/dev/null || true
  set +e
  (exit "$status") # cleanup reports the test's own status
  cleanup
}
trap stop_server EXIT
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

served() { grep -c "GET $1 " "$SERVER_LOG" || true; }

alive() {
  kill -0 "$APP_PID" 2>/dev/null || { echo "the program ended: $1" >&2; exit 1; }
}

PLAYER_TITLE='在线音乐播放器\(按F4后台播放\)' # a pattern for xdotool
open_player() {
  start_app >/dev/null
  sleep 1
  # "功能大全", then the list paged to its end, as in test_shutdown.sh; "在线音乐播放器" is the seventh row.
  click_in "$MAIN_WIN" $((2400 / 15 + 25)) $((480 / 15 + 25))
  for _ in 1 2 3; do click_in "$MAIN_WIN" $((8985 / 15 + 8)) $((1680 / 15 + 300)); done
  local row_top=$((1680 / 15 + 4 + 6 * 72 - 5420 / 15))
  click_in "$MAIN_WIN" $((599 - 65 - 24 + 32)) $((row_top + 20 + 12))
  PLAYER=$(wait_for_window "$PLAYER_TITLE") || alive "while the player opened"
}

# The renderers of the program's pages: the engine's zygote, a child of the program, forks them.
renderers() {
  local zygote
  for zygote in $(pgrep -P "$APP_PID" -f -- '--type=zygote' || true); do
    pgrep -P "$zygote" || true
  done
}

# 1. The player opens and shows the stored page; the program is still there well after the engine started.
open_player
for _ in $(seq 300); do
  [ "$(served /360desk.html)" -ge 1 ] && break
  alive "while the player loaded its page"
  sleep 0.1
done
[ "$(served /360desk.html)" -ge 1 ] || { echo "the player never asked for its page" >&2; exit 1; }
sleep 10
alive "after the player opened"
wait_for_window "$PLAYER_TITLE" >/dev/null
screenshot music-player
echo "the engine started and showed the page"

# 2. Its renderer is killed: the program goes on, and "MP3播放器" > "酷狗音乐" opens the page anew.
victims=$(renderers)
[ -n "$victims" ] || { echo "no renderer process found under the program" >&2; exit 1; }
kill -KILL $victims
sleep 3
alive "after its renderer was killed"
wait_for_window "$PLAYER_TITLE" >/dev/null
screenshot music-renderer-killed
before=$(served /360desk.html)
click_in "$PLAYER" 35 10
click_in "$PLAYER" 50 38
for _ in $(seq 300); do
  [ "$(served /360desk.html)" -gt "$before" ] && break
  sleep 0.1
done
[ "$(served /360desk.html)" -gt "$before" ] || { echo "the menu did not open the page again" >&2; exit 1; }
alive "after the page was opened again"
echo "a killed renderer left the program running"

# 3. Without the engine's helper process the player opens, says so, and the program goes on.
kill "$APP_PID"
app_exited || { echo "the program did not end" >&2; exit 1; }
export QTWEBENGINEPROCESS_PATH=$WORK/nowhere/QtWebEngineProcess
before=$(served /360desk.html)
open_player
sleep 5
alive "with no helper process for the engine"
wait_for_window "$PLAYER_TITLE" >/dev/null
[ "$(served /360desk.html)" -eq "$before" ] || { echo "a page was loaded without the engine" >&2; exit 1; }
screenshot music-no-engine
echo "music player: ok"
