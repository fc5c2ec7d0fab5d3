#!/usr/bin/env bash
# The scheduler's reminder on GNOME: this test starts a headless gnome-shell of its own (no XWayland) with a
# session bus and a system bus of its own, and its runtime, home and settings in the work folder; the program
# runs there as a Wayland client, driven through the accessibility bus. When the reminder comes, the program's
# Notify has to reach GNOME Shell's own notification service and be answered with a number, and the banner the
# shell shows has to hold the same text. A click on the banner's "推迟5分钟" has to postpone the task as the
# popup's would: the popup and the notification go while the task keeps counting. The shell runs in its unsafe
# mode, which lets the test ask it what it shows and give it input (gnome_shell.py); notification_monitor.py
# watches the program's notification calls on the bus. Every power command is a recording stub (lib.sh), and
# the task is never let run out.
source "$QH_E2E_DIR/lib.sh"
source "$QH_E2E_DIR/wayland.sh"
source "$QH_E2E_DIR/notifications.sh"

SERVICE_FILES=/usr/share/dbus-1/services
skip_unless_installed gnome-shell gjs dbus-daemon
for service in org.gnome.Shell.Notifications org.a11y.Bus; do
  if [ ! -f "$SERVICE_FILES/$service.service" ]; then
    echo "SKIP: no $service to start ($SERVICE_FILES/$service.service)"
    exit 0
  fi
done
if ! /usr/bin/python3 -c 'import gi; gi.require_version("Gio", "2.0"); gi.require_version("Atspi", "2.0")' \
  2>/dev/null; then
  echo "SKIP: python3-gi or gir1.2-atspi-2.0 is not installed"
  exit 0
fi
skip_unless_qt_wayland

GNOME_DIR=$WORK/gnome
RUNTIME=$GNOME_DIR/runtime
DESKTOP_HOME=$GNOME_DIR/home
SERVICES=$GNOME_DIR/services
mkdir -p "$RUNTIME" "$DESKTOP_HOME" "$SERVICES"
chmod 700 "$RUNTIME"
# The buses may start the shell's notification service and the accessibility bus, nothing else.
cp "$SERVICE_FILES/org.gnome.Shell.Notifications.service" "$SERVICE_FILES/org.a11y.Bus.service" "$SERVICES/"
# A desktop where the welcome and the notice that the screen cannot lock were seen before: neither comes up.
mkdir -p "$DESKTOP_HOME/config/glib-2.0/settings" "$DESKTOP_HOME/data/gnome-shell"
printf '[org/gnome/shell]\nwelcome-dialog-last-shown-version=%s\n' "'999'" \
  >"$DESKTOP_HOME/config/glib-2.0/settings/keyfile"
: >"$DESKTOP_HOME/data/gnome-shell/lock-warning-shown"
NOTES=$WORK/notifications.log
: >"$NOTES"

# After a failure, the end of the shell's, the bus's and the monitor's logs.
for log in "$GNOME_DIR/gnome-shell.log" "$GNOME_DIR/session-bus.log" "$NOTES"; do on_failure show_log "$log" 25; done

# The desktop sees nothing of the caller's: its own folders, buses and settings (a file in its home), drawing
# in software, and the recording stubs first on its PATH.
DESKTOP_ENV=(env -i PATH="$STUBS:/usr/bin:/bin" HOME="$DESKTOP_HOME" XDG_RUNTIME_DIR="$RUNTIME"
  XDG_CONFIG_HOME="$DESKTOP_HOME/config" XDG_DATA_HOME="$DESKTOP_HOME/data" XDG_CACHE_HOME="$DESKTOP_HOME/cache"
  XDG_STATE_HOME="$DESKTOP_HOME/state" DBUS_SESSION_BUS_ADDRESS="unix:path=$GNOME_DIR/session-bus"
  DBUS_SYSTEM_BUS_ADDRESS="unix:path=$GNOME_DIR/system-bus" GSETTINGS_BACKEND=keyfile LIBGL_ALWAYS_SOFTWARE=1
  XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=wayland)
start_bus session "$GNOME_DIR/session-bus" "$SERVICES" "${DESKTOP_ENV[@]}"
start_bus system "$GNOME_DIR/system-bus" "" "${DESKTOP_ENV[@]}"
"${DESKTOP_ENV[@]}" gnome-shell --wayland --headless --no-x11 --unsafe-mode --virtual-monitor 1280x1024 \
  --wayland-display=wayland-qh >"$GNOME_DIR/gnome-shell.log" 2>&1 &
on_stop stop_process $!

