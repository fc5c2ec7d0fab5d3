#!/usr/bin/env bash
# "Trying it safely" as the README gives it: scripts/make-stubs.sh makes recording stubs in a folder the user
# names and leaves them there; with them first on PATH and every web address on the loopback, a search and
# 直接关机 reach only those stubs. A folder that holds anything else is refused and left as it is.
source "$QH_E2E_DIR/lib.sh"
source "$QH_E2E_DIR/scheduler.sh"

fail() {
  echo "$*" >&2
  exit 1
}
make_stubs_script=$QH_E2E_DIR/../../scripts/make-stubs.sh

mkdir "$WORK/other"
echo keep >"$WORK/other/notes"
if bash "$make_stubs_script" "$WORK/other" 2>/dev/null; then fail "a folder holding a file of its own was taken"; fi
[ "$(ls "$WORK/other")" = notes ] && [ "$(cat "$WORK/other/notes")" = keep ] || fail "the refused folder changed"

mine=$WORK/my-stubs
bash "$make_stubs_script" "$mine" >"$WORK/made.txt"
suggested=$(sed -n 's/^  //p' "$WORK/made.txt")
[ "$suggested" = "PATH=$mine:\$PATH QH_WEB_SETTINGS='*=127.0.0.1:9' ./build/qinghe-toolbox" ] ||
  fail "the script suggests: $suggested"
calls=$mine/calls.log

# The suggested command, with this test's copy of the program.
export PATH="$mine:$PATH" QH_WEB_SETTINGS='*=127.0.0.1:9'
start_app >/dev/null
click_in "$MAIN_WIN" 264 389 # the keyword box: the first click empties it
xdotool type --delay 20 'safe'
click_in "$MAIN_WIN" 465 389 # 搜索
STUB_LOG=$calls expect_stub '^xdg-open http://127\.0\.0\.1:9/s?q=safe&'

scheduler=$(open_scheduler)
click_in "$scheduler" $((240 / 15 + 32)) $((240 / 15 + 32)) # 直接关机
STUB_LOG=$calls expect_stub '^systemctl poweroff$'
stop_app

[ ! -s "$STUB_LOG" ] || fail "the test's own stubs were reached: $(cat "$STUB_LOG")"
[ -x "$mine/systemctl" ] || fail "the stubs did not stay"
echo "the user's stubs took the search and the power-off:"
cat "$calls"
