# A desktop's own services for tests on a compositor of their own: its session bus, PipeWire and WirePlumber,
# portals. Source lib.sh first; the functions use the compositor's private runtime folder (RUNTIME, and
# XDG_RUNTIME_DIR once set). Each service logs to $WORK/desktop-NAME.log and keeps its state in the work folder;
# the test's end stops them all (stop_all), and shows their logs after a failure.
DESKTOP_HOME=$WORK/desktop-home
DESKTOP_PIDS=()
mkdir -p "$DESKTOP_HOME"

desktop_service() {
  local name=$1
  shift
  HOME=$DESKTOP_HOME XDG_CONFIG_HOME=$DESKTOP_HOME/config XDG_STATE_HOME=$DESKTOP_HOME/state \
    XDG_CACHE_HOME=$DESKTOP_HOME/cache XDG_DATA_HOME=$DESKTOP_HOME/data "$@" >"$WORK/desktop-$name.log" 2>&1 &
  DESKTOP_PIDS+=($!)
  on_stop stop_desktop_services
  on_failure show_desktop_logs
}

# Waits (10 s) for a line in a service's log.
expect_log() { wait_until 10 "$1 did not say '$2'" grep -q -- "$2" "$WORK/desktop-$1.log"; }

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
  wait_until 10 "PipeWire did not start" test -S "$XDG_RUNTIME_DIR/pipewire-0" || return 1
  desktop_service wireplumber wireplumber
}

# The end of each service's log; not the answers to the test's own questions that KWin writes there (kwin.sh).
show_desktop_logs() {
  local log
  for log in "$WORK"/desktop-*.log; do
    [ -f "$log" ] || continue
    echo "--- $(basename "$log"):" >&2
    { grep -av "^js: qh-query" "$log" || true; } | tail -n 15 >&2
  done
}

stop_desktop_services() {
  stop_process "${DESKTOP_PIDS[@]}"
  DESKTOP_PIDS=()
}
