#!/usr/bin/env bash
# The portable folder under wine: the main window is drawn and moves when dragged by its surface (the system
# moves it), the hardware report names wine's CPU (the real one: wine's WMI reads the host's), and every 打开
# of 功能大全 opens its window (the music player's in its own program, which ends when the window closes).
source "$(dirname "$0")/lib.sh"

start_app
sleep 2
screenshot main-window
[ "$(xdotool getwindowname "$MAIN_WIN")" = "青禾工具箱" ] || fail "the main window's title is $(xdotool getwindowname "$MAIN_WIN")"
# Prints the colour at a point of the main window's client area as "r g b".
pixel() {
  local left top
  read -r left top _ <<<"$(client_geometry "$MAIN_WIN")"
  convert "$SHOTS/main-window.png" -format "%[fx:int(255*p{$((left + $1)),$((top + $2))}.r)] \
%[fx:int(255*p{$((left + $1)),$((top + $2))}.g)] %[fx:int(255*p{$((left + $1)),$((top + $2))}.b)]" info:
}
# The green background below the report, and the report's white list.
read -r r g b <<<"$(pixel 20 420)"
[ "$g" -gt $((r + 40)) ] && [ "$g" -gt $((b + 20)) ] || fail "no green background at 20,420: $r $g $b"
[ "$(pixel 100 200)" = "255 255 255" ] || fail "the report's list is not white at 100,200: $(pixel 100 200)"

drag_and_check "under wine"

# 复制结果 puts the report's text on the clipboard, which wine shares with X.
click_in "$MAIN_WIN" 548 197
close_box "提示"
report=$(xclip -o -selection clipboard | tr -d '\r')
cpu=$(sed -n 's/^cpu://p' <<<"$report")
model=$(sed -n 's/^model name[[:space:]]*: *//p' /proc/cpuinfo | head -n 1)
[ -n "$cpu" ] || fail "the report has no cpu line: $report"
if [ -n "$model" ] && [ "$cpu" != "$model" ]; then
  fail "the report names the CPU '$cpu', /proc/cpuinfo '$model'"
fi
echo "hardware report: cpu:$cpu"

# Whether the music player's own program, from this test's copy of the folder, runs.
player_runs() { pgrep -f "${WORK##*/}.*qinghe-toolbox-player\.exe" >/dev/null; }
player_ended() { ! player_runs; }

# Row of 功能大全, then the title of the window its 打开 opens (a pattern for xdotool search --name).
rows=(
  "0|^金额小写换大写$"
  "1|^青禾工具箱$"
  "2|^青禾随机密码生成器$"
  "3|^请输入对方QQ号：$"
  "4|^更改分辨率$"
  "5|^(青禾屏幕放大镜|坐标值)"
  "6|^在线音乐播放器"
  "7|^青禾多功能关机小工具$"
)
for entry in "${rows[@]}"; do
  IFS='|' read -r row title <<<"$entry"
  open_feature "$row"
  window=$(other_window "$title" "$MAIN_WIN") || fail "row $row: no window named $title"
  sleep 0.5
  screenshot "row-$row"
  if [ "$row" = 6 ]; then
    player_runs || fail "the music player's window has no program of its own"
  fi
  # The IP report is a message box; a tool window is closed through openbox (Alt+F4).
  if [ "$row" = 1 ]; then
    xdotool windowfocus --sync "$window" key Return
  else
    xdotool windowactivate --sync "$window" key alt+F4
  fi
  sleep 0.5
  alive "after row $row"
  if [ "$row" = 6 ]; then
    wait_until 10 "" player_ended || fail "the music player's program outlived its window"
    echo "the music player ran in a program of its own, which ended with its window"
  fi
done
echo "main window, hardware report and the rows of 功能大全 checked"
