# Helpers for tests that use the shutdown scheduler; source lib.sh first. They click the main window $main.

# Opens the scheduler from "功能大全" and prints its window id.
open_scheduler() {
  # "功能大全" is the third tab picture (left 2400, top 480 twips, 51 x 51 px).
  click_in "$main" $((2400 / 15 + 25)) $((480 / 15 + 25))
  # Page the feature list to its end: clicks into the scroll bar's trough below the thumb.
  for _ in 1 2 3; do click_in "$main" $((8985 / 15 + 8)) $((1680 / 15 + 300)); done
  # "多功能关机小工具" is the eighth row (72 px each, 4 px margin); its button "打开" is at the row's right
  # end, the list scrolled up by 5420 twips.
  local row_top=$((1680 / 15 + 4 + 7 * 72 - 5420 / 15))
  click_in "$main" $((599 - 65 - 24 + 32)) $((row_top + 20 + 12))
  wait_for_window "青禾多功能关机小工具"
}

# "定时" (480, 1800 twips), then "倒计时执行" (2160, 2880); then steps down a list to its n-th item and
# clicks "执行" (2400, 4320). "开启提醒" is ticked as the window opens.
start_countdown() {
  local window=$1 list_left=$2 steps=$3
  click_in "$window" $((480 / 15 + 36)) $((1800 / 15 + 12))
  click_in "$window" $((2160 / 15 + 8)) $((2880 / 15 + 12))
  # Open the list, close it with Escape, then step down.
  click_in "$window" $((list_left / 15 + 28)) $((3720 / 15 + 10))
  xdotool key Escape
  sleep 0.2
  for _ in $(seq "$steps"); do xdotool key Down; sleep 0.05; done
  sleep 0.2
  click_in "$window" $((2400 / 15 + 32)) $((4320 / 15 + 12))
}
