#!/usr/bin/env bash
# The installer and the portable zip under wine, in a fresh prefix of this test's own that runs as a Chinese
# system does (zh_CN, code page 936): a silent install puts the program into Program Files with its Start-menu
# shortcut and its entry under Apps and Features, and a second one is refused while the music player's program
# runs; the program started as the shortcut starts it writes only under %APPDATA%; a newer version installed
# over it keeps the user's files and drops the files it no longer has; a silent uninstall takes everything it
# put in and leaves the user's folder; the zip unpacked anywhere writes beside itself; the installer's and the
# uninstaller's pages, clicked through, are screenshotted.
source "$(dirname "$0")/lib.sh"
root=$(cd "$(dirname "$0")/../../.." && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$root/build-windows/CMakeCache.txt")
setup=${QH_WINDOWS_PACKAGES:-}/qinghe-toolbox-$version-win64-setup.exe
zip=${QH_WINDOWS_PACKAGES:-}/qinghe-toolbox-$version-win64.zip
[ -n "$version" ] && [ -f "$setup" ] && [ -f "$zip" ] && [ -f "${QH_SHORTCUT_READER:-}" ] ||
  fail "no packages of version '$version' in '${QH_WINDOWS_PACKAGES:-}' (scripts/package-windows.sh)"

# The system's code page decides how wine stores the shortcut's path: a Chinese system's, as users have.
mkdir -p "$WORK/locale"
localedef -i zh_CN -f UTF-8 "$WORK/locale/zh_CN.UTF-8" 2>/dev/null || [ -f "$WORK/locale/zh_CN.UTF-8/LC_CTYPE" ] ||
  fail "cannot make the zh_CN.UTF-8 locale"
export LOCPATH=$WORK/locale
# For wine only: this shell cannot see LOCPATH and stays in its own locale, which the warning would say.
{ export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8; } 2>/dev/null
export WINEPREFIX=$WORK/prefix
bash "$root/tests/windows/wine-prefix.sh" "$WINEPREFIX" || fail "no wine prefix"
start_window_manager

drive_c=$WINEPREFIX/drive_c
installed_windows='C:\Program Files\青禾工具箱'
installed=$drive_c/Program\ Files/青禾工具箱
shortcut_windows='C:\ProgramData\Microsoft\Windows\Start Menu\Programs\青禾工具箱.lnk'
shortcut=$drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/青禾工具箱.lnk
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\qinghe-toolbox'
user_data() { find "$drive_c/users" -mindepth 4 -maxdepth 4 -path '*/AppData/Roaming/qinghe-toolbox' -print -quit; }

# One value of the program's entry under Apps and Features; reg prints in the system's code page.
registry_value() {
  wine reg query "$uninstall_key" /v "$1" 2>/dev/null | iconv -f GBK -t UTF-8 | tr -d '\r' |
    sed -n "s/^ *$1 *REG_[A-Z]* *//p"
}
expect_registry() {
  local value
  value=$(registry_value "$1")
  [ "$value" = "$2" ] || fail "the uninstall entry's $1 is '$value', not '$2'"
}
# Checksums of every file below a folder, by relative path.
sums() { (cd "$1" && find . -type f -print0 | sort -z | xargs -0 sha256sum); }

# Waits for every wine process of the prefix: a silent uninstaller hands over to a copy of itself and returns.
run_to_end() {
  wine "$@"
  timeout 120 wineserver -w
}

echo "-- a silent install"
run_to_end "$setup" /S || fail "the silent install failed"
[ -f "$installed/qinghe-toolbox.exe" ] && [ -f "$installed/installed.txt" ] && [ -f "$installed/uninstall.exe" ] ||
  fail "the program is not in Program Files: $(ls "$drive_c/Program Files")"
for unwanted in platforms/qminimal.dll platforms/qoffscreen.dll imageformats/qgif.dll; do
  [ ! -e "$installed/$unwanted" ] || fail "$unwanted is installed, but the program never loads it"
done
[ -z "$(find "$installed" -iname 'tst_*')" ] || fail "test programs are installed"
[ -f "$shortcut" ] || fail "no Start-menu shortcut"
mapfile -t link < <(wine "$QH_SHORTCUT_READER" "$shortcut_windows" | tr -d '\r')
[ "${link[0]:-}" = "$installed_windows\\qinghe-toolbox.exe" ] || fail "the shortcut starts '${link[0]:-}'"
[ "${link[1]:-}" = "$installed_windows" ] || fail "the shortcut starts in '${link[1]:-}'"
[ "${link[2]:-}" = "$installed_windows\\qinghe-toolbox.exe" ] || fail "the shortcut's icon is '${link[2]:-}'"
expect_registry DisplayName 青禾工具箱
expect_registry DisplayVersion "$version"
expect_registry Publisher "The Qinghe Toolbox developers"
expect_registry DisplayIcon "$installed_windows\\qinghe-toolbox.exe,0"
expect_registry QuietUninstallString "\"$installed_windows\\uninstall.exe\" /S"
size=$(registry_value EstimatedSize)
[ $((size)) -gt $(($(du -sk "$installed" | cut -f1) / 2)) ] || fail "the estimated size is $size KB"

echo "-- a silent install while the music player's program runs ends with exit code 2"
# The player's program alone, waiting for its first line, as one that outlasts the main program for a moment;
# its input stays open while the writer sleeps.
installed_before=$(sums "$installed")
mkfifo "$WORK/player-input"
sleep 600 >"$WORK/player-input" &
input_writer=$!
wine "$installed_windows\\qinghe-toolbox-player.exe" --program-folder "$installed_windows" <"$WORK/player-input" \
  >"$WORK/player.log" 2>&1 &
player_pid=$!
player_alone_runs() { tr '\0' ' ' <"/proc/$player_pid/cmdline" 2>/dev/null | grep -q 'qinghe-toolbox-player\.exe'; }
for _ in $(seq 100); do
  player_alone_runs && break
  sleep 0.1
done
player_alone_runs || fail "the player's program did not start"
sleep 1
code=0
wine "$setup" /S || code=$?
kill "$input_writer" # its input closes: the player ends
[ "$code" = 2 ] || fail "a silent install with the player running ended with $code, not 2"
timeout 60 wineserver -w || fail "the player's program did not end when its input closed"
[ "$(sums "$installed")" = "$installed_before" ] || fail "the refused install changed the installed files"

echo "-- the installed program writes only under %APPDATA%"
program_files_before=$(sums "$installed")
start_app "$installed" "${link[0]}"
click_in "$MAIN_WIN" 548 157 # 重新检测
sleep 2
alive "after 重新检测"
open_feature 6 # the music player saves its page to 配置.ini when it closes
player=$(other_window "^在线音乐播放器" "$MAIN_WIN") || fail "the music player did not open"
sleep 1
xdotool windowactivate --sync "$player" key alt+F4
screenshot installed-program
xdotool windowactivate --sync "$MAIN_WIN" key alt+F4
app_exited || fail "the program did not end with its last window"
timeout 60 wineserver -w
users_folder=$(user_data)
[ -n "$users_folder" ] && [ -f "$users_folder/system/记忆/配置.ini" ] ||
  fail "nothing was written under %APPDATA%\\qinghe-toolbox: $(find "$drive_c/users" -path '*qinghe*')"
[ "$(sums "$installed")" = "$program_files_before" ] ||
  fail "Program Files changed: $(diff <(echo "$program_files_before") <(sums "$installed"))"

echo "-- a newer version installed over it"
printf '主板:测试\r\n' | iconv -f UTF-8 -t GBK >"$users_folder/system/记忆/硬件检测结果.txt"
user_files_before=$(sums "$users_folder")
next=$WORK/next/青禾工具箱
mkdir -p "$WORK/next"
cp -r "$QH_WINDOWS_FOLDER" "$next"
rm "$next/更新内容.txt"
echo "next" >"$next/next-version.txt"
bash "$root/scripts/package-windows.sh" --folder "$next" --version "$version.1" --out "$WORK/next-packages" >/dev/null ||
  fail "the newer installer was not built"
run_to_end "$WORK/next-packages/qinghe-toolbox-$version.1-win64-setup.exe" /S || fail "the upgrade failed"
expect_registry DisplayVersion "$version.1"
[ -f "$installed/next-version.txt" ] || fail "the newer version's files are not installed"
[ ! -e "$installed/更新内容.txt" ] || fail "a file the newer version does not have stayed"
[ "$(sums "$users_folder")" = "$user_files_before" ] || fail "the upgrade changed the user's files"

echo "-- a silent uninstall"
run_to_end "$installed/uninstall.exe" /S || fail "the silent uninstall failed"
[ ! -e "$installed" ] || fail "left in Program Files: $(find "$installed")"
[ ! -e "$shortcut" ] || fail "the shortcut stayed"
wine reg query "$uninstall_key" >/dev/null 2>&1 && fail "the uninstall entry stayed"
[ "$(sums "$users_folder")" = "$user_files_before" ] || fail "the uninstall changed the user's files"

echo "-- the portable zip writes beside itself"
mkdir "$WORK/unzipped"
python3 -m zipfile -e "$zip" "$WORK/unzipped" || fail "the zip does not unpack"
portable=$WORK/unzipped/青禾工具箱
[ -f "$portable/qinghe-toolbox.exe" ] && [ ! -e "$portable/installed.txt" ] || fail "the zip holds $(ls "$WORK/unzipped")"
touch "$WORK/unpacked-at"
sleep 1
start_app "$portable"
open_feature 6
player=$(other_window "^在线音乐播放器" "$MAIN_WIN") || fail "the music player did not open"
sleep 1
xdotool windowactivate --sync "$player" key alt+F4
xdotool windowactivate --sync "$MAIN_WIN" key alt+F4
app_exited || fail "the portable program did not end"
[ "$portable/system/记忆/配置.ini" -nt "$WORK/unpacked-at" ] || fail "the portable program did not write beside itself"
[ "$(sums "$users_folder")" = "$user_files_before" ] || fail "the portable program wrote to %APPDATA%"

echo "-- the installer's and the uninstaller's pages"
# The window of the installer (安装) or the uninstaller (卸载); its title ends in a space on the last page.
wizard() { other_window "^青禾工具箱 $1" none 30 || fail "no window of the $1 program"; }
# Screenshots the page once it has settled, then presses keys on it (Return: the page's default button).
page() {
  local window
  window=$(wizard "$1")
  sleep "${4:-1.5}"
  screenshot "$2"
  xdotool windowactivate --sync "$window" key $3
}
wine "$setup" &
page 安装 setup-1-welcome Return
page 安装 setup-2-folder Return
# The finish page: 运行 青禾工具箱 (Alt+R) is unticked first, so 完成 only closes.
page 安装 setup-3-finished "alt+r Return" 5
timeout 60 wineserver -w
[ -f "$installed/qinghe-toolbox.exe" ] || fail "the install through the pages failed"
wine "$installed_windows\\uninstall.exe" &
page 卸载 uninstall-1-confirm Return
page 卸载 uninstall-2-finished Return 4
timeout 60 wineserver -w
[ ! -e "$installed" ] || fail "the uninstall through the pages left $(find "$installed")"
echo "installer, upgrade, uninstall and zip checked"
