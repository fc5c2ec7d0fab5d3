# Helpers for tests that use the shutdown scheduler; source lib.sh first.

# Opens the scheduler ("多功能关机小工具", the eighth row of 功能大全) and prints its window id.
open_scheduler() {
  open_feature 7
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
