#!/usr/bin/env bash
# The search box of the main page, its engine menu and one directory link, seen through the xdg-open stub.
source "$QH_E2E_DIR/lib.sh"

# Every web address points at the loopback; the stub records it and opens nothing anyway.
export QH_WEB_SETTINGS='*=127.0.0.1:9'

start_app >/dev/null
main=$MAIN_WIN
sleep 0.5

# Main page: the keyword box, 搜索 and ↓ (window coordinates of the designed layout).
box_x=264 box_y=389
click_in "$main" 465 "$box_y" # 搜索 before clicking into the box: refused
sleep 0.3
if grep -q '^xdg-open' "$STUB_LOG"; then
  echo "a search ran without a keyword" >&2
  exit 1
fi

click_in "$main" "$box_x" "$box_y" # the first click empties the box
xdotool type --delay 20 'qinghe tools'
sleep 0.2
screenshot search-box
click_in "$main" 465 "$box_y"
expect_stub 'xdg-open http://127.0.0.1:9/s?q=qinghe tools&src=360chrome_addr&ie=utf-8'

# ↓ pops up the engine menu at the pointer; its first item is 百度搜索.
click_in "$main" 509 "$box_y"
sleep 0.4
screenshot engine-menu
eval "$(xdotool getmouselocation --shell)"
xdotool mousemove $((X + 30)) $((Y + 12)) click 1
expect_stub 'xdg-open http://127.0.0.1:9/s?wd=qinghe tools $'

# 网海指迷: the first logo is hao123.
click_in "$main" 257 57
sleep 0.3
screenshot links-page
click_in "$main" 109 198
expect_stub 'xdg-open http://127.0.0.1:9/$'

echo "web shortcuts: ok"
