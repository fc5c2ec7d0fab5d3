#!/usr/bin/env bash
# Power commands that are refused: systemctl answers "Access denied" and exits 1, as it does for a user without
# the right. 直接重启 and then a scheduled 关机 must each leave the program running and say so in the command's
# own words; the scheduler stays ready, and once the command works the same task, started again, powers off
# (a recording stub) and ends the program. Every power command is a stub (lib.sh).
source "$QH_E2E_DIR/lib.sh"
source "$QH_E2E_DIR/scheduler.sh"

make_refusing_stub systemctl "Access denied" 1

# Waits for the refusal's box, checks its text, and closes it with Enter.
expect_refusal() {
  local expected=$1 text box
  text=$(message_text "错误-404" 15) || { echo "no message box for the refused command" >&2; exit 1; }
  [ "$text" = "$expected" ] || { printf 'the message box reads:\n%s\nexpected:\n%s\n' "$text" "$expected" >&2; exit 1; }
  box=$(wait_for_window "错误-404")
  screenshot "refused-$2"
  xdotool windowfocus --sync "$box" key Return
  window_gone "错误-404" || { echo "the message box did not close" >&2; exit 1; }
}

start_app >/dev/null
sleep 1
scheduler=$(open_scheduler)

# 直接重启: the second picture (1560, 240 twips, 975 twips wide).
click_in "$scheduler" $(((1560 + 487) / 15)) $(((240 + 487) / 15))
expect_stub "^systemctl reboot$"
expect_refusal $'重启没有成功：“systemctl reboot”返回了错误（退出码 1）。\n\nAccess denied' reboot
alive "after the refused restart"

# A three-second countdown to 关机 (the seconds list at 2880, 3720, third item "03").
: >"$STUB_LOG"
start_countdown "$scheduler" 2880 3
expect_stub "^systemctl poweroff$" 15
expect_refusal $'关机没有成功：“systemctl poweroff”返回了错误（退出码 1）。\n\nAccess denied' poweroff
sleep 0.5
alive "after the refused power-off"

# Ready to try again: the same task, its choices kept, now with a command that works.
make_stubs systemctl
: >"$STUB_LOG"
click_in "$scheduler" $((2400 / 15 + 32)) $((4320 / 15 + 12)) # "执行"
expect_stub "^systemctl poweroff$" 15
app_exited || { echo "the program still runs after the power-off started" >&2; exit 1; }
echo "stub log:"
cat "$STUB_LOG"
