#!/usr/bin/env bash
# The scheduler's reminder on a Wayland desktop: a headless sway of the test's own, with XWayland, where the
# program runs, and a notification server of the test's own on a private bus. When the reminder comes up the
# server gets the same text with the postpone choices as actions; the server then picks "推迟5分钟" as a user
# would, and the popup and the notification go while the task keeps counting. Every power command is a
# recording stub (lib.sh), and the task is never let run out.
source "$QH_E2E_DIR/lib.sh"
source "$QH_E2E_DIR/scheduler.sh"
source "$QH_E2E_DIR/wayland.sh"

for tool in sway Xwayland xhost setpriv dbus-daemon; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed"
    exit 0
  fi
done
if ! /usr/bin/python3 -c 'import gi; gi.require_version("Gio", "2.0")' 2>/dev/null; then
  echo "SKIP: python3-gi is not installed"
  exit 0
fi

# The program goes first, then the notification server, the compositor and the bus.
stop_all() {
  local status=$?
  if [ "$status" -ne 0 ]; then
    echo "--- the notification server's log:" >&2
    cat "$NOTES" >&2 2>/dev/null || true
  fi
  if [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null; then wait "$APP_PID" 2>/dev/null || true; fi
  [ ${#HELPER_PIDS[@]} -eq 0 ] || kill "${HELPER_PIDS[@]}" 2>/dev/null || true
  stop_headless_sway
  stop_private_bus
  cleanup "$status" # shows the program's output after a failure
}
trap stop_all EXIT

NOTES=$WORK/notifications.log
: >"$NOTES"
start_private_bus
start_headless_sway
export QT_QPA_PLATFORM=xcb

run_helper /usr/bin/python3 "$QH_E2E_DIR/notification_server.py" "$NOTES" postpone-5m
for _ in $(seq 50); do
  grep -q '"call": "ready"' "$NOTES" && break
  sleep 0.1
done
grep -q '"call": "ready"' "$NOTES" || { echo "the notification server did not start" >&2; exit 1; }

# Prints the field of the first logged call of this kind, as JSON.
logged() {
  /usr/bin/python3 - "$NOTES" "$1" "$2" <<'PY'
import json, sys
for line in open(sys.argv[1], encoding="utf-8"):
    entry = json.loads(line)
    if entry["call"] == sys.argv[2]:
        print(json.dumps(entry.get(sys.argv[3]), ensure_ascii=False, sort_keys=True))
        break
PY
}
wait_for_call() {
  for _ in $(seq "${2:-100}"); do
    grep -q "\"call\": \"$1\"" "$NOTES" && return 0
    sleep 0.1
  done
  echo "the notification server got no $1" >&2
  return 1
}
expect_logged() {
  local call=$1 field=$2 wanted=$3 value
  value=$(logged "$call" "$field")
  [ "$value" = "$wanted" ] || { echo "$call $field: expected $wanted, got $value" >&2; exit 1; }
}

start_app >/dev/null
# A five-minute countdown: less than five minutes are left at the first tick, so the reminder comes.
scheduler=$(open_scheduler)
start_countdown "$scheduler" 1440 5
wait_for_window "消息" 40 >/dev/null
wait_for_call Notify

expect_logged Notify app_name '"青禾工具箱"'
expect_logged Notify replaces_id 0
expect_logged Notify app_icon '"cn.qinghe.toolbox"'
expect_logged Notify summary '"青禾工具箱-关机小工具 提示您："'
expect_logged Notify actions '["default", "打开关机工具", "postpone-5m", "推迟5分钟", "postpone-15m", "推迟15分钟", "postpone-30m", "推迟30分钟", "postpone-1h", "推迟一小时", "postpone-4h", "推迟四小时"]'
expect_logged Notify expire_timeout 0
expect_logged Notify hint_types '{"desktop-entry": "s", "resident": "b", "urgency": "y"}'
expect_logged Notify hints '{"desktop-entry": "cn.qinghe.toolbox", "resident": true, "urgency": 2}'
body=$(logged Notify body)
[[ $body =~ ^\"还有0小时4分钟5[0-9]秒执行预定操作，请保存好应保存的文件，以免工作信息丢失！\"$ ]] ||
  { echo "unexpected notification text: $body" >&2; exit 1; }
id=$(logged Notify id)
echo "the reminder's notification ($id) came with the popup"

# The server picks "推迟5分钟": the popup goes at once, and the program closes its notification.
wait_for_call ActionInvoked 50
wait_for_call CloseNotification 50
expect_logged CloseNotification id "$id"
window_gone "消息" || { echo "the popup stayed after the postpone from the notification" >&2; exit 1; }
alive "after the postpone from the notification"
# The task counts on with five more minutes: no reminder, no notification, no power command for now.
sleep 0.5
last=$(grep -c '"call": "Notify"' "$NOTES")
sleep 1.5
[ "$(grep -c '"call": "Notify"' "$NOTES")" = "$last" ] ||
  { echo "the notification came back after the postpone" >&2; exit 1; }
if xdotool search --onlyvisible --name "^消息\$" >/dev/null 2>&1; then
  echo "the popup came back after the postpone" >&2
  exit 1
fi
[ ! -s "$STUB_LOG" ] || { echo "a command ran: $(cat "$STUB_LOG")" >&2; exit 1; }
alive "while the postponed task counts"
echo "postponed from the notification: popup and notification gone, the task counts on"
