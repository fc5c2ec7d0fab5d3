#!/usr/bin/env bash
# The hardware report on the main page (first start detects and saves, the next start loads the file),
# its three buttons, the IP address report and the System Information button.
source "$QH_E2E_DIR/lib.sh"

make_stubs hardinfo
RESULT="$APP_DIR/system/记忆/硬件检测结果.txt"
mkdir -p "$APP_DIR/system/记忆" # installed data; an empty folder may be missing from a checkout
rm -f "$RESULT"

close_message() { # the message box with this title, closed with Return
  local box
  box=$(wait_for_window "$1")
  xdotool windowfocus --sync "$box" key Return
  window_gone "$1"
}

start_app >/dev/null
win=$MAIN_WIN
sleep 0.5
screenshot sysinfo-main
[ -f "$RESULT" ] || { echo "the first start did not save the report" >&2; exit 1; }
report=$(iconv -f GBK -t UTF-8 "$RESULT")
grep -q '^内存条:' <<<"$report" || { echo "no memory line in the saved report" >&2; exit 1; }
grep -q '^计算机名称: ' <<<"$report" || { echo "no computer-system block in the saved report" >&2; exit 1; }
[ "$(tail -c 4 "$RESULT" | od -An -tx1 | tr -d ' \n')" = "0d0a0d0a" ] || { echo "report does not end in an empty CR LF line" >&2; exit 1; }
saved=$(stat -c %Y.%s "$RESULT")

click_in "$win" 548 197 # 复制结果
close_message "提示"

click_in "$win" 548 237 # 详细信息: our shell script in a terminal
expect_stub "^x-terminal-emulator -e sh $APP_DIR/system/cmd/查看系统详细信息.sh$"

click_in "$win" 185 57  # tab 功能大全
click_in "$win" 542 220 # 本机IP查询 打开
sleep 0.5
screenshot sysinfo-ip-report
box=$(xdotool search --onlyvisible --name '^青禾工具箱$' | grep -v "^$win\$" | head -n 1)
[ -n "$box" ] || { echo "no IP report box" >&2; exit 1; }
xdotool windowfocus --sync "$box" key Return
sleep 0.3

# System Information on the page 系统工具: the info program found on PATH (a stub here).
click_in "$win" 113 57
eval "$(xdotool getwindowgeometry --shell "$win")"
xdotool mousemove $((X + 607)) $((Y + 152)) mousedown 1
xdotool mousemove $((X + 607)) $((Y + 312)) sleep 0.1 mousemove $((X + 607)) $((Y + 463))
xdotool mouseup 1
sleep 0.3
click_in "$win" 521 213 # 系统信息
expect_stub "^hardinfo$"

click_in "$win" 597 12
app_exited

# The next start loads the saved report instead of detecting again.
start_app >/dev/null
win=$MAIN_WIN
sleep 0.5
[ "$(stat -c %Y.%s "$RESULT")" = "$saved" ] || { echo "the second start rewrote the report" >&2; exit 1; }
click_in "$win" 548 157 # 重新检测 rewrites it
for _ in $(seq 30); do [ "$(stat -c %Y.%s "$RESULT")" != "$saved" ] && break; sleep 0.1; done
click_in "$win" 597 12
app_exited
echo "hardware report, its buttons, the IP report and System Information checked"
