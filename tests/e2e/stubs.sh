# Recording stubs: stand-ins, first on PATH, for programs the toolbox starts. A stub appends its name and
# arguments to a log, one line per call, and exits 0; a recording wrapper appends the same line and then runs
# the real program. Sourced by tests/e2e/lib.sh and scripts/make-stubs.sh.

# Everything that could power off, reboot, end the session, reach the network or open a browser.
RISKY_PROGRAMS=(systemctl loginctl shutdown poweroff reboot halt gnome-session-quit xfce4-session-logout qdbus
  qdbus-qt5 qdbus6 dbus-send ping xdg-open x-www-browser firefox chromium eject
  x-terminal-emulator xterm gnome-terminal konsole xfce4-terminal)

# The second line of every stub made here.
STUB_MARK="# A recording stub made for qinghe-toolbox (tests/e2e/stubs.sh)."

# write_recorder FOLDER LOG NAME LAST_LINE: the stub FOLDER/NAME, logging to LOG, then running LAST_LINE.
write_recorder() {
  local folder=$1 log=$2 name=$3 last_line=$4
  cat >"$folder/$name" <<STUB
#!/bin/sh
$STUB_MARK
printf '%s' "$name" >>"$log"
for a in "\$@"; do printf ' %s' "\$a" >>"$log"; done
printf '\n' >>"$log"
$last_line
STUB
  chmod +x "$folder/$name"
}

# make_recording_stubs FOLDER LOG NAME…
make_recording_stubs() {
  local folder=$1 log=$2 name
  shift 2
  for name in "$@"; do write_recorder "$folder" "$log" "$name" ""; done
}
