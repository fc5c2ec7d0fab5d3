# Helpers for tests on a KWin of their own (KDE Plasma's compositor); source lib.sh, wayland.sh and desktop.sh first, and
# start the private bus (start_private_bus) before KWin. start_virtual_kwin starts KWin drawing in software on a
# virtual output, in a runtime folder inside the work folder, and gives every later client of the test the
# environment a Plasma Wayland session gives its programs; KWin's global shortcuts (kglobalaccel) run inside
# it, on the private bus.
KWIN_DIR=$WORK/kwin
KWIN_RUNTIME=$KWIN_DIR/runtime
KWIN_LOG=$WORK/desktop-kwin.log

# Whether a name has an owner on the session bus.
bus_has_name() {
  gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.NameHasOwner "$1" 2>/dev/null | grep -q true
}

# Waits (10 s) until a name has an owner on the session bus.
expect_bus_name() { wait_until 10 "nobody took the name $1 on the bus" bus_has_name "$1"; }

# start_virtual_kwin WIDTH HEIGHT
start_virtual_kwin() {
  local kwin
  mkdir -p "$KWIN_RUNTIME" "$DESKTOP_HOME"
  chmod 700 "$KWIN_RUNTIME"
  kwin=$(command -v kwin_wayland)
  # kwin_wayland carries a file capability (to raise its own limits), which a container may refuse to grant:
  # the exec then fails. A copy carries none.
  if ! "$kwin" --version >/dev/null 2>&1; then
    cp "$kwin" "$KWIN_DIR/kwin_wayland"
    kwin=$KWIN_DIR/kwin_wayland
  fi
  export XDG_RUNTIME_DIR=$KWIN_RUNTIME WAYLAND_DISPLAY=wayland-kde XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=KDE
  # Nothing of the X server the test was started on reaches this desktop.
  unset DISPLAY XAUTHORITY
  # No GPU here; the test's own clients may feed KWin input (fake input) and read its screen.
  desktop_service kwin env LIBGL_ALWAYS_SOFTWARE=1 KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 \
    KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 "$kwin" --virtual \
    --no-lockscreen --socket "$WAYLAND_DISPLAY" --width "$1" --height "$2"
  KWIN_PID=${DESKTOP_PIDS[-1]}
  # Drawing in software, KWin may take a while on a busy machine (20 s).
  wait_until --while "$KWIN_PID" 20 "KWin did not start, or without its global shortcuts" kwin_listens || return 1
  echo "KWin on $WAYLAND_DISPLAY, $1x$2, its global shortcuts on the private bus"
}

# Whether KWin's Wayland socket is there and its global shortcuts have taken their name on the bus.
kwin_listens() { [ -S "$KWIN_RUNTIME/$WAYLAND_DISPLAY" ] && bus_has_name org.kde.kglobalaccel; }

# Prints, as JSON, the value of a JavaScript expression over KWin's `workspace`: a KWin script of the test's own
# prints it into KWin's log, marked so that each answer is told from the others.
kwin_query() {
  local mark script line
  mark=qh-query-$(date +%s%N)
  script=$KWIN_DIR/$mark.js
  echo "print('$mark ' + JSON.stringify($1));" >"$script"
  kwin_scripting loadScript "$script" "$mark" >/dev/null
  kwin_scripting start >/dev/null
  wait_until 3 "" grep -q -a "js: $mark " "$KWIN_LOG" || true
  kwin_scripting unloadScript "$mark" >/dev/null
  line=$(grep -a -m 1 "js: $mark " "$KWIN_LOG") || { echo "KWin did not run the test's script" >&2; return 1; }
  echo "${line#*"$mark "}"
}
# The captions of the windows KWin shows, one a line.
kwin_windows() {
  kwin_query 'workspace.clientList().map(function (w) { return w.caption; })' |
    /usr/bin/python3 -c 'import json, sys; print("\n".join(json.load(sys.stdin)))'
}
# The caption of the window KWin has given the focus (empty: none).
kwin_active_window() {
  kwin_query 'workspace.activeClient ? workspace.activeClient.caption : ""' |
    /usr/bin/python3 -c 'import json, sys; print(json.load(sys.stdin))'
}
# Gives the focus to the window with this caption, as a click on it in the task bar would.
kwin_activate_window() {
  kwin_query "(function () { workspace.clientList().forEach(function (w) {
    if (w.caption == '$1') workspace.activeClient = w; }); return true; })()" >/dev/null
}
# Waits (5 s) until KWin has given the focus to the window with this caption.
expect_kwin_active() {
  wait_until --every 0.2 5 "" prints "$1" kwin_active_window && return 0
  echo "$2: KWin has given the focus to '$(kwin_active_window)', not to '$1'" >&2
  return 1
}
# "x y width height" of what the window with this caption draws itself (without the frame KWin draws).
kwin_window_area() {
  kwin_query "workspace.clientList().filter(function (w) { return w.caption == '$1'; }).map(function (w) {
    var g = w.bufferGeometry; return [g.x, g.y, g.width, g.height].join(' '); })" |
    /usr/bin/python3 -c 'import json, sys; print(json.load(sys.stdin)[0])'
}
kwin_scripting() {
  local method=$1
  shift
  gdbus call --session --dest org.kde.KWin --object-path /Scripting --method "org.kde.kwin.Scripting.$method" "$@"
}

# Whether KWin shows a window with this caption (shown yes) or shows none (shown no): kwin_shows CAPTION SHOWN
kwin_shows() {
  local now=no
  kwin_windows | grep -qxF -- "$1" && now=yes
  [ "$now" = "$2" ]
}
# Waits (5 s) until KWin shows a window with this caption (shown yes) or shows none (shown no).
expect_kwin_window() {
  wait_until --every 0.2 5 "" kwin_shows "$1" "$2" && return 0
  echo "KWin should show the window '$1': $2; its windows:" >&2
  kwin_windows >&2
  return 1
}

# Builds the fake-input client inside the work folder, from the protocol that KDE ships; sets FAKE_INPUT.
build_fake_input() {
  local protocol=/usr/share/plasma-wayland-protocols/fake-input.xml dir=$KWIN_DIR/fake-input
  mkdir -p "$dir"
  wayland-scanner client-header "$protocol" "$dir/fake-input-client-protocol.h"
  wayland-scanner private-code "$protocol" "$dir/fake-input-protocol.c"
  # shellcheck disable=SC2046 # pkg-config gives several words
  cc -Wall -Wextra -Werror -I"$dir" -o "$dir/kwin_fake_input" "$QH_E2E_DIR/kwin_fake_input.c" \
    "$dir/fake-input-protocol.c" $(pkg-config --cflags --libs wayland-client)
  FAKE_INPUT=$dir/kwin_fake_input
}
