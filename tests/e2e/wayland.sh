# Helpers for tests on a Wayland compositor of their own; source lib.sh first.
# start_headless_sway starts a headless sway with XWayland inside the work folder and points every later X
# and Wayland client of the test (the program included) at it; its arguments are more lines for sway's
# configuration (files they name go into $SWAY_DIR). stop_headless_sway stops it.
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

  local socket= wayland= display=
  for _ in $(seq 100); do
    kill -0 "$SWAY_PID" 2>/dev/null || break
    socket=$(find "$RUNTIME" -maxdepth 1 -name 'sway-ipc.*.sock' -print -quit)
    wayland=$(find "$RUNTIME" -maxdepth 1 -name 'wayland-*' ! -name '*.lock' -printf '%f\n' -quit)
    display=$(sway_xwayland_display || true)
    [ -n "$socket" ] && [ -n "$wayland" ] && [ -n "$display" ] && break
    sleep 0.1
  done
  if [ -z "$socket" ] || [ -z "$wayland" ] || [ -z "$display" ]; then
    echo "the headless sway did not start:" >&2
    tail -n 20 "$SWAY_DIR/sway.log" >&2
    return 1
  fi
  export XDG_RUNTIME_DIR=$RUNTIME WAYLAND_DISPLAY=$wayland SWAYSOCK=$socket DISPLAY=$display
  unset XAUTHORITY I3SOCK
  # XWayland admits its own user only; the compositor's user lets this one in (this also starts XWayland).
  if [ "$(id -u)" = 0 ]; then
    "${AS_COMPOSITOR_USER[@]}" env -i PATH=/usr/bin:/bin DISPLAY="$DISPLAY" xhost +si:localuser:root >/dev/null
  fi
  echo "headless sway on $WAYLAND_DISPLAY, its XWayland on $DISPLAY"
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

stop_headless_sway() {
  [ -n "${SWAY_PID:-}" ] || return 0
  kill "$SWAY_PID" 2>/dev/null || true
  wait "$SWAY_PID" 2>/dev/null || true
}

# Starts a message bus of the test's own in the work folder, with no service it could start by itself, and
# makes it the session bus of everything the test starts from here on.
start_private_bus() {
  local config=$WORK/bus.conf
  cat >"$config" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$WORK/bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
  dbus-daemon --config-file="$config" --nofork --nopidfile >/dev/null 2>&1 &
  BUS_PID=$!
  for _ in $(seq 50); do
    [ -S "$WORK/bus" ] && break
    sleep 0.1
  done
  [ -S "$WORK/bus" ] || { echo "the private bus did not start" >&2; return 1; }
  export DBUS_SESSION_BUS_ADDRESS=unix:path=$WORK/bus
}

stop_private_bus() {
  [ -n "${BUS_PID:-}" ] || return 0
  kill "$BUS_PID" 2>/dev/null || true
  wait "$BUS_PID" 2>/dev/null || true
}

# The desktop's own services (a bus, PipeWire, portals…): each keeps its state in DESKTOP_HOME, writes
# $WORK/desktop-NAME.log, and ends with stop_desktop_services.
DESKTOP_HOME=$WORK/desktop-home
DESKTOP_PIDS=()
desktop_service() {
  local name=$1
  shift
  HOME=$DESKTOP_HOME XDG_CONFIG_HOME=$DESKTOP_HOME/config XDG_STATE_HOME=$DESKTOP_HOME/state \
    XDG_CACHE_HOME=$DESKTOP_HOME/cache XDG_DATA_HOME=$DESKTOP_HOME/data "$@" >"$WORK/desktop-$name.log" 2>&1 &
  DESKTOP_PIDS+=($!)
}
# Waits (10 s) for a line in a service's log.
expect_log() {
  for _ in $(seq 100); do
    grep -q -- "$2" "$WORK/desktop-$1.log" && return 0
    sleep 0.1
  done
  echo "$1 did not say '$2'" >&2
  return 1
}
stop_desktop_services() {
  local pid
  for pid in "${DESKTOP_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${DESKTOP_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  DESKTOP_PIDS=()
}
