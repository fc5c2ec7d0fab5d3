#!/usr/bin/env bash
# The scheduler end to end: open it from "功能大全", schedule a 10-second countdown with the reminder on,
# watch the reminder slide up, and see the power-off stand-in start and the program end.
# Every power command is a recording stub (lib.sh).
source "$QH_E2E_DIR/lib.sh"

# Xvfb has no window manager and so no taskbar: the work area is the whole screen.
eval "$(xdotool getdisplaygeometry --shell)"
SCREEN_HEIGHT=$HEIGHT
TASKBAR=0

start_app >/dev/null
main=$MAIN_WIN
sleep 1

# "功能大全" is the third tab picture (left 2400, top 480 twips, 51 x 51 px).
click_in "$main" $((2400 / 15 + 25)) $((480 / 15 + 25))
# Page the feature list to its end: two clicks into the scroll bar's trough below the thumb.
for _ in 1 2 3; do click_in "$main" $((8985 / 15 + 8)) $((1680 / 15 + 300)); done
# "多功能关机小工具" is the eighth row (72 px each, 4 px margin); its button "打开" is at the row's right end,
# the list scrolled up by 5420 twips.
row_top=$((1680 / 15 + 4 + 7 * 72 - 5420 / 15))
click_in "$main" $((599 - 65 - 24 + 32)) $((row_top + 20 + 12))

scheduler=$(wait_for_window "青禾多功能关机小工具")
sleep 0.5
screenshot scheduler-compact

# "定时" (480, 1800 twips), then "倒计时执行" (2160, 2880).
click_in "$scheduler" $((480 / 15 + 36)) $((1800 / 15 + 12))
screenshot scheduler-expanded
click_in "$scheduler" $((2160 / 15 + 8)) $((2880 / 15 + 12))
# Seconds list (2880, 3720): open it, close it with Escape, then step to the tenth item "10".
click_in "$scheduler" $((2880 / 15 + 28)) $((3720 / 15 + 10))
xdotool key Escape
sleep 0.2
xdotool key --delay 50 Down Down Down Down Down Down Down Down Down Down
sleep 0.2
# "开启提醒" is ticked as the window opens; "执行" (2400, 4320).
click_in "$scheduler" $((2400 / 15 + 32)) $((4320 / 15 + 12))
sleep 0.3
screenshot scheduler-running

popup=$(wait_for_window "消息" 40)
# Follow the popup while it slides: it must be seen lower than its resting place, then rest 50 twips
# (3 px) above the bottom of the work area.
rest=$((SCREEN_HEIGHT - TASKBAR - 3135 / 15 - 3))
seen_lower=no
for _ in $(seq 100); do
  eval "$(xdotool getwindowgeometry --shell "$popup")"
  [ "$Y" -gt "$rest" ] && seen_lower=yes
  [ "$Y" -le "$rest" ] && break
  sleep 0.02
done
sleep 0.3
eval "$(xdotool getwindowgeometry --shell "$popup")"
screenshot popup
echo "popup at $X,$Y ${WIDTH}x$HEIGHT; rest expected at y=$rest; seen lower first: $seen_lower"
[ "$seen_lower" = yes ] || { echo "the popup did not slide in" >&2; exit 1; }
[ "$((Y + HEIGHT))" -le "$((SCREEN_HEIGHT - TASKBAR))" ] || { echo "the popup covers the taskbar" >&2; exit 1; }
[ "$Y" -ge "$((rest - 1))" ] && [ "$Y" -le "$((rest + 1))" ] || { echo "popup rests at $Y, not $rest" >&2; exit 1; }

# The task falls due about ten seconds after the start: the generic power-off stand-in runs and the
# program is gone.
for _ in $(seq 150); do
  grep -q "^systemctl poweroff$" "$STUB_LOG" && break
  sleep 0.1
done
expect_stub "^systemctl poweroff$"
app_exited || { echo "the program is still running" >&2; exit 1; }
if grep -q -E "^(systemctl reboot|loginctl)" "$STUB_LOG"; then
  echo "unexpected commands:" >&2
  cat "$STUB_LOG" >&2
  exit 1
fi
echo "stub log:"
cat "$STUB_LOG"
