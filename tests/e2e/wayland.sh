# Helpers for tests on a Wayland compositor of their own; source lib.sh first.
# start_headless_sway starts a headless sway with XWayland inside the work folder and points every later X
# and Wayland client of the test (the program included) at it; its arguments are more lines for sway's
# configuration (files they name go into $SWAY_DIR). The test's end stops it (stop_all), and each of the servers
# and buses started here.
SWAY_DIR=$WORK/sway
RUNTIME=$SWAY_DIR/runtime
mkdir -p "$RUNTIME"

# sway refuses to run as root (it could not be sure to have dropped root), so as root it runs as nobody, with
# a runtime folder nobody owns; everything stays inside the work folder, which nobody may pass through.
start_headless_sway() {
  chmod 700 "$RUNTIME"
  {
    echo "xwayland enable"
    echo "# The program's windows keep their own sizes, as on a desktop."
    echo 'for_window [shell="xwayland"] floating enable'
    printf '%s\n' "$@"
  } >"$SWAY_DIR/config"
  AS_COMPOSITOR_USER=()
  if [ "$(id -u)" = 0 ]; then
    AS_COMPOSITOR_USER=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    chmod 711 "$WORK"
    chmod 755 "$SWAY_DIR"
    find "$SWAY_DIR" -maxdepth 1 -type f -exec chmod 644 {} +
    chown nobody:nogroup "$RUNTIME"
  fi
  # Nothing of the caller's desktop reaches the compositor: a private runtime folder, no display of theirs.
  env -i PATH=/usr/bin:/bin HOME="$SWAY_DIR" XDG_RUNTIME_DIR="$RUNTIME" WLR_BACKENDS=headless \
    WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman "${AS_COMPOSITOR_USER[@]}" sway -c "$SWAY_DIR/config" \
    >"$SWAY_DIR/sway.log" 2>&1 &
  SWAY_PID=$!

  on_stop stop_headless_sway
  on_failure show_log "$SWAY_DIR/sway.log"

  local socket= wayland= display=
  wait_until --while "$SWAY_PID" 10 "the headless sway did not start" sway_listens || return 1
  export XDG_RUNTIME_DIR=$RUNTIME WAYLAND_DISPLAY=$wayland SWAYSOCK=$socket DISPLAY=$display
  unset XAUTHORITY I3SOCK
  # XWayland admits its own user only; the compositor's user lets this one in (this also starts XWayland).
  if [ "$(id -u)" = 0 ]; then
    "${AS_COMPOSITOR_USER[@]}" env -i PATH=/usr/bin:/bin DISPLAY="$DISPLAY" xhost +si:localuser:root >/dev/null
  fi
  echo "headless sway on $WAYLAND_DISPLAY, its XWayland on $DISPLAY"
}

# Whether sway's IPC socket, its Wayland socket and its XWayland's display are there; sets socket, wayland and
# display.
sway_listens() {
  socket=$(find "$RUNTIME" -maxdepth 1 -name 'sway-ipc.*.sock' -print -quit)
  wayland=$(find "$RUNTIME" -maxdepth 1 -name 'wayland-*' ! -name '*.lock' -printf '%f\n' -quit)
  display=$(sway_xwayland_display || true)
  [ -n "$socket" ] && [ -n "$wayland" ] && [ -n "$display" ]
}

# The compositor's XWayland display is the one whose lock file holds the compositor's process id.
sway_xwayland_display() {
  local lock
  for lock in /tmp/.X*-lock; do
    [ -f "$lock" ] || continue
    if [ "$(tr -dc '0-9' <"$lock" 2>/dev/null)" = "$SWAY_PID" ]; then
      lock=${lock#/tmp/.X}
      echo ":${lock%-lock}"
      return 0
    fi
  done
  return 1
}

# An Xwayland of the test's own, rootful: one X screen shown as a window of the compositor, with outputs named
# XWAYLAND… as the compositor's own XWayland has, but no X window manager, so X windows go where they ask to
# go, as on the desktops that leave an X window its place. Exports DISPLAY; start the compositor first.
start_rootful_xwayland() {
  Xwayland -displayfd 3 3>"$WORK/rootful-display" >"$WORK/rootful-xwayland.log" 2>&1 &
  ROOTFUL_PID=$!
  on_stop stop_rootful_xwayland
  wait_until 10 "the rootful Xwayland did not start:" display_written "$WORK/rootful-display" >/dev/null ||
    { cat "$WORK/rootful-xwayland.log" >&2; return 1; }
  DISPLAY=:$(display_written "$WORK/rootful-display")
  export DISPLAY
  echo "a rootful Xwayland on $DISPLAY, a window of $WAYLAND_DISPLAY"
}

stop_rootful_xwayland() { stop_process "${ROOTFUL_PID:-}"; }
stop_headless_sway() { stop_process "${SWAY_PID:-}"; }

# Starts a message bus of the test's own on a socket in the work folder: TYPE session or system. It can start
# no service by itself, unless SERVICES names a folder of the ones it may start. Any further arguments are
# the command it runs under (env -i with the environment of a desktop of the test's own), which the services
# it starts inherit. Its messages go to SOCKET.log.
BUS_PIDS=()
start_bus() {
  local type=$1 socket=$2 services=$3
  shift 3
  cat >"$socket.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>$type</type>
  <listen>unix:path=$socket</listen>
  <auth>EXTERNAL</auth>
  ${services:+<servicedir>$services</servicedir>}
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
  "$@" dbus-daemon --config-file="$socket.conf" --nofork --nopidfile >"$socket.log" 2>&1 &
  BUS_PIDS+=($!)
  on_stop stop_private_bus
  wait_until 5 "the private $type bus did not start:" test -S "$socket" && return 0
  cat "$socket.log" >&2
  return 1
}

# A session bus of the test's own for everything the test starts from here on.
start_private_bus() {
  start_bus session "$WORK/bus" ""
  export DBUS_SESSION_BUS_ADDRESS=unix:path=$WORK/bus
}

stop_private_bus() { stop_process "${BUS_PIDS[@]}"; }
