# An X server of the test's own whose display mode may change: Xorg with the dummy video driver and its own
# mode list (1280x1024, 1024x768, 800x600, 640x480), on a display number the server picks free. Source it,
# then call start_dummy_xorg: it sets XORG_PID and exports DISPLAY, and the test's end stops the server (stop_all).
# Needs root (Xorg takes a configuration file of our own only from root) and WORK.

# Ends the test, passed, with a line saying why, where such a server cannot start here.
skip_unless_dummy_xorg() {
  if [ ! -e /usr/lib/xorg/modules/drivers/dummy_drv.so ] || ! command -v Xorg >/dev/null; then
    echo "skipped: Xorg with the dummy video driver is not installed"
    exit 0
  fi
  if [ "$(id -u)" != 0 ]; then
    echo "skipped: Xorg takes a configuration file of our own only from root"
    exit 0
  fi
}

start_dummy_xorg() {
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
  on_stop stop_process "$XORG_PID"

  wait_until --while "$XORG_PID" 10 "the dummy X server did not start:" display_written "$XDIR/display" >/dev/null ||
    { tail -n 20 "$XDIR/server.out" >&2; exit 1; }
  DISPLAY=":$(display_written "$XDIR/display")"
  export DISPLAY
  echo "dummy X server on $DISPLAY"
}

# "WxH" of the X screen now.
screen_size() { xrandr --current | sed -n 's/^Screen 0:.* current \([0-9]*\) x \([0-9]*\),.*/\1x\2/p'; }
