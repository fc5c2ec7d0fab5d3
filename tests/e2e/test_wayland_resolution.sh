#!/usr/bin/env bash
# The resolution switcher on a wlroots compositor: this test starts a headless sway of its own, with XWayland,
# and runs the program on that XWayland. The switch goes to that sway and nowhere else; the X server the test
# was started on is left alone.
source "$QH_E2E_DIR/lib.sh"

skip_unless_installed sway swaymsg wlr-randr Xwayland xhost setpriv

source "$QH_E2E_DIR/wayland.sh"

start_headless_sway
export QT_QPA_PLATFORM=xcb

# The output's size as the compositor reports it: through wlr-randr where it lists the output lit; sway
# before 1.9 lists its headless outputs to wlr-randr as switched off, and then sway's own IPC tells.
compositor_size() {
  local size
  size=$(wlr-randr | awk '/^[^ ]/ {lit = 0} /^  Enabled: yes/ {lit = 1}
    lit && /^    [0-9]+x[0-9]+ px.*current/ {print $1; exit}')
  [ -n "$size" ] || size=$(swaymsg -p -t get_outputs | awk '/^  Current mode:/ {print $3; exit}')
  echo "$size"
}
expect_size() { expect_output "the compositor's output" "$1" compositor_size; }

initial=$(compositor_size)
[ -n "$initial" ] && [ "$initial" != 800x600 ] || { echo "unexpected size at start: '$initial'" >&2; exit 1; }

start_app >/dev/null
# "功能大全" tab, then "打开" in the row of the resolution tool.
click_in "$MAIN_WIN" 185 57
click_in "$MAIN_WIN" 542 436
switcher=$(wait_for_window "更改分辨率")

# Pick "800*600*16位真彩色" (three below the first item) and click "立即更改".
click_in "$switcher" 150 49
xdotool key --clearmodifiers Down Down Down
sleep 0.2
click_in "$switcher" 108 151
expect_size 800x600
alive "after the switch"
# A switch that worked says nothing: no message box, no display settings started.
if xdotool search --onlyvisible --name "^更改分辨率\$" | grep -qv "^$switcher\$"; then
  echo "a message box appeared after the switch" >&2
  exit 1
fi

# "关闭" brings the compositor back to the mode of the window's load.
click_in "$switcher" 227 151
expect_size "$initial"
window_gone "更改分辨率"
echo "sway switched to 800x600 and back to $initial"
