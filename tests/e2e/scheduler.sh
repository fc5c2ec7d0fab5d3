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

# Whether the popup is at its resting place or above; sets X, Y, WIDTH and HEIGHT, and seen_lower to yes once it
# has been seen lower (expect_popup_slides_in).
popup_at_rest() {
  eval "$(xdotool getwindowgeometry --shell "$popup")"
  [ "$Y" -gt "$rest" ] && seen_lower=yes
  [ "$Y" -le "$rest" ]
}

# Follows the reminder popup while it slides: it must be seen lower than its resting place, then rest 50 twips
# (3 px) above the bottom of the work area. expect_popup_slides_in POPUP SCREEN_HEIGHT TASKBAR (pixels)
expect_popup_slides_in() {
  local popup=$1 screen_height=$2 taskbar=$3 rest seen_lower=no X Y WIDTH HEIGHT
  rest=$((screen_height - taskbar - 3135 / 15 - 3))
  wait_until --every 0.02 2 "" popup_at_rest || true
  sleep 0.3
  eval "$(xdotool getwindowgeometry --shell "$popup")"
  echo "popup at $X,$Y ${WIDTH}x$HEIGHT; rest expected at y=$rest; seen lower first: $seen_lower"
  [ "$seen_lower" = yes ] || { echo "the popup did not slide in" >&2; exit 1; }
  [ "$((Y + HEIGHT))" -le "$((screen_height - taskbar))" ] || { echo "the popup covers the taskbar" >&2; exit 1; }
  [ "$Y" -ge "$((rest - 1))" ] && [ "$Y" -le "$((rest + 1))" ] || { echo "popup rests at $Y, not $rest" >&2; exit 1; }
}
