#!/usr/bin/env bash
# The program on GNOME's compositor: this test starts a mutter of its own, nested in its X server, with a
# session bus, PipeWire and WirePlumber of its own, and runs the program as a native Wayland client of it,
# driven through the accessibility bus. The resolution switcher must switch mutter's monitor through
# org.gnome.Mutter.DisplayConfig and back. The magnifier reads the screen through a portal of the test's own
# that records the monitor through mutter's own org.gnome.Mutter.ScreenCast, as GNOME's portal does once the
# user has agreed: its view must show the screen around the pointer, and its caption follow the pointer, which
# only mutter's stream tells a Wayland client.
source "$QH_E2E_DIR/lib.sh"

skip_unless_installed mutter gdbus dbus-daemon pipewire wireplumber xdotool import convert identify
skip_unless_qt_wayland
if ! /usr/bin/python3 -c 'import gi; gi.require_version("Gtk", "3.0")' 2>/dev/null; then
  echo "SKIP: GTK 3 for Python (gir1.2-gtk-3.0) is not installed"
  exit 0
fi

source "$QH_E2E_DIR/desktop.sh"
source "$QH_E2E_DIR/gnome.sh"

start_desktop_bus
start_pipewire
start_nested_mutter "1280x1024@60:1024x768@60:800x600@60"
export XDG_CURRENT_DESKTOP=GNOME QT_QPA_PLATFORM=wayland

magnifier_caption() { accessible window "(青禾屏幕放大镜|坐标值.*)" "$@"; }
expect_mode() { expect_output "mutter's monitor" "$1" mutter_mode; }

# A window under everything else whose every pixel tells where on the screen it is.
desktop_service backdrop env GDK_BACKEND=wayland /usr/bin/python3 "$QH_E2E_DIR/position_window.py" show 1280 1024
expect_log backdrop shown
desktop_service portal /usr/bin/python3 "$QH_E2E_DIR/screencast_portal.py" "$WORK/desktop-portal.log" \
  "$RUNTIME/pipewire-0" mutter
expect_log portal '"ready"'

# The X server is only there to hold mutter's window: the program must learn nothing from it.
env -u DISPLAY "$APP_BIN" >"$WORK/app.log" 2>&1 &
APP_PID=$!

# 1. The resolution switcher: 800*600, then back to the monitor's mode when it closes.
accessible press-after 屏幕分辨率设置工具 "打开 屏幕分辨率设置工具"
accessible window 更改分辨率 >/dev/null
accessible set-text 请选择一种分辨率 "800*600*16位真彩色"
accessible press-after 请选择一种分辨率 立即更改
expect_mode 800x600
alive "after the switch"
accessible press-after 请选择一种分辨率 关闭
expect_mode 1280x1024
accessible no-window 更改分辨率 5
echo "mutter switched to 800x600 and back to 1280x1024"

# 2. The magnifier, with the pointer moved in mutter's window where no window of the program is (mutter puts
# them at the top left; these places are clear of them in the middle too).
accessible press-after 屏幕放大镜 "打开 屏幕放大镜"
magnifier_caption >/dev/null
for spot in "1000 800" "1180 930"; do
  read -r x y <<<"$spot"
  xdotool mousemove "$x" "$y"
  wanted="坐标值（$((x - 50)),$((y - 50))）   青禾软件"
  if ! accessible window "$wanted" 10 >/dev/null 2>&1; then
    echo "expected the caption '$wanted', it is '$(magnifier_caption 0.5)';" \
      "the view's message is '$(view_message)'" >&2
    exit 1
  fi
  sleep 0.5
  shot=$SHOTS/magnifier-$x-$y.png
  import -window root "$shot"
  # Pixels showing the backdrop near the pointer, away from it: the view's copy, centred on the pointer.
  read -r copies middle_x middle_y \
    <<<"$(/usr/bin/python3 "$QH_E2E_DIR/position_window.py" copies "$shot" "$x" "$y")"
  off_x=$((middle_x - x)) off_y=$((middle_y - y))
  if [ "$copies" -lt 20000 ] || [ "${off_x#-}" -gt 10 ] || [ "${off_y#-}" -gt 10 ]; then
    echo "the view does not show the screen around $x,$y: $copies pixels elsewhere show around" \
      "$middle_x,$middle_y ($shot)" >&2
    exit 1
  fi
  echo "pointer at $x,$y: the caption '$wanted'; the view shows the screen around it ($copies pixels)"
done
if ! grep -q '"cursor_mode": 4' "$WORK/desktop-portal.log"; then
  echo "the program did not ask for the pointer as metadata" >&2
  exit 1
fi
# The portal's question would stand over the magnifier: a handle mutter exported for its window.
if ! grep -q '"parent_window": "wayland:[^"]' "$WORK/desktop-portal.log"; then
  echo "the portal was not told the magnifier's window: $(grep parent_window "$WORK/desktop-portal.log")" >&2
  exit 1
fi
alive "with mutter's screen cast"
