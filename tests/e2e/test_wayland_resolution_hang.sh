#!/usr/bin/env bash
# The resolution switcher on a desktop whose display program never answers: inside a headless sway of the
# test's own, sway's swaymsg is a stub that records its call and hangs. The program runs on that sway's
# XWayland. The window must be mapped within a second while the program hangs, say that it is reading, and
# after the deadline say that the desktop did not answer; the program stays usable, and "关闭" closes it.
source "$QH_E2E_DIR/lib.sh"

skip_unless_installed sway Xwayland xhost setpriv

source "$QH_E2E_DIR/wayland.sh"

start_headless_sway
export QT_QPA_PLATFORM=xcb
make_hanging_stub swaymsg

now_ms() { date +%s%3N; }

start_app >/dev/null
# "功能大全" tab, then "打开" in the row of the resolution tool.
click_in "$MAIN_WIN" 185 57
read -r left top _ <<<"$(client_geometry "$MAIN_WIN")"
xdotool mousemove $((left + 542)) $((top + 436)) click 1
clicked=$(now_ms)
switcher=
while [ -z "$switcher" ] && [ $(($(now_ms) - clicked)) -le 1000 ]; do
  switcher=$(xdotool search --onlyvisible --name "^更改分辨率\$" 2>/dev/null | head -n 1 || true)
done
[ -n "$switcher" ] || { echo "the switcher was not mapped within a second of the click" >&2; exit 1; }
echo "the switcher was mapped $(($(now_ms) - clicked)) ms after the click"
expect_stub "^swaymsg -p -t get_outputs$"
accessible shows "正在读取当前的屏幕分辨率…" 2 || { echo "the switcher does not say it is reading" >&2; exit 1; }

accessible shows "未能从桌面读取当前的屏幕分辨率" 10 || { echo "no message after the deadline" >&2; exit 1; }
alive "after the display program hung"
[ "$(grep -c "^swaymsg" "$STUB_LOG")" = 1 ] || { echo "swaymsg was asked more than once:" >&2; cat "$STUB_LOG" >&2; exit 1; }

# "关闭" (2685, 2040 twips): nothing was switched, so nothing is asked of the desktop.
click_in "$switcher" 227 151
window_gone "更改分辨率" || { echo "the switcher did not close" >&2; exit 1; }
alive "after the switcher closed"
[ "$(grep -c "^swaymsg" "$STUB_LOG")" = 1 ] || { echo "closing asked swaymsg again" >&2; exit 1; }
