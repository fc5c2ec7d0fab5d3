#!/usr/bin/env bash
# The program without a mouse, as a keyboard user and a screen reader meet it: real key presses (xdotool)
# under a window manager, and what the accessibility bus reports. The tabs, links and glyphs take the focus
# and act on Enter and Space; Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PgDn and Ctrl+PgUp change page and the page's
# tab is reported selected; Tab reaches nothing hidden and scrolls what it reaches into view; every control
# reached has a name that says what it does; nothing outside a window is reported as showing; the focus mark
# is drawn. Every power command and the browser are recording stubs (lib.sh).
source "$QH_E2E_DIR/lib.sh"
source "$QH_E2E_DIR/window_manager.sh"

MAIN=青禾工具箱
SCHEDULER=青禾多功能关机小工具
CHAT=请输入对方QQ号：

press() {
  xdotool key "$@"
  sleep 0.15
}
# Waits until the focused control is "role|name|shown" (shown: it shows inside its window).
expect_focus() { expect_output "the focus" "$1" accessible focused; }
expect_tab() { expect_output "the selected tab" "$1" accessible selected-tab; }
# Fails with the lines COMMAND prints, unless it prints nothing.
expect_none() {
  local what=$1 found
  shift
  found=$("$@")
  [ -z "$found" ] || { printf '%s:\n%s\n' "$what" "$found" >&2; exit 1; }
}

start_window_manager
start_app >/dev/null
xdotool windowactivate --sync "$MAIN_WIN"
expect_focus "list|硬件信息|shown"
expect_none "shown outside the main window" accessible shown-outside "$MAIN"

# The tabs: Shift+Tab from the report reaches the last one; Enter opens its page.
press shift+Tab
expect_focus "page tab|关于...|shown"
press Return
expect_tab "关于..."
# The page keys go round the five pages, the focus on the tab of the page shown.
for step in "ctrl+Tab 主界面" "ctrl+Next 系统工具" "ctrl+shift+Tab 主界面" "ctrl+Prior 关于..." "ctrl+Tab 主界面"; do
  read -r keys tab <<<"$step"
  press "$keys"
  expect_tab "$tab"
  expect_focus "page tab|$tab|shown"
done
echo "the page keys go round the pages"

# 网海指迷: Tab goes through its seventeen links, each scrolled into view, then to the clock.
press ctrl+Tab ctrl+Tab ctrl+Tab
expect_tab 网海指迷
press Tab Tab # past 电脑百科 and 关于...
links=()
for _ in $(seq 17); do
  press Tab
  focus=$(accessible focused)
  [[ $focus == link\|*\|shown ]] || { echo "Tab reached '$focus' on 网海指迷" >&2; screenshot links; exit 1; }
  links+=("$focus")
done
[ "$(printf '%s\n' "${links[@]}" | sort -u | wc -l)" = 17 ] || { echo "not 17 links: ${links[*]}" >&2; exit 1; }
press Tab
expect_focus "push button|日期时间|shown"
# Space on the last link opens it.
press shift+Tab
press space
expect_stub "^xdg-open "
echo "seventeen links reached and opened from the keyboard"

# 系统工具: every stop shows, scrolled into view, down to the run box's button.
press ctrl+Prior ctrl+Prior
expect_tab 系统工具
# Past 功能大全, 网海指迷, 电脑百科 and 关于..., then the page's forty stops, the run box's button last.
for _ in $(seq 44); do
  press Tab
  focus=$(accessible focused)
  [[ $focus == *\|shown ]] || { echo "Tab reached '$focus' on 系统工具" >&2; screenshot tools; exit 1; }
done
expect_focus "push button|执行|shown"
screenshot tools-scrolled
echo "the system tools page scrolls to what Tab reaches"

# The focus mark: a dark ring just inside the focused tab's edge, with light on either side of it.
press ctrl+Tab
expect_focus "page tab|功能大全|shown"
screenshot focus-mark
read -r tab_x tab_y _ <<<"$(window_geometry "$MAIN_WIN")"
# 功能大全's picture: left 2400, top 480 twips, 51 px square; the middle of its left edge.
row=$(convert "$SHOTS/focus-mark.png" -crop 5x1+$((tab_x + 2400 / 15))+$((tab_y + 480 / 15 + 25)) txt:- |
  awk 'NR > 1 { print $3 }' | tr '\n' ' ')
[[ $row == *"#123B29"* && $row == *"#FFFFFF"* ]] || { echo "no focus mark at the tab's edge: $row" >&2; exit 1; }
echo "the focus mark is drawn: $row"

# 功能大全: each 打开 is named for its row; Enter opens the scheduler.
for _ in $(seq 12); do
  press Tab
  [ "$(accessible focused)" = "push button|打开 多功能关机小工具|shown" ] && break
done
expect_focus "push button|打开 多功能关机小工具|shown"
expect_none "unnamed controls of the main window" accessible unnamed "$MAIN"
press Return
scheduler=$(wait_for_window "$SCHEDULER")
xdotool windowactivate --sync "$scheduler"

# The compact scheduler: Tab goes round the five controls it shows and nothing below its edge.
expect_focus "push button|定时|shown"
expect_none "shown outside the compact scheduler" accessible shown-outside "$SCHEDULER"
round=()
for _ in 1 2 3 4 5; do
  press Tab
  round+=("$(accessible focused)")
done
expected=("push button|取消|shown" "push button|直接关机|shown" "push button|直接重启|shown"
  "push button|直接注销|shown" "push button|定时|shown")
[ "${round[*]}" = "${expected[*]}" ] || { echo "the compact scheduler's Tab round: ${round[*]}" >&2; exit 1; }
# Expanded, its lists are named by their labels.
press Return
expect_focus "push button|取消|shown"
expect_none "unnamed controls of the scheduler" accessible unnamed "$SCHEDULER"
labels=$(accessible labels "$SCHEDULER")
for label in 点 分钟 秒 延时：; do
  grep -q "|$label\$" <<<"$labels" || { echo "no list labelled $label: $labels" >&2; exit 1; }
done
# A direct action from the keyboard: Space on 直接关机 runs the power-off stand-in.
press Tab Tab Tab Tab Tab Tab Tab Tab
expect_focus "push button|直接关机|shown"
press space
expect_stub "^systemctl poweroff$"
echo "the scheduler: Tab reaches what shows, its lists are named, Space runs a direct action"

# The QQ window: its box is named, nothing beyond its edge shows.
accessible press-after QQ聊天 "打开 QQ聊天"
wait_for_window "$CHAT" >/dev/null
expect_none "unnamed controls of the QQ window" accessible unnamed "$CHAT"
expect_none "shown outside the QQ window" accessible shown-outside "$CHAT"
alive "at the end"
