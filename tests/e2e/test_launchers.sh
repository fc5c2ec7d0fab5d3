#!/usr/bin/env bash
# The page "系统工具" on a GNOME desktop: every button starts its stand-in (recorded by stubs on PATH),
# the CD tray alternates, the run box starts its text without a shell, and the close glyph ends the program.
source "$QH_E2E_DIR/lib.sh"

export XDG_CURRENT_DESKTOP=GNOME
make_stubs nautilus gnome-calculator gnome-text-editor gnome-control-center gnome-extensions-app hardinfo \
  gnome-font-viewer jstest-gtk gnome-software gnome-system-monitor dconf-editor gnome-tweaks

# Button, then the start of the stub call it must make. Rows follow the page order.
expectations=(
  "Command1|nautilus /"
  "Command2|nautilus /"
  "Command3|nautilus /"
  "Command4|nautilus /"
  "Command5|gnome-calculator"
  "Command6|gnome-text-editor"
  "Command34|x-www-browser"
  "Command7|gnome-control-center"
  "Command8|gnome-control-center datetime"
  "Command21|gnome-control-center sound"
  "Command25|gnome-control-center power"
  "Command51|gnome-extensions-app"
  "Command26|gnome-control-center background"
  "Command9|gnome-control-center display"
  "Command24|gnome-control-center screen"
  "Command23|gnome-control-center user-accounts"
  "Command46|gnome-control-center keyboard"
  "Command47|gnome-control-center mouse"
  "Command28|hardinfo"
  "Command42|gnome-font-viewer"
  "Command43|jstest-gtk"
  "Command44|gnome-control-center printers"
  "Command45|gnome-control-center info-overview"
  "Command27|gnome-control-center default-apps"
  "Command36|gnome-control-center region"
  "Command50|gnome-control-center printers"
  "Command22|gnome-software"
  "Command32|eject"
  "Command30|nautilus /"
  "Command31|gnome-system-monitor"
  "Command29|"
  "Command35|gnome-control-center network"
  "Command39|dconf-editor"
  "Command40|gnome-terminal"
  "Command41|gnome-terminal -- systemctl list-units --type=service"
  "Command38|gnome-terminal -- ping "
  "Command33|gnome-tweaks"
  "Command37|gnome-control-center network"
)

# The page's layout: four buttons of 137 × 41 px a row, 10 px apart; each group starts with a 26 px heading.
groups=(7 20 11)
positions=()
y=6
for count in "${groups[@]}"; do
  y=$((y + 26))
  for ((i = 0; i < count; i++)); do
    positions+=("$((12 + (i % 4) * 147 + 68)) $((y + 20))")
    [ $((i % 4)) -eq 3 ] && y=$((y + 51))
  done
  [ $((count % 4)) -ne 0 ] && y=$((y + 51))
done
run_box_y=$((y + 4 + 37))

# Whether the stub log holds more than this many calls.
more_calls_than() { [ "$(wc -l <"$STUB_LOG")" -gt "$1" ]; }

start_app >/dev/null
win=$MAIN_WIN
page_top=112
click_in "$win" 113 57 # tab "系统工具"
screenshot launchers-tools

scrolled=0
for index in "${!expectations[@]}"; do
  IFS='|' read -r name expected <<<"${expectations[$index]}"
  read -r bx by <<<"${positions[$index]}"
  if [ "$by" -gt 340 ] && [ "$scrolled" -eq 0 ]; then
    # Drag the scroll bar's thumb to the bottom: the page shows its lower part (value 5400 = 360 px).
    eval "$(xdotool getwindowgeometry --shell "$win")"
    xdotool mousemove $((X + 607)) $((Y + page_top + 40)) mousedown 1
    xdotool mousemove $((X + 607)) $((Y + page_top + 200)) sleep 0.1 mousemove $((X + 607)) $((Y + page_top + 351))
    xdotool mouseup 1
    sleep 0.3
    scrolled=360
    screenshot launchers-tools-scrolled
  fi
  before=$(wc -l <"$STUB_LOG")
  click_in "$win" "$bx" $((page_top + by - scrolled))
  [ -z "$expected" ] && continue # System Information has its own test
  wait_until 3 "" more_calls_than "$before" || true
  got=$(tail -n 1 "$STUB_LOG")
  if ! more_calls_than "$before" || [[ "$got" != "$expected"* ]]; then
    echo "$name: expected a call starting with '$expected', got '$got'" >&2
    screenshot "launchers-failed-$name"
    exit 1
  fi
done

# The tray was opened above; a second click closes it.
read -r bx by <<<"${positions[27]}"
click_in "$win" "$bx" $((page_top + by - scrolled))
expect_stub "^eject -t$"

# The run box: the text is one program and its arguments, never shell syntax.
click_in "$win" 300 $((page_top + run_box_y - scrolled))
xdotool type --delay 20 'ping 127.0.0.1 ; echo $(id) | cat'
xdotool key Return
expect_stub '^ping 127.0.0.1 ; echo $(id) | cat$'

# The close glyph ends the program.
click_in "$win" 597 12
app_exited
echo "launcher buttons, tray, run box and close checked"
