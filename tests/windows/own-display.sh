# Sourced: startOwnDisplay FOLDER starts an X server of the tests' own (Xvfb, a free display number, no TCP)
# with a window manager, sets xvfb to the server's process and DISPLAY_OF_OWN to its name (":N"). FOLDER
# receives the number. The window manager (openbox) ends with the server.
startOwnDisplay() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$1/display" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$1/display" ] && break; sleep 0.1; done
  DISPLAY_OF_OWN=:$(cat "$1/display")
  # Without one, wine waits two seconds for a window manager's answer each time a window is hidden.
  DISPLAY=$DISPLAY_OF_OWN openbox --sm-disable >/dev/null 2>&1 &
  for _ in $(seq 200); do
    DISPLAY=$DISPLAY_OF_OWN xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  echo "openbox did not start on $DISPLAY_OF_OWN" >&2
  return 1
}
