# Functions for tests on a mutter of their own (GNOME's compositor) nested in the test's X server; source lib.sh
# and desktop.sh first, then start the desktop's bus. start_nested_mutter MODES starts it with a monitor of
# these modes ("WxH@R:WxH@R…", the first the current one) as a window on $DISPLAY, and points every later
# Wayland client of the test (the program included) at it. The X server then sees mutter's window only: what
# is drawn there, and the pointer moved there, is what mutter shows and sees.
MUTTER_DIR=$WORK/mutter
RUNTIME=$MUTTER_DIR/runtime
mkdir -p "$RUNTIME"
chmod 700 "$RUNTIME"

start_nested_mutter() {
  local modes=$1 x_access=()
  [ -z "${XAUTHORITY:-}" ] || x_access=(XAUTHORITY="$XAUTHORITY")
  # Nothing of the caller's desktop reaches it. Its nested window is drawn with OpenGL, in software: no GPU
  # needed (containers have no /dev/dri). Its settings stay in memory. Unlike sway, it runs as root too.
  desktop_service mutter env -i PATH=/usr/bin:/bin HOME="$DESKTOP_HOME" XDG_RUNTIME_DIR="$RUNTIME" \
    DISPLAY="$DISPLAY" "${x_access[@]}" DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" \
    LIBGL_ALWAYS_SOFTWARE=1 GSETTINGS_BACKEND=memory MUTTER_DEBUG_DUMMY_MODE_SPECS="$modes" \
    mutter --wayland --nested --no-x11 --wayland-display=qh-mutter
  MUTTER_PID=${DESKTOP_PIDS[-1]}
  wait_until --while "$MUTTER_PID" 10 "the nested mutter did not start" mutter_listens || return 1
  export WAYLAND_DISPLAY=qh-mutter
  echo "nested mutter on $WAYLAND_DISPLAY, a window of $DISPLAY, its monitor at $(mutter_mode)"
}

# Whether mutter's Wayland socket is there and its monitor has a mode.
mutter_listens() { [ -S "$RUNTIME/qh-mutter" ] && [ -n "$(mutter_mode 2>/dev/null)" ]; }

# The current mode of mutter's monitor, "WIDTHxHEIGHT", as its org.gnome.Mutter.DisplayConfig reports it.
mutter_mode() {
  gdbus call --session --dest org.gnome.Mutter.DisplayConfig --object-path /org/gnome/Mutter/DisplayConfig \
    --method org.gnome.Mutter.DisplayConfig.GetCurrentState | /usr/bin/python3 -c '
import sys
from gi.repository import GLib
_, monitors, _, _ = GLib.Variant.parse(None, sys.stdin.read().strip(), None, None).unpack()
# A mode is (id, width, height, refresh rate, preferred scale, scales, properties).
print(" ".join("%dx%d" % mode[1:3] for mode in monitors[0][1] if mode[6].get("is-current")))'
}
