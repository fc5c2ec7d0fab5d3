#!/usr/bin/env bash
# The music player under a real window manager (openbox): its outer size, frame and caption included, is the
# designed one (11805 x 8670 twips, 787 x 578 px) from its first showing, and 797 x 588 after "酷狗音乐",
# also once F4 has hidden and shown it.
source "$QH_E2E_DIR/lib.sh"
source "$QH_E2E_DIR/player.sh"
source "$QH_E2E_DIR/window_manager.sh"

start_window_manager

# The window manager's frame around a client: its ancestor just below the root window.
frame_of() {
  local window=$1 tree parent root
  root=$(xwininfo -root | awk '/Window id:/ {print $4}')
  for _ in $(seq 10); do
    tree=$(xwininfo -id "$window" -tree)
    parent=$(awk '/Parent window id:/ {print $4}' <<<"$tree")
    if [ "$((parent))" -eq "$((root))" ]; then
      echo "$window"
      return 0
    fi
    window=$parent
  done
  return 1
}

# Prints the outer size (frame and its border included) of the client's frame, as "WxH".
outer_size() {
  local frame info
  frame=$(frame_of "$1") || return 1
  info=$(xwininfo -id "$frame")
  awk '/Width:/ {w = $2} /Height:/ {h = $2} /Border width:/ {b = $3} END {print w + 2 * b "x" h + 2 * b}' <<<"$info"
}

# Whether the client's outer size is WxH, one pixel either way: outer_size_near WINDOW W H; sets size.
outer_size_near() {
  size=$(outer_size "$1")
  local dx=$((${size%x*} - $2)) dy=$((${size#*x} - $3))
  [ "${dx#-}" -le 1 ] && [ "${dy#-}" -le 1 ]
}

# Waits (5 s) for the player's outer size to be WxH, one pixel either way; fails with what it is instead.
expect_outer_size() {
  local window=$1 width=$2 height=$3 moment=$4 size
  if wait_until 5 "" outer_size_near "$window" "$width" "$height"; then
    echo "$moment: outer size $size"
    return 0
  fi
  echo "$moment: the outer size is $size, not ${width}x$height" \
    "(client $(xwininfo -id "$window" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}')," \
    "$(xprop -id "$window" _NET_FRAME_EXTENTS))" >&2
  screenshot music-size
  exit 1
}

open_player
player=$PLAYER

# Framed by the window manager: the client is no longer a child of the root window.
framed() { [ "$(frame_of "$1")" != "$1" ]; }
wait_until 5 "the window manager did not frame the player" framed "$player" || exit 1
expect_outer_size "$player" 787 578 "at its first showing"

# "MP3播放器" > "酷狗音乐" sets 11955 x 8820 twips.
xdotool windowactivate --sync "$player"
click_in "$player" 35 10
click_in "$player" 50 38
expect_outer_size "$player" 797 588 "after 酷狗音乐"

# F4 hides it and shows it again (a poll every 50 ms, the next one a second after a toggle): framed anew by
# the window manager, it keeps its size.
press_f4() { xdotool keydown F4; sleep 0.2; xdotool keyup F4; sleep 1.2; }
press_f4
window_gone "$PLAYER_TITLE" || { echo "F4 did not hide the player" >&2; exit 1; }
press_f4
player=$(wait_for_window "$PLAYER_TITLE")
expect_outer_size "$player" 797 588 "shown again with F4"
screenshot music-size
echo "music player size: ok"
