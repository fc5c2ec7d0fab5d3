#!/usr/bin/env bash
# The scheduler end to end. First a reminder is dismissed and, while it slides out, postponed without an
# amount: the popup goes away under its own message box, and the program must live on and keep the task.
# Then a 10-second countdown with the reminder on: watch the reminder slide up, and see the power-off
# stand-in start and the program end. Every power command is a recording stub (lib.sh).
source "$QH_E2E_DIR/lib.sh"
source "$QH_E2E_DIR/scheduler.sh"

# Xvfb has no window manager and so no taskbar: the work area is the whole screen.
eval "$(xdotool getdisplaygeometry --shell)"
SCREEN_HEIGHT=$HEIGHT
TASKBAR=0

start_app >/dev/null
main=$MAIN_WIN
sleep 1

# A five-minute countdown: less than five minutes are left at the first tick, so the reminder comes.
scheduler=$(open_scheduler)
start_countdown "$scheduler" 1440 5
popup=$(wait_for_window "消息" 4)
sleep 1 # at rest
# "我知道了" (3360, 2280), then at once "推迟" (3360, 1800) with no amount chosen, while the popup slides.
eval "$(xdotool getwindowgeometry --shell "$popup")"
xdotool mousemove $((X + 3360 / 15 + 40)) $((Y + 2280 / 15 + 12)) click 1
# The popup moves down 4 px every 10 ms: aim at the bottom of the 25 px button, so the click still lands on
# it some milliseconds later.
eval "$(xdotool getwindowgeometry --shell "$popup")"
xdotool mousemove $((X + 3360 / 15 + 40)) $((Y + 1800 / 15 + 21)) click 1
box=$(other_window "^青禾工具箱\$" "$main" 5) || { echo "no message box for a postpone without an amount" >&2; exit 1; }
screenshot postpone-without-amount
# The popup finishes sliding out and unloads itself under the open box.
window_gone "消息" || { echo "the popup did not slide out" >&2; exit 1; }
sleep 1
alive "while the postpone message was open"
xdotool windowfocus --sync "$box" key Return
wait_until 3 "" no_window "^青禾工具箱\$" "$main" || true
sleep 0.5
alive "after the postpone message was closed"
# The task still counts; cancel it ("取消" at 2640, 1680 in the run panel at 0, 1680) and close the window.
click_in "$scheduler" $((2640 / 15 + 36)) $(((1680 + 1680) / 15 + 12))
click_in "$scheduler" $((2520 / 15 + 36)) $((1800 / 15 + 12))
window_gone "青禾多功能关机小工具" || { echo "the scheduler did not close after its task was cancelled" >&2; exit 1; }
alive "after the task was cancelled"
: >"$STUB_LOG"

# A ten-second countdown (the seconds list at 2880, 3720, tenth item "10").
scheduler=$(open_scheduler)
sleep 0.5
screenshot scheduler-compact
start_countdown "$scheduler" 2880 10
sleep 0.3
screenshot scheduler-running

popup=$(wait_for_window "消息" 4)
expect_popup_slides_in "$popup" "$SCREEN_HEIGHT" "$TASKBAR"
screenshot popup

# The task falls due about ten seconds after the start: the generic power-off stand-in runs and the
# program is gone.
expect_stub "^systemctl poweroff$" 20
app_exited || { echo "the program is still running" >&2; exit 1; }
if grep -q -E "^(systemctl reboot|loginctl)" "$STUB_LOG"; then
  echo "unexpected commands:" >&2
  cat "$STUB_LOG" >&2
  exit 1
fi
echo "stub log:"
cat "$STUB_LOG"
