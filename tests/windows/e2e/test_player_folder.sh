#!/usr/bin/env bash
# The music player's own program on a Western system (code page 1252), started as the main program starts it,
# with a program folder named in Chinese, which that code page cannot spell: it takes the folder as its data
# folder all the same, so the page it stores on closing goes there (not to %APPDATA%), and its channel carries
# its messages and nothing else.
source "$(dirname "$0")/lib.sh"

# wine takes the system's code page from the locale it runs in.
export LC_ALL=C.UTF-8
folder=$WORK/青禾工具箱
cp -r "$APP_DIR" "$folder"
settings=$folder/system/记忆/配置.ini
printf '[播放器]\r\n网站=http://127.0.0.1:9/start.html\r\n' | iconv -f UTF-8 -t GBK >"$settings"
touch -d 2000-01-01 "$settings"
windows_folder=$(winepath -w "$folder")

mkfifo "$WORK/player-input"
wine "$windows_folder\\qinghe-toolbox-player.exe" --program-folder "$windows_folder" <"$WORK/player-input" \
  >"$WORK/channel.txt" 2>"$WORK/player.log" &
player_pid=$!
# Opened after the player has started, so no program started later holds the input open.
exec 3>"$WORK/player-input"
echo cookies >&3
for _ in $(seq 300); do
  grep -qx ready "$WORK/channel.txt" && break
  sleep 0.1
done
grep -qx ready "$WORK/channel.txt" || { exec 3>&-; fail "the player did not say it was ready: $(cat "$WORK/channel.txt")"; }
echo close >&3
exec 3>&-
for _ in $(seq 300); do
  kill -0 "$player_pid" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$player_pid" 2>/dev/null && fail "the player's program did not end after closing"

expected=$'ready\ncookies\npage-saved\nclosed'
[ "$(cat "$WORK/channel.txt")" = "$expected" ] || fail "the player's channel carried: $(cat -A "$WORK/channel.txt")"
[ -n "$(find "$settings" -newermt 2001-01-01)" ] ||
  fail "the page was not stored in the folder the player was given: $(find "$WINEPREFIX/drive_c/users" -path '*qinghe*')"
echo "the player took $windows_folder as its data folder on code page 1252, and its channel carried only its messages"