# The program, the monitor and the test's own calls go to the same desktop.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$GNOME_DIR/session-bus" \
  DBUS_SYSTEM_BUS_ADDRESS="unix:path=$GNOME_DIR/system-bus" XDG_RUNTIME_DIR=$RUNTIME WAYLAND_DISPLAY=wayland-qh \
  QT_QPA_PLATFORM=wayland XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_TYPE=wayland
unset DISPLAY XAUTHORITY
gnome_shell() { /usr/bin/python3 "$QH_E2E_DIR/gnome_shell.py" "$@"; }

run_helper /usr/bin/python3 "$QH_E2E_DIR/notification_monitor.py" "$NOTES"
wait_for_call ready 5
# The program looks for a notification service as it starts: the shell's is there first.
gnome_shell ready 60
echo "$(gnome-shell --version) headless on $WAYLAND_DISPLAY, owning org.freedesktop.Notifications"

"$APP_BIN" >"$WORK/app.log" 2>&1 &
APP_PID=$!
SCHEDULER=青禾多功能关机小工具
accessible press-after 多功能关机小工具 "打开 多功能关机小工具"
gnome_shell window "$SCHEDULER" shown 10
# A five-minute countdown: less than five minutes are left at the first tick, so the reminder comes. The
# minutes list (two Tabs after "倒计时执行") is stepped down with the keyboard, as under X11; the shell types
# into the window it activated.
gnome_shell focus "$SCHEDULER"
accessible press-after "$SCHEDULER" 定时
accessible press-after "$SCHEDULER" 倒计时执行
accessible focus "$SCHEDULER" 倒计时执行
gnome_shell keys Tab 2
gnome_shell keys Down 5
accessible list-shows "$SCHEDULER" 2 05
accessible press-after "$SCHEDULER" 执行
gnome_shell window 消息 shown 4
wait_for_call Notify

expect_reminder_notify
[ "$(logged Notify error)" = null ] || { echo "the shell refused the Notify: $(logged Notify error)" >&2; exit 1; }
id=$(logged Notify id)
[[ $id =~ ^[1-9][0-9]*$ ]] || { echo "the shell answered the Notify with '$id', not a number" >&2; exit 1; }
echo "the reminder's notification reached the shell, which numbered it $id"

# The popup takes the focus on GNOME, and while one of the program's windows is active the shell only lists
# a resident notification of the program (its own window is taken to show it). The user turns to another
# program: with the next second's update the shell brings the notification up as a banner, with the first
# three postpone choices as buttons (GNOME Shell 43 shows three at most; a click on the message stands for
# "default"), and the user clicks "推迟5分钟" on it.
gnome_shell arm 推迟5分钟
gnome_shell unfocus
wait_for_call ActionInvoked 5 || { echo "the banners the shell showed: $(gnome_shell banners)" >&2; exit 1; }
banners=$(gnome_shell banners)
BANNERS=$banners ID=$id TEXT=$REMINDER_TEXT /usr/bin/python3 - <<'PY' || exit 1
import json, os, re, sys
clicked = [banner for banner in json.loads(os.environ["BANNERS"]) if banner.get("clicked")]
wanted = {"id": int(os.environ["ID"]), "title": "青禾工具箱-关机小工具 提示您：",
          "buttons": ["推迟5分钟", "推迟15分钟", "推迟30分钟"]}
if not clicked or any(clicked[0][key] != value for key, value in wanted.items()) or \
        not re.fullmatch(os.environ["TEXT"].replace("5[0-9]", "[0-9]+"), clicked[0]["body"]):
    sys.exit(f"the banners the shell showed: {os.environ['BANNERS']}")
PY
echo "the shell showed it as a banner, where 推迟5分钟 was clicked: $banners"

# The popup goes at once, and the program closes its notification.
expect_logged ActionInvoked id "$id"
expect_logged ActionInvoked action '"postpone-5m"'
wait_for_call CloseNotification 5
expect_logged CloseNotification id "$id"
wait_for_call NotificationClosed 5
expect_logged NotificationClosed reason 3
gnome_shell window 消息 gone 5
# Nothing of the reminder stays with the shell, on screen or in its list.
wait_until 3 "" prints "[]" gnome_shell listed ||
  { echo "the shell still holds notifications of the program: $(gnome_shell listed)" >&2; exit 1; }
alive "after the postpone from the shell's banner"
# The task counts on with five more minutes: no reminder, no notification, no power command for now.
expect_no_new_notify
gnome_shell window 消息 gone 0
[ ! -s "$STUB_LOG" ] || { echo "a command ran: $(cat "$STUB_LOG")" >&2; exit 1; }
alive "while the postponed task counts"
echo "postponed from the shell's banner: popup and notification gone, the task counts on"
