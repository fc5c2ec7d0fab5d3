#!/usr/bin/env bash
# The music player runs in a program of its own, qinghe-toolbox-player, which the main program starts:
# 1. the main program maps nothing of the web engine, and as root leaves the engine's sandbox to the player,
#    which switches it off for itself;
# 2. closed (Alt+F4), the player's program ends with every process of its engine, and its page is stored;
# 3. killed while it shows: its window goes, the program carries on, and 打开 starts a fresh player;
# 4. stopped, so that it answers nothing: it is ended within seconds, its window goes, 打开 works again;
# 5. the scheduler's due action ends the program, and the player with it;
# 6. the main program killed, the player's program ends by itself (its input has closed).
source "$QH_E2E_DIR/lib.sh"
source "$QH_E2E_DIR/player.sh"
source "$QH_E2E_DIR/scheduler.sh"
source "$QH_E2E_DIR/window_manager.sh"

fail() {
  echo "$*" >&2
  screenshot failed
  exit 1
}
# Opens the player and waits until it has asked for its page; sets PLAYER (its window) and PLAYER_PID.
open_and_load() {
  local before
  before=$(served /360desk.html)
  open_player
  served_more /360desk.html "$before" || fail "the player did not ask for its page"
  PLAYER_PID=$(player_process)
  [ -n "$PLAYER_PID" ] || fail "no player program runs below the program"
}

start_window_manager

# 1. Only the player's program loads the engine.
open_and_load
grep -q -i webengine "/proc/$APP_PID/maps" && fail "the main program has mapped the web engine"
engine=$(descendants "$PLAYER_PID")
[ -n "$engine" ] || fail "the player's program started no engine process"
if [ "$(id -u)" -eq 0 ]; then
  tr '\0' '\n' <"/proc/$PLAYER_PID/environ" | grep -q '^QTWEBENGINE_DISABLE_SANDBOX=' &&
    fail "the main program handed the player a switched-off sandbox"
  # The engine's processes rewrite their command lines into one, its words separated by blanks.
  for pid in $engine; do
    arguments=" $(tr '\0' ' ' <"/proc/$pid/cmdline") "
    [[ $arguments == *" --no-sandbox "* ]] || fail "engine process $pid runs with its sandbox:$arguments"
  done
  echo "as root, the player alone switched the engine's sandbox off"
fi
screenshot player-open

# 2. Closed, everything of it ends; the rest stays.
before=$(stat -c %Y.%s "$PLAYER_SETTINGS")
xdotool windowactivate --sync "$PLAYER" key alt+F4
window_gone "$PLAYER_TITLE" || fail "the player did not close"
all_ended "$PLAYER_PID" $engine || fail "the player's processes did not end when it closed"
alive "after the player closed"
[ "$(stat -c %Y.%s "$PLAYER_SETTINGS")" != "$before" ] || fail "the player did not store its page on closing"
echo "closed, the player's program and its engine ended"

# 3. Killed while it shows.
open_and_load
engine=$(descendants "$PLAYER_PID")
killed=$PLAYER_PID
kill -KILL "$killed"
window_gone "$PLAYER_TITLE" || fail "the killed player's window stayed"
all_ended "$killed" $engine || fail "the killed player's engine stayed"
sleep 1
alive "after the player was killed"
open_and_load
[ "$PLAYER_PID" != "$killed" ] || fail "打开 did not start a fresh player"
echo "a killed player left the program running, and 打开 started a fresh one"

# 4. Stopped: no answer to the program's pings, so it is ended after the deadline.
stopped=$PLAYER_PID
engine=$(descendants "$stopped")
kill -STOP "$stopped"
all_ended "$stopped" || fail "the stopped player was not ended"
window_gone "$PLAYER_TITLE" || fail "the stopped player's window stayed"
all_ended $engine || fail "the stopped player's engine stayed"
alive "after the stopped player was ended"
open_and_load
[ "$PLAYER_PID" != "$stopped" ] || fail "打开 did not start a fresh player"
echo "a player that stopped answering was ended, and 打开 started a fresh one"

# 5. A one-second countdown: when it falls due the program ends, the player first.
engine=$(descendants "$PLAYER_PID")
scheduler=$(open_scheduler)
start_countdown "$scheduler" 2880 1
expect_stub "^systemctl poweroff$" 15
app_exited || fail "the program did not end"
all_ended "$PLAYER_PID" $engine || fail "the player outlived the program"
echo "the scheduled action ended the player with the program"

# 6. The main program killed.
start_app >/dev/null
open_and_load
engine=$(descendants "$PLAYER_PID")
kill -KILL "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
all_ended "$PLAYER_PID" $engine || fail "the player outlived the killed program"
APP_PID=
echo "music player process: ok"
