# What both end-to-end libraries (tests/e2e/lib.sh and tests/windows/e2e/lib.sh) share: waiting until something
# holds, and ending a test with everything it started. The library that sources it defines stop_app (ends the
# program) and cleanup STATUS (its last words, and its work folder goes), and sets `trap stop_all EXIT`.

# wait_until [--every STEP] [--while PID] SECONDS DESCRIPTION COMMAND...
# Runs COMMAND until it succeeds: SECONDS / STEP tries at most, STEP seconds apart (0.1 unless given), and no
# more once process PID has ended. Fails when COMMAND never succeeded, saying DESCRIPTION on the error output
# (nothing when it is empty). COMMAND runs in this shell, so what it sets stays set; its words are expanded once,
# before the first try, so a condition that must read something anew each time is a function.
wait_until() {
  local wait_step=0.1 wait_pid='' wait_ms wait_step_ms wait_tries wait_try wait_description
  while [ $# -gt 0 ]; do
    case $1 in
    --every) wait_step=$2 ;;
    --while) wait_pid=$2 ;;
    *) break ;;
    esac
    shift 2
  done
  thousandths wait_ms "$1"
  thousandths wait_step_ms "$wait_step"
  wait_tries=$(((wait_ms + wait_step_ms / 2) / wait_step_ms))
  [ "$wait_tries" -gt 0 ] || wait_tries=1
  wait_description=$2
  shift 2
  for ((wait_try = 1; ; wait_try++)); do
    "$@" && return 0
    [ "$wait_try" -lt "$wait_tries" ] || break
    [ -z "$wait_pid" ] || kill -0 "$wait_pid" 2>/dev/null || break
    sleep "$wait_step"
  done
  [ -z "$wait_description" ] || echo "$wait_description" >&2
  return 1
}

# Sets the variable NAME to SECONDS (such as 2, 0.5 or 0.02) in thousandths, without starting a process: a test
# that follows a moving window cannot spare the time. thousandths NAME SECONDS
thousandths() {
  local -n into=$1
  local whole=${2%%.*} fraction=
  [[ $2 != *.* ]] || fraction=${2#*.}
  fraction=${fraction}000
  into=$((10#${whole:-0} * 1000 + 10#${fraction:0:3}))
}

# Whether COMMAND prints exactly TEXT: prints TEXT COMMAND...
prints() {
  local wanted=$1
  shift
  [ "$("$@")" = "$wanted" ]
}

# Whether the process has ended.
process_ended() { ! kill -0 "$1" 2>/dev/null; }

# Ends the processes given (empty ones are passed over) and waits for those that are children of this shell.
stop_process() {
  local pid
  for pid in "$@"; do [ -z "$pid" ] || kill "$pid" 2>/dev/null || true; done
  for pid in "$@"; do [ -z "$pid" ] || wait "$pid" 2>/dev/null || true; done
}

# Starts a helper program (a page server, a window manager, another X server) in the background; it ends with
# the test.
HELPER_PIDS=()
run_helper() {
  "$@" &
  HELPER_PIDS+=($!)
}

# What else stop_all does. on_stop COMMAND... adds a command that stops something the test started (a desktop's
# services, a compositor, a bus); these run after the program and what run_helper started have been ended, the
# last added first. on_failure COMMAND... adds a command that shows something (a log) when the test has failed,
# before anything is stopped. Each command is added once, however often it is asked for.
STOP_STEPS=()
FAILURE_STEPS=()
on_stop() { add_once STOP_STEPS "$@"; }
on_failure() { add_once FAILURE_STEPS "$@"; }
add_once() {
  local -n steps=$1
  local step added
  shift
  added=$(printf '%q ' "$@")
  for step in "${steps[@]}"; do [ "$step" != "$added" ] || return 0; done
  steps+=("$added")
}

# Prints the last lines (20, or LINES) of a log on the error output, under its name: show_log FILE [LINES]
show_log() {
  echo "--- $(basename "$1"):" >&2
  tail -n "${2:-20}" "$1" >&2 2>/dev/null || true
}

# The end of every test (its EXIT trap). Under set -e a command that only sets $? would end the trap, so each
# step may fail.
stop_all() {
  local status=$? step i
  if [ "$status" -ne 0 ]; then
    for step in "${FAILURE_STEPS[@]}"; do eval "$step" || true; done
  fi
  stop_app || true
  [ ${#HELPER_PIDS[@]} -eq 0 ] || kill "${HELPER_PIDS[@]}" 2>/dev/null || true
  for ((i = ${#STOP_STEPS[@]} - 1; i >= 0; i--)); do eval "${STOP_STEPS[i]}" || true; done
  cleanup "$status"
}
