# The music player against pages served here on the loopback; source lib.sh first.
# The engine reaches nothing but the loopback: every other host name fails to resolve, and its own traffic
# (updates, background requests) is switched off. The program must manage the sandbox by itself.
unset QTWEBENGINE_DISABLE_SANDBOX QTWEBENGINEPROCESS_PATH
flags=('--host-resolver-rules="MAP * ~NOTFOUND, EXCLUDE 127.0.0.1"' --disable-background-networking
  --disable-component-update --no-proxy-server)
export QTWEBENGINE_CHROMIUM_FLAGS="${flags[*]}"
export QH_WEB_SETTINGS='*=127.0.0.1:9'

# The player's page, on a port of the system's choosing.
PAGES=$WORK/pages
SERVER_LOG=$WORK/server.log
mkdir -p "$PAGES"
echo '<html><body style="background:#cfe"><h1>loopback music page</h1></body></html>' >"$PAGES/360desk.html"
run_helper python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$PAGES" >"$SERVER_LOG" 2>&1
# Whether the server has said its port; sets PORT.
server_listens() {
  PORT=$(sed -n 's/^Serving HTTP on 127\.0\.0\.1 port \([0-9]*\).*/\1/p' "$SERVER_LOG")
  [ -n "$PORT" ]
}
wait_until 5 "the page server did not start" server_listens || exit 1
BASE=http://127.0.0.1:$PORT
export QH_MUSIC_SERVICE_BASE=$BASE
# The stored page (the installed one names the service's real host).
PLAYER_SETTINGS=$DATA_DIR/system/记忆/配置.ini
mkdir -p "$(dirname "$PLAYER_SETTINGS")"
printf '[播放器]\r\n网站=%s/360desk.html\r\n' "$BASE" | iconv -f UTF-8 -t GBK >"$PLAYER_SETTINGS"

# How often the server was asked for a path.
served() { grep -c "GET $1 " "$SERVER_LOG" || true; }
# Whether the server has been asked for PATH more than BEFORE times: asked_more PATH BEFORE
asked_more() { [ "$(served "$1")" -gt "$2" ]; }
# Waits (30 s, or the seconds given) until the server has been asked for PATH more than BEFORE times.
served_more() { wait_until "${3:-30}" "" asked_more "$1" "$2"; }

PLAYER_TITLE='在线音乐播放器\(按F4后台播放\)' # a pattern for xdotool
# Opens the player ("在线音乐播放器", the seventh row of 功能大全) in the running program, starting it first
# when none runs (a second start would only bring the running one forward); sets PLAYER.
open_player() {
  if [ -z "$APP_PID" ] || ! kill -0 "$APP_PID" 2>/dev/null; then
    start_app >/dev/null
    sleep 1
  fi
  open_feature 6
  PLAYER=$(wait_for_window "$PLAYER_TITLE") || alive "while the player opened"
}

# The player's own program, started by the main program: prints its process id (nothing while none runs).
player_process() { pgrep -P "$APP_PID" -f qinghe-toolbox-player || true; }
# Every process below PID (the player's web engine: its zygotes and the renderers they fork).
descendants() {
  local child
  for child in $(pgrep -P "$1" || true); do
    echo "$child"
    descendants "$child"
  done
}
# Whether none of the processes named runs (one that waits to be reaped has ended); sets running to one that does.
none_running() {
  local pid
  running=
  for pid in "$@"; do
    [ -r "/proc/$pid/stat" ] && [ "$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null)" != Z ] && running=$pid
  done
  [ -z "$running" ]
}
# Waits (20 s) until none of the processes named runs any more.
all_ended() {
  local running
  wait_until 20 "" none_running "$@" && return 0
  echo "process $running still runs: $(tr '\0' ' ' <"/proc/$running/cmdline" 2>/dev/null)" >&2
  return 1
}
