#!/usr/bin/env bash
# The resolution switcher changes the real display mode: Xvfb cannot, so this test starts an X server of
# its own (Xorg with the dummy video driver and its own mode list, on a display number the server picks
# free) and runs the program there. It never touches the display it was started on.
source "$QH_E2E_DIR/lib.sh"

source "$QH_E2E_DIR/xorg_dummy.sh"
skip_unless_dummy_xorg

start_dummy_xorg

expect_size() { expect_output "the screen" "$1" screen_size; }

expect_size 1280x1024

start_app >"$WORK/main.id"
main=$(cat "$WORK/main.id")
# "功能大全" tab, then "打开" in the row of the resolution tool.
click_in "$main" 185 57
click_in "$main" 542 436
switcher=$(wait_for_window "更改分辨率")
screenshot resolution-opened

# Pick "800*600*16位真彩色" (three below the first item) and click "立即更改".
click_in "$switcher" 150 49
xdotool key --clearmodifiers Down Down Down
sleep 0.2
click_in "$switcher" 108 151
expect_size 800x600
# The colour depth of an X screen is fixed: the 16 bits of the mode leave it as it was.
depth=$(xdpyinfo | sed -n 's/.*depth of root window: *\([0-9]*\) planes.*/\1/p')
[ "$depth" = 24 ] || { echo "the depth changed to $depth" >&2; exit 1; }
screenshot resolution-800x600

# "关闭" restores the size at load and brings the main window back.
click_in "$switcher" 227 151
expect_size 1280x1024
window_gone "更改分辨率"
wait_for_window "青禾工具箱" >/dev/null
screenshot resolution-closed
echo "switched to 800x600 and back to 1280x1024"
