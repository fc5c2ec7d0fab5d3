#!/usr/bin/env bash
# The installed program as an ordinary user would meet it: started by its desktop entry's command, it shows
# the main window; the hardware report is written into the user's own data folder and kept across restarts;
# the music player (against a page served on 127.0.0.1) keeps the page it showed last in the user's 配置.ini.
# tests/install/run.sh runs it under Xvfb as an ordinary user, with QH_INSTALLED_PROGRAM and QH_DESKTOP_ENTRY
# naming the installed files.
source "$QH_E2E_DIR/lib.sh"
source "$QH_E2E_DIR/window_manager.sh"
source "$QH_E2E_DIR/player.sh"

fail() {
  echo "$*" >&2
  exit 1
}
[ -f "${QH_DESKTOP_ENTRY:-}" ] || fail "QH_DESKTOP_ENTRY ('${QH_DESKTOP_ENTRY:-}') is not the installed desktop entry"

# Started as the menu starts it: the entry's command line (without field codes), found on PATH.
APP_BIN=$(sed -n 's/^Exec=//p' "$QH_DESKTOP_ENTRY" | sed 's/ *%[fFuUdDnNickvm]//g')
[ "$APP_BIN" = qinghe-toolbox ] || fail "the desktop entry runs '$APP_BIN'"
export PATH="$(dirname "$QH_INSTALLED_PROGRAM"):$PATH"

REPORT=$DATA_DIR/system/记忆/硬件检测结果.txt
mtime() { stat -c %Y.%s "$1" 2>/dev/null || true; }
# Whether the file holds something and its change stamp differs from the one given.
changed_since() { [ "$(mtime "$1")" != "$2" ] && [ -s "$1" ]; }
# Waits (10 s) until the file's change stamp differs from the one given.
wait_for_change() { wait_until 10 "" changed_since "$1" "$2"; }
restart() {
  kill "$APP_PID"
  app_exited || fail "the program did not end"
  start_app >/dev/null
}

start_window_manager

# 1. The first start detects the hardware and saves the report in the user's folder.
[ ! -e "$REPORT" ] || fail "a report exists before the first start"
start_app >/dev/null
wait_for_change "$REPORT" "" || fail "the first start saved no report in $DATA_DIR"
screenshot installed-main-window

# The desktop matches the window to its entry by the window's class, so the dock shows the entry's icon.
wm_class=$(xprop -id "$MAIN_WIN" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
entry_class=$(sed -n 's/^StartupWMClass=//p' "$QH_DESKTOP_ENTRY")
[ -n "$wm_class" ] && [ "$wm_class" = "$entry_class" ] ||
  fail "the main window's class is '$wm_class', the desktop entry's StartupWMClass '$entry_class'"

# 2. 重新检测 detects again and rewrites it there.
saved=$(mtime "$REPORT")
sleep 1.1
click_in "$MAIN_WIN" 548 157 # 重新检测
wait_for_change "$REPORT" "$saved" || fail "重新检测 did not rewrite the user's report"

# 3. The next start reads the saved report instead of detecting again.
saved=$(mtime "$REPORT")
restart
sleep 3
alive "after the restart"
[ "$(mtime "$REPORT")" = "$saved" ] || fail "the restart detected again instead of reading the saved report"
echo "the report is written to the user's folder and kept"

# 4. The player shows the stored page; another service chosen from its menu is the page it keeps on closing.
open_player
served_more /360desk.html 0 || fail "the player never asked for its page"
mkdir -p "$PAGES/webapp"
echo '<html><body style="background:#fec"><h1>another loopback page</h1></body></html>' >"$PAGES/webapp/index.html"
click_in "$PLAYER" 35 10  # MP3播放器
click_in "$PLAYER" 50 113 # 多米音乐, its fourth service
served_more /webapp/ 0 100 || fail "the player did not open the chosen service"
# Closed the way a user closes it: Alt+F4 through the window manager.
xdotool windowactivate --sync "$PLAYER" key alt+F4
window_gone "$PLAYER_TITLE" || fail "the player did not close"
stored=$(iconv -f GBK -t UTF-8 "$PLAYER_SETTINGS" | tr -d '\r')
[ "$stored" = "$(printf '[播放器]\n网站=%s/webapp/' "$BASE")" ] || fail "the user's 配置.ini holds: $stored"

# 5. After a restart the player opens the page it kept.
restart
before=$(served /webapp/)
open_player
served_more /webapp/ "$before" || fail "after a restart the player did not open the page it kept"
alive "after the player opened again"
echo "the player's page is kept in the user's 配置.ini"

# Everything the program wrote is the user's own.
others=$(find "$DATA_DIR" ! -user "$(id -u)")
[ -z "$others" ] || fail "files in the user's folder that are not the user's: $others"
echo "installed program: ok"
