#!/usr/bin/env bash
# The resolution switcher changes the real display mode: Xvfb cannot, so this test starts an X server of
# its own (Xorg with the dummy video driver and its own mode list, on a display number the server picks
# free) and runs the program there. It never touches the display it was started on.
source "$QH_E2E_DIR/lib.sh"

if [ ! -e /usr/lib/xorg/modules/drivers/dummy_drv.so ] || ! command -v Xorg >/dev/null; then
  echo "skipped: Xorg with the dummy video driver is not installed"
  exit 0
fi
if [ "$(id -u)" != 0 ]; then
  echo "skipped: Xorg takes a configuration file of our own only from root"
  exit 0
fi

XDIR=$WORK/xorg
mkdir -p "$XDIR/conf.d"
cat >"$XDIR/xorg.conf" <<'CONF'
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoAddGPU" "false"
  Option "DontVTSwitch" "true"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 32768
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0 - 1000.0
  VertRefresh 5.0 - 200.0
  Modeline "1280x1024" 108.00 1280 1328 1440 1688 1024 1025 1028 1066 +hsync +vsync
  Modeline "1024x768" 65.00 1024 1048 1184 1344 768 771 777 806 -hsync -vsync
  Modeline "800x600" 40.00 800 840 968 1056 600 601 605 628 +hsync +vsync
  Modeline "640x480" 25.18 640 656 752 800 480 490 492 525 -hsync -vsync
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Modes "1280x1024" "1024x768" "800x600" "640x480"
    Virtual 1280 1024
  EndSubSection
EndSection
CONF

# The server chooses a free display number and writes it to descriptor 3.
Xorg -config "$XDIR/xorg.conf" -configdir "$XDIR/conf.d" -noreset -nolisten tcp -novtswitch -sharevts \
  -logfile "$XDIR/Xorg.log" -displayfd 3 3>"$XDIR/display" >"$XDIR/server.out" 2>&1 &
XORG_PID=$!
# The program goes first, then the server it runs on.
stop_all() {
  stop_app
  kill "$XORG_PID" 2>/dev/null || true
  wait "$XORG_PID" 2>/dev/null || true
  cleanup
}
trap stop_all EXIT

for _ in $(seq 100); do
  [ -s "$XDIR/display" ] && break
  kill -0 "$XORG_PID" 2>/dev/null || break
  sleep 0.1
done
if [ ! -s "$XDIR/display" ]; then
  echo "the dummy X server did not start:" >&2
  tail -n 20 "$XDIR/server.out" >&2
  exit 1
fi
DISPLAY=":$(head -n 1 "$XDIR/display")"
export DISPLAY
echo "dummy X server on $DISPLAY"

screen_size() { xrandr --current | sed -n 's/^Screen 0:.* current \([0-9]*\) x \([0-9]*\),.*/\1x\2/p'; }
expect_size() { expect_output "the screen" "$1" screen_size; }

expect_size 1280x1024

start_app >"$WORK/main.id"
main=$(cat "$WORK/main.id")
# "功能大全" tab, then "打开" in the row of the resolution tool.
click_in "$main" 185 57
click_in "$main" 542 436
switcher=$(wait_for_window "更改分辨率")
screenshot resolution-opened

# Pick "800*600*16位真彩色" (three below the first item) and click "立即更改".
click_in "$switcher" 150 49
xdotool key --clearmodifiers Down Down Down
sleep 0.2
click_in "$switcher" 108 151
expect_size 800x600
# The colour depth of an X screen is fixed: the 16 bits of the mode leave it as it was.
depth=$(xdpyinfo | sed -n 's/.*depth of root window: *\([0-9]*\) planes.*/\1/p')
[ "$depth" = 24 ] || { echo "the depth changed to $depth" >&2; exit 1; }
screenshot resolution-800x600

# "关闭" restores the size at load and brings the main window back.
click_in "$switcher" 227 151
expect_size 1280x1024
window_gone "更改分辨率"
wait_for_window "青禾工具箱" >/dev/null
screenshot resolution-closed
echo "switched to 800x600 and back to 1280x1024"
