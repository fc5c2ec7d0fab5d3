# A real window manager (openbox) for the tests of what the program tells it; source lib.sh first.
# Windows that do not place themselves go to the top left of the free area, not to the centre, so a window
# that forgets to centre itself shows. Alt+F4 asks the active window to close, as on a desktop.
start_window_manager() {
  command -v openbox >/dev/null || { echo "openbox is missing: run scripts/deps.sh" >&2; exit 1; }
  cat >"$WORK/openbox.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <placement><policy>Smart</policy><center>no</center></placement>
  <keyboard><keybind key="A-F4"><action name="Close"/></keybind></keyboard>
</openbox_config>
XML
  run_helper openbox --sm-disable --config-file "$WORK/openbox.xml" >"$WORK/openbox.log" 2>&1
  # 20 s: a busy machine may be slow to start it.
  wait_until 20 "the window manager did not start; its output:" window_manager_runs && return 0
  cat "$WORK/openbox.log" >&2
  exit 1
}
window_manager_runs() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
