#!/usr/bin/env bash
# The hardware report on the main page (first start detects and saves, the next start loads the file,
# 重新检测 detects again and rewrites it), its other buttons, the IP address report and the System
# Information button.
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

fail() {
  echo "$*" >&2
  exit 1
}

# A report the program detected and saved: GBK, every line ending in CR LF, the last one empty, with the
# memory line and the computer-system block.
check_fresh_report() {
  local report
  report=$(iconv -f GBK -t UTF-8 "$RESULT") || fail "the saved report is not GBK text"
  grep -q '^内存条:' <<<"$report" || fail "no memory line in the saved report"
  grep -q '^计算机名称: ' <<<"$report" || fail "no computer-system block in the saved report"
  [ "$(tr -cd '\n' <"$RESULT" | wc -c)" = "$(grep -c $'\r$' "$RESULT")" ] || fail "a report line does not end in CR LF"
  [ "$(tail -c 4 "$RESULT" | od -An -tx1 | tr -d ' \n')" = "0d0a0d0a" ] || fail "report does not end in an empty CR LF line"
}

# "address mask broadcast" per address, sorted: from the report's text, and from `ip -4 addr`.
report_addresses() {
  local text
  text=$(tr -d '\r' <<<"$1")
  paste -d ' ' <(sed -n 's/^IP 地址 : //p' <<<"$text") <(sed -n 's/^子网掩码 :   //p' <<<"$text") \
    <(sed -n 's/^广播地址 :   //p' <<<"$text") | sort
}
dotted_mask() { # prefix length -> dotted mask
  local m=$(((0xffffffff << (32 - $1)) & 0xffffffff))
  echo "$((m >> 24 & 255)).$((m >> 16 & 255)).$((m >> 8 & 255)).$((m & 255))"
}
system_addresses() {
  local cidr rest address prefix broadcast
  ip -4 -o addr show | while read -r _ _ _ cidr rest; do
    address=${cidr%/*}
    prefix=32
    if [[ $cidr == */* ]]; then
      prefix=${cidr#*/}
    elif [[ $rest =~ peer\ [0-9.]+/([0-9]+) ]]; then # point to point: the prefix is the peer's
      prefix=${BASH_REMATCH[1]}
    fi
    broadcast=0.0.0.0
    [[ $rest =~ (^|\ )brd\ ([0-9.]+) ]] && broadcast=${BASH_REMATCH[2]}
    echo "$address $(dotted_mask "$prefix") $broadcast"
  done | sort
}

start_app >/dev/null
win=$MAIN_WIN
sleep 0.5
screenshot sysinfo-main
[ -f "$RESULT" ] || fail "the first start did not save the report"
check_fresh_report
cp "$RESULT" "$WORK/detected.txt"

click_in "$win" 548 197 # 复制结果
close_message "提示"

click_in "$win" 548 237 # 详细信息: our shell script in a terminal
expect_stub "^x-terminal-emulator -e sh $APP_DIR/system/cmd/查看系统详细信息.sh$"

# The IP report lists exactly the machine's IPv4 addresses, masks and broadcast addresses.
click_in "$win" 185 57  # tab 功能大全
click_in "$win" 542 220 # 本机IP查询 打开
ip_report=$(message_text "青禾工具箱")
screenshot sysinfo-ip-report
expected=$(system_addresses)
[ -n "$expected" ] || fail "ip -4 addr lists no address"
header=$(head -n 1 <<<"$ip_report" | tr -d '\r')
[ "$header" = "您的电脑里一共有 $(wc -l <<<"$expected")个IP 地址，分别是：" ] || fail "IP report header: $header"
shown=$(report_addresses "$ip_report")
[ "$shown" = "$expected" ] || fail "the IP report shows
$shown
where ip -4 addr has
$expected"
box=$(xdotool search --onlyvisible --name '^青禾工具箱$' | grep -v "^$win\$" | head -n 1)
[ -n "$box" ] || fail "no IP report box"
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

# A stale report in the file: the next start shows it as it is, and 重新检测 replaces it with a fresh one.
printf '%s\r\n' "cpu:STALE-REPORT" "内存条: 总计1M" "" "计算机名称: STALE-REPORT" "" | iconv -f UTF-8 -t GBK >"$RESULT"
cp "$RESULT" "$WORK/stale.txt"
start_app >/dev/null
win=$MAIN_WIN
sleep 0.5
cmp -s "$RESULT" "$WORK/stale.txt" || fail "the second start rewrote the report instead of loading it"
click_in "$win" 548 157 # 重新检测
rewritten() { ! cmp -s "$RESULT" "$WORK/stale.txt"; }
wait_until 5 "重新检测 did not rewrite the report" rewritten || exit 1
check_fresh_report
cmp -s "$RESULT" "$WORK/detected.txt" || fail "重新检测 saved another report than the first detection"
click_in "$win" 597 12
app_exited
echo "hardware report, its buttons, the IP report and System Information checked"
