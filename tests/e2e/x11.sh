# Helpers that drive and watch the program's windows on an X display (xdotool, xwininfo, ImageMagick);
# tests/e2e/lib.sh and tests/windows/e2e/lib.sh source it after harness.sh. They use APP_PID, MAIN_WIN, STUB_LOG
# and SHOTS.

# Prints the id of a mapped window whose name matches the pattern, other than EXCEPT; fails while there is none.
shown_window() {
  local ids id
  ids=$(xdotool search --onlyvisible --name "$1" 2>/dev/null || true)
  for id in $ids; do
    [ "$id" = "${2:-}" ] || { echo "$id"; return 0; }
  done
  return 1
}
# Whether no window other than EXCEPT whose name matches the pattern is mapped.
no_window() { ! shown_window "$@" >/dev/null; }

# Waits (10 s, or the seconds given) until a window with exactly this name is mapped; prints its id.
wait_for_window() { wait_until "${2:-10}" "window '$1' did not appear" shown_window "^$1\$"; }

# Waits (10 s, or the seconds given) until a window other than EXCEPT whose name matches the pattern is mapped;
# prints its id.
other_window() { wait_until "${3:-10}" "" shown_window "$1" "$2"; }

# Waits (5 s) until no window with exactly this name is mapped.
window_gone() { wait_until 5 "window '$1' is still shown" no_window "^$1\$"; }

# Prints the display number that an X server started with -displayfd wrote to this file; fails while it has
# written none.
display_written() {
  local number
  number=$(tr -dc '0-9' <"$1" 2>/dev/null || true)
  [ -n "$number" ] && echo "$number"
}

# Prints "left top width height" of a window on the screen. Under a window manager xdotool's own window
# position is off by the frame; xwininfo's is not.
window_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
    /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}'
}
# The same of its client area: here the whole X window (the window manager frames it from outside).
client_geometry() { window_geometry "$1"; }

# Clicks at a point given relative to the top-left corner of a window's client area.
click_in() {
  local window=$1 x=$2 y=$3 left top
  read -r left top _ <<<"$(client_geometry "$window")"
  xdotool mousemove $((left + x)) $((top + y)) click 1
  sleep 0.3
}

# Opens the tool window of a row of "功能大全" (counted from 0) with its "打开". Rows from the sixth on are
# reached by paging the list to its end (it then scrolls by 5420 twips); the first five as the page opens
# (the fifth row's "打开" shows above the page's bottom; paged, it would be above the list).
open_feature() {
  local row=$1 scrolled=0
  # "功能大全" is the third tab picture (left 2400, top 480 twips, 51 x 51 px).
  click_in "$MAIN_WIN" $((2400 / 15 + 25)) $((480 / 15 + 25))
  if [ "$row" -ge 5 ]; then
    # Clicks into the scroll bar's trough below the thumb.
    for _ in 1 2 3; do click_in "$MAIN_WIN" $((8985 / 15 + 8)) $((1680 / 15 + 300)); done
    scrolled=$((5420 / 15))
  fi
  # Rows of 72 px below a 4 px margin; "打开" at the row's right end.
  click_in "$MAIN_WIN" $((599 - 65 - 24 + 32)) $((1680 / 15 + 4 + row * 72 - scrolled + 32))
}

# Waits (5 s) until COMMAND prints WANTED; otherwise says what WHAT is at instead.
expect_output() {
  local what=$1 wanted=$2
  shift 2
  wait_until 5 "" prints "$wanted" "$@" && return 0
  echo "expected $what at $wanted, it is at $("$@")" >&2
  return 1
}

# Fails the test unless the program still runs; the text says when.
alive() { kill -0 "$APP_PID" 2>/dev/null || { echo "the program has ended: $1" >&2; exit 1; }; }

# Waits (5 s, or the seconds given) for a stub call matching the pattern.
expect_stub() {
  local pattern=$1
  wait_until "${2:-5}" "" grep -q -- "$pattern" "$STUB_LOG" && return 0
  echo "expected a stub call matching '$pattern'; the log holds:" >&2
  cat "$STUB_LOG" >&2
  return 1
}

# Waits (10 s) until the program has ended.
app_exited() {
  [ -n "$APP_PID" ] || { echo "app_exited: the program was not started with start_app" >&2; return 1; }
  wait_until 10 "the program did not end" process_ended "$APP_PID"
}

screenshot() { import -window root "$SHOTS/$1.png"; }

# Presses on a free spot of the title strip, moves by (dx, dy) in steps, releases.
drag_by() {
  local window=$1 dx=$2 dy=$3 left top x y step
  read -r left top _ <<<"$(client_geometry "$window")"
  x=$((left + 300)) y=$((top + 15))
  xdotool mousemove "$x" "$y" mousedown 1
  for step in 1 2 3 4 5; do
    sleep 0.1
    xdotool mousemove $((x + dx * step / 5)) $((y + dy * step / 5))
  done
  sleep 0.2
  xdotool mouseup 1
  sleep 0.5
}

# A tap on the same spot (press and release at once, as a touchpad sends), then the pointer moves by
# (dx, dy) in steps with no button held.
tap_then_move() {
  local window=$1 dx=$2 dy=$3 left top x y step
  read -r left top _ <<<"$(client_geometry "$window")"
  x=$((left + 300)) y=$((top + 15))
  xdotool mousemove "$x" "$y" mousedown 1 mouseup 1
  for step in 1 2 3; do
    sleep 0.1
    xdotool mousemove $((x + dx * step / 3)) $((y + dy * step / 3))
  done
  sleep 0.5
}

# Fails unless the window's client area moved by (dx, dy) from (left, top), to a pixel.
expect_moved() {
  local window=$1 left=$2 top=$3 dx=$4 dy=$5 name=$6 now_left now_top
  read -r now_left now_top _ <<<"$(client_geometry "$window")"
  local off_x=$((now_left - left - dx)) off_y=$((now_top - top - dy))
  if [ "${off_x#-}" -gt 1 ] || [ "${off_y#-}" -gt 1 ]; then
    echo "$name: moved from $left,$top to $now_left,$now_top; expected by $dx,$dy" >&2
    screenshot "drag-failed"
    exit 1
  fi
  echo "$name: moved by $dx,$dy to $now_left,$now_top"
}

# Drags the main window by (120, -80) and back by (-60, 45), checking each move.
drag_and_check() {
  local name=$1 left top
  read -r left top _ <<<"$(client_geometry "$MAIN_WIN")"
  drag_by "$MAIN_WIN" 120 -80
  expect_moved "$MAIN_WIN" "$left" "$top" 120 -80 "$name"
  read -r left top _ <<<"$(client_geometry "$MAIN_WIN")"
  drag_by "$MAIN_WIN" -60 45
  expect_moved "$MAIN_WIN" "$left" "$top" -60 45 "$name, back"
}
