#!/usr/bin/env bash
# The scheduler's reminder under XWayland where X windows go where they ask to (an Xwayland of the test's
# own, rootful on a headless sway, with no X window manager): the popup slides up as on X11, and no desktop
# notification is sent. Where the compositor puts the popup elsewhere (sway's own XWayland centres X
# windows), test_wayland_reminder.sh sees it rest with the notification. Every power command is a recording
# stub (lib.sh), and the task is never let run out.
source "$QH_E2E_DIR/lib.sh"
source "$QH_E2E_DIR/scheduler.sh"
source "$QH_E2E_DIR/wayland.sh"
source "$QH_E2E_DIR/notifications.sh"

skip_unless_installed sway Xwayland xhost setpriv dbus-daemon
if ! /usr/bin/python3 -c 'import gi; gi.require_version("Gio", "2.0")' 2>/dev/null; then
  echo "SKIP: python3-gi is not installed"
  exit 0
fi

stop_all() {
  local status=$?
  stop_app
  [ ${#HELPER_PIDS[@]} -eq 0 ] || kill "${HELPER_PIDS[@]}" 2>/dev/null || true
  stop_rootful_xwayland
  stop_headless_sway
  stop_private_bus
  cleanup "$status" # shows the program's output after a failure
}
trap stop_all EXIT

NOTES=$WORK/notifications.log
: >"$NOTES"
start_private_bus
start_headless_sway
start_rootful_xwayland
export QT_QPA_PLATFORM=xcb
run_helper /usr/bin/python3 "$QH_E2E_DIR/notification_server.py" "$NOTES"
wait_for_call ready 50

start_app >/dev/null
scheduler=$(open_scheduler)
start_countdown "$scheduler" 1440 5
popup=$(wait_for_window "消息" 40)
eval "$(xdotool getdisplaygeometry --shell)"
expect_popup_slides_in "$popup" "$HEIGHT" 0
screenshot xwayland-popup
if grep -q '"call": "Notify"' "$NOTES"; then
  echo "a notification came although the popup slid in: $(cat "$NOTES")" >&2
  exit 1
fi
[ ! -s "$STUB_LOG" ] || { echo "a command ran: $(cat "$STUB_LOG")" >&2; exit 1; }
alive "with the popup resting"
echo "under XWayland the popup slid in where it asked to go, without a notification"
