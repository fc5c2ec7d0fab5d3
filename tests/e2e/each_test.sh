# Runs every test_*.sh of a folder: run_each_test FOLDER FIRST_DISPLAY COMMAND… runs each test through
# COMMAND (say, dbus-run-session --) on an Xvfb server of its own, then says which failed and fails if any
# did. A function before_test, where defined, is called with the test's name first.
run_each_test() {
  local folder=$1 server=$2 test name failed=()
  shift 2
  for test in "$folder"/test_*.sh; do
    name=$(basename "$test" .sh)
    echo "-- $name"
    # A display number of its own for each test: a server that is still going away after the previous test
    # can never be the one the next test talks to.
    server=$((server + 1))
    # -noreset: as a desktop's X server, it does not start over when its last client goes, so a test that
    # ends the program and then starts a window manager never meets a server in the middle of a reset.
    if declare -F before_test >/dev/null; then before_test "$name"; fi
    if "$@" xvfb-run -a -n "$server" -s "-screen 0 1280x1024x24 -noreset" bash "$test"; then
      echo "   passed"
    else
      echo "   FAILED"
      failed+=("$name")
    fi
  done
  if [ ${#failed[@]} -gt 0 ]; then
    echo "end-to-end failures: ${failed[*]}"
    return 1
  fi
}
