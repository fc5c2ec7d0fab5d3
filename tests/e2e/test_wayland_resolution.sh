#!/usr/bin/env bash
# The resolution switcher on a wlroots compositor: this test starts a headless sway of its own, with XWayland,
# and runs the program on that XWayland. The switch goes to that sway and nowhere else; the X server the test
# was started on is left alone.
source "$QH_E2E_DIR/lib.sh"

for tool in sway swaymsg wlr-randr Xwayland xhost setpriv; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed"
    exit 0
  fi
done

SWAY_DIR=$WORK/sway
RUNTIME=$SWAY_DIR/runtime
mkdir -p "$RUNTIME"
chmod 700 "$RUNTIME"
cat >"$SWAY_DIR/config" <<'CONF'
xwayland enable
# The program's windows keep their own sizes, as on a desktop.
for_window [shell="xwayland"] floating enable
CONF

# sway refuses to run as root (it could not be sure to have dropped root), so as root it runs as nobody, with
# a runtime folder nobody owns; everything stays inside the work folder, which nobody may pass through.
as_compositor_user=()
if [ "$(id -u)" = 0 ]; then
  as_compositor_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  chmod 711 "$WORK"
  chmod 755 "$SWAY_DIR"
  chmod 644 "$SWAY_DIR/config"
  chown nobody:nogroup "$RUNTIME"
fi
# Nothing of the caller's session reaches the compositor: a private runtime folder, no display of theirs.
env -i PATH=/usr/bin:/bin HOME="$SWAY_DIR" XDG_RUNTIME_DIR="$RUNTIME" WLR_BACKENDS=headless \
  WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman "${as_compositor_user[@]}" sway -c "$SWAY_DIR/config" \
  >"$SWAY_DIR/sway.log" 2>&1 &
SWAY_PID=$!
# The program goes first, then the compositor it runs on (XWayland ends with it).
stop_all() {
  local status=$?
  if [ "$status" -ne 0 ]; then
    echo "--- the compositor's log:" >&2
    tail -n 20 "$SWAY_DIR/sway.log" >&2
  fi
  if [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null; then wait "$APP_PID" 2>/dev/null || true; fi
  kill "$SWAY_PID" 2>/dev/null || true
  wait "$SWAY_PID" 2>/dev/null || true
  (exit "$status") # cleanup shows the program's output after a failure
  cleanup
}
trap stop_all EXIT

# The compositor's Wayland socket and IPC socket appear in its runtime folder; its XWayland display is the
# one whose lock file holds the compositor's process id.
xwayland_display() {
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
SWAYSOCK= WAYLAND_DISPLAY= DISPLAY_OF_SWAY=
for _ in $(seq 100); do
  kill -0 "$SWAY_PID" 2>/dev/null || break
  SWAYSOCK=$(find "$RUNTIME" -maxdepth 1 -name 'sway-ipc.*.sock' -print -quit)
  WAYLAND_DISPLAY=$(find "$RUNTIME" -maxdepth 1 -name 'wayland-*' ! -name '*.lock' -printf '%f\n' -quit)
  DISPLAY_OF_SWAY=$(xwayland_display || true)
  [ -n "$SWAYSOCK" ] && [ -n "$WAYLAND_DISPLAY" ] && [ -n "$DISPLAY_OF_SWAY" ] && break
  sleep 0.1
done
if [ -z "$SWAYSOCK" ] || [ -z "$WAYLAND_DISPLAY" ] || [ -z "$DISPLAY_OF_SWAY" ]; then
  echo "the headless sway did not start:" >&2
  tail -n 20 "$SWAY_DIR/sway.log" >&2
  exit 1
fi
# From here on every X and Wayland client of this test, the program included, talks to that sway.
export XDG_RUNTIME_DIR=$RUNTIME WAYLAND_DISPLAY SWAYSOCK DISPLAY=$DISPLAY_OF_SWAY QT_QPA_PLATFORM=xcb
unset XAUTHORITY I3SOCK
# XWayland admits its own user only; the compositor's user lets this one in (this also starts XWayland).
if [ "$(id -u)" = 0 ]; then
  "${as_compositor_user[@]}" env -i PATH=/usr/bin:/bin DISPLAY="$DISPLAY" xhost +si:localuser:root >/dev/null
fi
echo "headless sway on $WAYLAND_DISPLAY, its XWayland on $DISPLAY"

# The output's size as the compositor reports it: through wlr-randr where it lists the output lit; sway
# before 1.9 lists its headless outputs to wlr-randr as switched off, and then sway's own IPC tells.
compositor_size() {
  local size
  size=$(wlr-randr | awk '/^[^ ]/ {lit = 0} /^  Enabled: yes/ {lit = 1}
    lit && /^    [0-9]+x[0-9]+ px.*current/ {print $1; exit}')
  [ -n "$size" ] || size=$(swaymsg -p -t get_outputs | awk '/^  Current mode:/ {print $3; exit}')
  echo "$size"
}
expect_size() {
  local wanted=$1
  for _ in $(seq 50); do
    [ "$(compositor_size)" = "$wanted" ] && return 0
    sleep 0.1
  done
  echo "expected the compositor's output at $wanted, it is $(compositor_size)" >&2
  return 1
}

initial=$(compositor_size)
[ -n "$initial" ] && [ "$initial" != 800x600 ] || { echo "unexpected size at start: '$initial'" >&2; exit 1; }

start_app >/dev/null
# "功能大全" tab, then "打开" in the row of the resolution tool.
click_in "$MAIN_WIN" 185 57
click_in "$MAIN_WIN" 542 436
switcher=$(wait_for_window "更改分辨率")

# Pick "800*600*16位真彩色" (three below the first item) and click "立即更改".
click_in "$switcher" 150 49
xdotool key --clearmodifiers Down Down Down
sleep 0.2
click_in "$switcher" 108 151
expect_size 800x600
alive "after the switch"
# A switch that worked says nothing: no message box, no display settings started.
if xdotool search --onlyvisible --name "^更改分辨率\$" | grep -qv "^$switcher\$"; then
  echo "a message box appeared after the switch" >&2
  exit 1
fi

# "关闭" brings the compositor back to the mode of the window's load.
click_in "$switcher" 227 151
expect_size "$initial"
window_gone "更改分辨率"
echo "sway switched to 800x600 and back to $initial"
