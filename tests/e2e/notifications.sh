# Helpers for tests of the desktop notifications the program sends; source lib.sh first and set NOTES to the
# log of notification_server.py or notification_monitor.py (one JSON line per call).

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

# Waits for a call of this kind, 10 s or the seconds given.
wait_for_call() { wait_until "${2:-10}" "no $1 in the notification log" grep -q "\"call\": \"$1\"" "$NOTES"; }

expect_logged() {
  local call=$1 field=$2 wanted=$3 value
  value=$(logged "$call" "$field")
  [ "$value" = "$wanted" ] || { echo "$call $field: expected $wanted, got $value" >&2; exit 1; }
}

# The first Notify is the reminder of a five-minute countdown at its first tick: its text, the postpone
# choices as actions, and the hints that keep it on screen until answered.
expect_reminder_notify() {
  local body
  expect_logged Notify app_name '"青禾工具箱"'
  expect_logged Notify replaces_id 0
  expect_logged Notify app_icon '"cn.qinghe.toolbox"'
  expect_logged Notify summary '"青禾工具箱-关机小工具 提示您："'
  expect_logged Notify actions '["default", "打开关机工具", "postpone-5m", "推迟5分钟", "postpone-15m", "推迟15分钟", "postpone-30m", "推迟30分钟", "postpone-1h", "推迟一小时", "postpone-4h", "推迟四小时"]'
  expect_logged Notify expire_timeout 0
  expect_logged Notify hint_types '{"desktop-entry": "s", "resident": "b", "urgency": "y"}'
  expect_logged Notify hints '{"desktop-entry": "cn.qinghe.toolbox", "resident": true, "urgency": 2}'
  body=$(logged Notify body)
  [[ $body =~ ^\"$REMINDER_TEXT\"$ ]] || { echo "unexpected notification text: $body" >&2; exit 1; }
}
# The reminder's text with under five minutes left, as a pattern.
REMINDER_TEXT='还有0小时4分钟5[0-9]秒执行预定操作，请保存好应保存的文件，以免工作信息丢失！'

# After a postpone the task counts on with more than five minutes left: no Notify comes for a while.
expect_no_new_notify() {
  local last
  sleep 0.5
  last=$(grep -c '"call": "Notify"' "$NOTES")
  sleep 1.5
  [ "$(grep -c '"call": "Notify"' "$NOTES")" = "$last" ] ||
    { echo "the notification came back after the postpone" >&2; exit 1; }
}
