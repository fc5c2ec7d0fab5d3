# Helpers for the end-to-end tests. Source it first; it sets up a work folder, the stubs and the app copy.
set -euo pipefail

# The program under test: from a build folder (tests/e2e/run.sh sets QH_BUILD_DIR), run as a copy with its data
# beside it; or an installed one (QH_INSTALLED_PROGRAM, an absolute path), whose data stays read-only in its
# prefix while the user's files go to $HOME/.local/share/qinghe-toolbox. Nothing is copied from anything else.
if [ -n "${QH_INSTALLED_PROGRAM:-}" ]; then
  if [[ $QH_INSTALLED_PROGRAM != /* ]] || [ ! -x "$QH_INSTALLED_PROGRAM" ] || [[ ${HOME:-} != /?* ]] ||
    [ ! -d "$HOME" ] || [ -n "${XDG_DATA_HOME:-}" ]; then
    echo "QH_INSTALLED_PROGRAM ('$QH_INSTALLED_PROGRAM') must be an absolute path to the installed program," \
      "run with an absolute HOME that exists and no XDG_DATA_HOME" >&2
    exit 1
  fi
elif [ -z "${QH_BUILD_DIR:-}" ] || [ ! -d "$QH_BUILD_DIR" ] || [ ! -x "$QH_BUILD_DIR/qinghe-toolbox" ] ||
  [ ! -d "$QH_BUILD_DIR/system" ]; then
  echo "QH_BUILD_DIR ('${QH_BUILD_DIR:-}') is not a build folder holding qinghe-toolbox and system/;" \
    "run the tests with tests/e2e/run.sh <build folder>" >&2
  exit 1
fi

WORK=$(mktemp -d /tmp/qh-e2e.XXXXXX)
readonly WORK
# Removes the work folder made here, and nothing else.
remove_work() {
  case "$WORK" in
  /tmp/qh-e2e.??????) if [ -d "$WORK" ]; then rm -rf -- "$WORK"; fi ;;
  esac
}
trap remove_work EXIT
# A runtime folder of the test's own: what the program keeps there (the socket through which a later start
# finds it) goes with the test.
export XDG_RUNTIME_DIR=$WORK/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
STUBS=$WORK/stubs
STUB_LOG=$WORK/stub.log
APP_DIR=$WORK/app
SHOTS=${QH_SHOTS_DIR:-$WORK/shots}
mkdir -p "$STUBS" "$APP_DIR" "$SHOTS"
: >"$STUB_LOG"
export STUB_LOG

source "$(dirname "${BASH_SOURCE[0]}")/harness.sh"
source "$(dirname "${BASH_SOURCE[0]}")/stubs.sh"
make_stubs() { make_recording_stubs "$STUBS" "$STUB_LOG" "$@"; }
# A stub that records its call like the others, then refuses: prints TEXT on its error output and exits with
# STATUS (as systemctl does for a user without the right to power off).
make_refusing_stub() {
  local name=$1 text=$2 status=$3
  write_recorder "$STUBS" "$STUB_LOG" "$name" "printf '%s\\n' '$text' >&2; exit $status"
}
# A stub that records its call, then never answers.
make_hanging_stub() { write_recorder "$STUBS" "$STUB_LOG" "$1" "exec sleep 600"; }
wrap_program() {
  local real
  real=$(command -v "$1") && [ "$real" != "$STUBS/$1" ] || { echo "no program $1 to wrap" >&2; return 1; }
  write_recorder "$STUBS" "$STUB_LOG" "$1" "exec '$real' \"\$@\""
}

# Everything that could power off, reboot, end the session, reach the network or open a browser
# is always a stub here, whatever a test asks for.
make_stubs "${RISKY_PROGRAMS[@]}"
export PATH="$STUBS:$PATH"
export XDG_CURRENT_DESKTOP=${XDG_CURRENT_DESKTOP:-}
export QT_LOGGING_RULES="qt.qpa.*=false"
# The Python helpers beside the tests leave no compiled copies in the source tree.
export PYTHONDONTWRITEBYTECODE=1

# Ends the test, passed, with a line saying why, unless every program named is installed.
skip_unless_installed() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null; then
      echo "SKIP: $tool is not installed"
      exit 0
    fi
  done
}
# The same for Qt's Wayland platform, which runs the program as a native Wayland client.
skip_unless_qt_wayland() {
  if ! compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null; then
    echo "SKIP: Qt's Wayland platform (qt6-wayland) is not installed"
    exit 0
  fi
}

# APP_BIN is the program started; DATA_DIR the folder its files are written to.
if [ -n "${QH_INSTALLED_PROGRAM:-}" ]; then
  APP_BIN=$QH_INSTALLED_PROGRAM
  DATA_DIR=$HOME/.local/share/qinghe-toolbox
else
  cp "$QH_BUILD_DIR/qinghe-toolbox" "$APP_DIR/"
  [ -e "$QH_BUILD_DIR/qinghe-toolbox-player" ] && cp "$QH_BUILD_DIR/qinghe-toolbox-player" "$APP_DIR/"
  cp -r "$QH_BUILD_DIR/system" "$APP_DIR/"
  for module in "$QH_BUILD_DIR"/*.so; do [ -e "$module" ] && cp "$module" "$APP_DIR/"; done
  APP_BIN=$APP_DIR/qinghe-toolbox
  DATA_DIR=$APP_DIR
fi

# Starts the program and waits for its main window. Call it directly (not in $(...)): it sets APP_PID
# and MAIN_WIN in this shell. It also prints the window id.
APP_PID=
MAIN_WIN=
start_app() {
  "$APP_BIN" >"$WORK/app.log" 2>&1 &
  APP_PID=$!
  MAIN_WIN=$(wait_for_window "青禾工具箱")
  echo "$MAIN_WIN"
}

# Ends the program started last, if it still runs.
stop_app() {
  stop_process "$APP_PID"
  APP_PID=
}

source "$(dirname "${BASH_SOURCE[0]}")/x11.sh"

# Prints the text of the program's message box with this title, read through the accessibility bus
# (AT-SPI), exactly as the box holds it. Needs a session bus (run.sh gives each test its own).
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
E2E_LIB_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
message_text() {
  /usr/bin/python3 "$E2E_LIB_DIR/message_text.py" "$1"
}

# Drives the program through the accessibility bus (see accessible.py). On a loaded machine the bus's
# launcher has been seen not to answer a new client in time; the client then ends before it has done
# anything, and is started again.
accessible() {
  local status errors
  errors=$(mktemp "$WORK/accessible.XXXXXX")
  for _ in 1 2 3; do
    if /usr/bin/python3 "$E2E_LIB_DIR/accessible.py" "$@" 2>"$errors"; then status=0; else status=$?; fi
    grep -q "Couldn't connect to accessibility bus" "$errors" || break
    sleep 1
  done
  cat "$errors" >&2
  rm -f "$errors"
  return "$status"
}
# The magnifier view's line, read through the accessibility bus; empty while it shows the screen.
view_message() { accessible description 放大视图 0.5 2>/dev/null || true; }

# The last step of stop_all: after a failure the program's last words, then the work folder goes.
cleanup() {
  if [ "$1" -ne 0 ] && [ -s "$WORK/app.log" ]; then
    echo "--- the program's output:" >&2
    tail -n 20 "$WORK/app.log" >&2
  fi
  remove_work
}
trap stop_all EXIT
