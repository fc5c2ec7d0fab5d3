#!/usr/bin/env bash
# --help and --version print and end without starting the program, with no display at all; --help lists the
# options and every variable of the environment the manual lists.
source "$QH_E2E_DIR/lib.sh"

fail() {
  echo "$*" >&2
  exit 1
}

# Runs the program with no display of any kind; prints what it printed, fails unless it ended well and
# promptly.
without_display() {
  local status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 10 "$APP_BIN" "$@" >"$WORK/out.txt" \
    2>"$WORK/err.txt" || status=$?
  [ "$status" -eq 0 ] || fail "'qinghe-toolbox $*' ended with $status: $(cat "$WORK/err.txt")"
  [ ! -s "$WORK/err.txt" ] || fail "'qinghe-toolbox $*' complained: $(cat "$WORK/err.txt")"
  cat "$WORK/out.txt"
}

version=$(without_display --version)
[[ $version =~ ^qinghe-toolbox\ [0-9]+\.[0-9]+$ ]] || fail "--version printed: $version"
[ "$(without_display -v)" = "$version" ] || fail "-v and --version differ"
echo "--version: $version"

help=$(without_display --help)
grep -q "^Usage: qinghe-toolbox \[options\]$" <<<"$help" || fail "--help printed no usage line: $help"
for option in "-h, --help" "-v, --version"; do
  grep -qF -- "  $option " <<<"$help" || fail "--help does not list $option"
done
# Every variable of the manual's ENVIRONMENT section, each on a line of its own.
manual=$QH_E2E_DIR/../../packaging/qinghe-toolbox.1.in
variables=$(sed -n '/^\.SH ENVIRONMENT$/,/^\.SH /s/^\.B \([A-Z_][A-Z0-9_]*\)$/\1/p' "$manual")
[ -n "$variables" ] || fail "the manual lists no variables"
for variable in $variables; do
  grep -qE "^  $variable +[^ ]" <<<"$help" || fail "--help does not list $variable"
done
[ "$(without_display -platform xcb -h)" = "$help" ] || fail "-h after a toolkit option printed another text"
echo "--help lists the options and $(wc -w <<<"$variables") variables"

# Nothing was started: no window, and no command.
if xdotool search --name "^青禾工具箱\$" >/dev/null 2>&1; then fail "a window came up"; fi
[ ! -s "$STUB_LOG" ] || fail "a command ran: $(cat "$STUB_LOG")"
