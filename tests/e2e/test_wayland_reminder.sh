#!/usr/bin/env bash
# The scheduler's reminder on a Wayland desktop: a headless sway of the test's own, with XWayland, where the
# program runs, and a notification server of the test's own on a private bus. sway centres X windows, so the
# popup gives up its slide and rests; when the reminder comes up the server gets the same text with the
# postpone choices as actions, then picks "推迟5分钟" as a user would, and the popup and the notification go
# while the task keeps counting. Then the program runs on an Xwayland of the test's own, rootful on the same
# sway, with no X window manager: X windows go where they ask to go there, so the popup slides up as on X11
# and no notification is sent. Every power command is a recording stub (lib.sh), and no task is let run out.
source "$QH_E2E_DIR/lib.sh"
source "$QH_E2E_DIR/scheduler.sh"
source "$QH_E2E_DIR/wayland.sh"
source "$QH_E2E_DIR/notifications.sh"

skip_unless_installed sway Xwayland xhost setpriv dbus-daemon
if ! /usr/bin/python3 -c 'import gi; gi.require_version("Gio", "2.0")' 2>/dev/null; then
  echo "SKIP: python3-gi is not installed"
  exit 0
fi

NOTES=$WORK/notifications.log
: >"$NOTES"
on_failure show_log "$NOTES" 1000 # the notification server's whole log
start_private_bus
start_headless_sway
export QT_QPA_PLATFORM=xcb

run_helper /usr/bin/python3 "$QH_E2E_DIR/notification_server.py" "$NOTES" postpone-5m
wait_for_call ready 5

start_app >/dev/null
# A five-minute countdown: less than five minutes are left at the first tick, so the reminder comes.
scheduler=$(open_scheduler)
start_countdown "$scheduler" 1440 5
wait_for_window "消息" 4 >/dev/null
wait_for_call Notify

expect_reminder_notify
id=$(logged Notify id)
echo "the reminder's notification ($id) came with the popup"

# The server picks "推迟5分钟": the popup goes at once, and the program closes its notification.
wait_for_call ActionInvoked 5
wait_for_call CloseNotification 5
expect_logged CloseNotification id "$id"
window_gone "消息" || { echo "the popup stayed after the postpone from the notification" >&2; exit 1; }
alive "after the postpone from the notification"
# The task counts on with five more minutes: no reminder, no notification, no power command for now.
expect_no_new_notify
if xdotool search --onlyvisible --name "^消息\$" >/dev/null 2>&1; then
  echo "the popup came back after the postpone" >&2
  exit 1
fi
[ ! -s "$STUB_LOG" ] || { echo "a command ran: $(cat "$STUB_LOG")" >&2; exit 1; }
alive "while the postponed task counts"
echo "postponed from the notification: popup and notification gone, the task counts on"
stop_app

# On the rootful Xwayland the popup's window goes where it asks.
start_rootful_xwayland
notes_before=$(grep -c '"call": "Notify"' "$NOTES")
start_app >/dev/null
scheduler=$(open_scheduler)
start_countdown "$scheduler" 1440 5
popup=$(wait_for_window "消息" 4)
eval "$(xdotool getdisplaygeometry --shell)"
expect_popup_slides_in "$popup" "$HEIGHT" 0
screenshot xwayland-popup
[ "$(grep -c '"call": "Notify"' "$NOTES")" = "$notes_before" ] ||
  { echo "a notification came although the popup slid in" >&2; exit 1; }
[ ! -s "$STUB_LOG" ] || { echo "a command ran: $(cat "$STUB_LOG")" >&2; exit 1; }
alive "with the popup resting"
echo "on an Xwayland that leaves X windows where they ask, the popup slid in, without a notification"
