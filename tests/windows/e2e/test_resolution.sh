#!/usr/bin/env bash
# The resolution switcher under wine switches a display mode of an X server of the test's own (Xorg with the
# dummy driver: wine lists its RandR modes, and ChangeDisplaySettingsW really changes the screen) and its
# 关闭 restores the mode it found. Never the display the test was started on.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/../../e2e/xorg_dummy.sh"
skip_unless_dummy_xorg

start_dummy_xorg
expect_output "the screen" 1280x1024 screen_size

start_app
open_feature 4
switcher=$(wait_for_window "更改分辨率" 5)
sleep 0.5
screenshot resolution-opened
# "800*600*32位真彩色" (five below the first item: wine switches 32-bit modes only), then "立即更改".
click_in "$switcher" 150 49
sleep 0.3
screenshot resolution-list
xdotool key --clearmodifiers Down Down Down Down Down Return
sleep 0.3
click_in "$switcher" 108 151
switched() { [ "$(screen_size)" != 1280x1024 ]; }
wait_until 5 "" switched || true
size=$(screen_size)
screenshot resolution-switched
case "$size" in
1024x768 | 800x600 | 640x480) echo "switched to $size" ;;
*) fail "the screen is $size after 立即更改" ;;
esac

# "关闭" restores the mode the switcher found.
click_in "$switcher" 227 151
expect_output "the screen" 1280x1024 screen_size || fail "关闭 did not restore 1280x1024"
window_gone "更改分辨率" || fail "the switcher did not close"
screenshot resolution-closed
echo "the switcher changed the dummy display to $size and 关闭 restored it"
