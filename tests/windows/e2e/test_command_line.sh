#!/usr/bin/env bash
# --help and --version of the Windows program, its output redirected as cmd.exe's "> file" or a pipe gives
# it: the text goes there, and the program ends without a window. (Started from the desktop a GUI program has
# no output, and the text shows in a message box instead.)
source "$(dirname "$0")/lib.sh"

run_redirected() {
  (cd "$APP_DIR" && exec timeout 60 wine qinghe-toolbox.exe "$@") >"$WORK/out.txt" 2>"$WORK/err.txt" ||
    fail "'qinghe-toolbox.exe $*' ended with $?: $(cat "$WORK/err.txt")"
  cat "$WORK/out.txt"
}

version=$(run_redirected --version)
[[ $version =~ ^qinghe-toolbox\ [0-9]+\.[0-9]+$ ]] || fail "--version printed: $version"
help=$(run_redirected --help)
grep -q "^Usage: qinghe-toolbox \[options\]$" <<<"$help" || fail "--help printed no usage line: $help"
for entry in "-h, --help" "-v, --version" "QH_WEB_SETTINGS" "%NAME%"; do
  grep -qF -- "  $entry " <<<"$help" || fail "--help does not list $entry"
done
# Through a pipe as well.
(cd "$APP_DIR" && timeout 60 wine qinghe-toolbox.exe -v) | grep -qx "$version" || fail "-v into a pipe"
if xdotool search --onlyvisible --name "青禾工具箱" >/dev/null 2>&1; then fail "a window came up"; fi
echo "--version: $version; --help lists the options and the variables"
