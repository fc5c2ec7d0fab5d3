# A desktop's own services for tests on a compositor of their own: its session bus, PipeWire and WirePlumber,
# portals. Source lib.sh first; the functions use the compositor's private runtime folder (RUNTIME, and
# XDG_RUNTIME_DIR once set). Each service logs to $WORK/desktop-NAME.log and keeps its state in the work folder;
# stop_desktop_services ends them all.
DESKTOP_HOME=$WORK/desktop-home
DESKTOP_PIDS=()
mkdir -p "$DESKTOP_HOME"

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

# The desktop's session bus, in the runtime folder: everything the test starts from here on uses both.
start_desktop_bus() {
  export XDG_RUNTIME_DIR=$RUNTIME DBUS_SESSION_BUS_ADDRESS=unix:path=$RUNTIME/desktop-bus
  desktop_service bus dbus-daemon --session --address="$DBUS_SESSION_BUS_ADDRESS" --nofork --nopidfile \
    --print-address
  expect_log bus "unix:path="
}

# PipeWire and its session manager, which links a stream to the node it asks for; in the desktop's runtime
# folder.
start_pipewire() {
  desktop_service pipewire pipewire
  for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/pipewire-0" ] && break
    sleep 0.1
  done
  [ -S "$XDG_RUNTIME_DIR/pipewire-0" ] || { echo "PipeWire did not start" >&2; return 1; }
  desktop_service wireplumber wireplumber
}

show_desktop_logs() {
  local log
  for log in "$WORK"/desktop-*.log; do
    [ -f "$log" ] || continue
    echo "--- $(basename "$log"):" >&2
    tail -n 15 "$log" >&2
  done
}

stop_desktop_services() {
  local pid
  for pid in "${DESKTOP_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${DESKTOP_PIDS[@]}"; do wait "$pid" 2>/dev/null || true; done
  DESKTOP_PIDS=()
}
