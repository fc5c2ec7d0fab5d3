#!/usr/bin/env bash
# The music player's web engine in the real program, with nothing about the engine prepared in its environment
# (CI runs this as root, where Chromium's sandbox cannot start and the program must switch it off itself):
# opened from "功能大全", the player shows a page served here on 127.0.0.1 and the program keeps running; a
# renderer killed under it leaves the program running and the menu opens a new page; without the engine's
# helper process the player opens all the same and the program keeps running.
source "$QH_E2E_DIR/lib.sh"
source "$QH_E2E_DIR/player.sh"

[ "$(id -u)" -eq 0 ] || echo "note: not root, so the engine keeps its sandbox here" >&2

# The renderers of the player's pages: the engine's zygote, a child of the player's program, forks them.
renderers() {
  local zygote
  for zygote in $(pgrep -P "$(player_process)" -f -- '--type=zygote' || true); do
    pgrep -P "$zygote" || true
  done
}

# Whether the player has asked for its page; ends the test should the program end first.
page_asked() {
  asked_more /360desk.html 0 && return 0
  alive "while the player loaded its page"
  return 1
}

# 1. The player opens and shows the stored page; the program is still there well after the engine started.
open_player
wait_until 30 "the player never asked for its page" page_asked || exit 1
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
served_more /360desk.html "$before" || { echo "the menu did not open the page again" >&2; exit 1; }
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
