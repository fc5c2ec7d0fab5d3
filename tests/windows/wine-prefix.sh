#!/usr/bin/env bash
# Makes a wine prefix for the tests: wine-prefix.sh FOLDER (a new or empty folder).
# Marked as the tests' own, so tests/windows/wine-test.sh takes it; the Chinese faces the program asks for by
# their Windows names are mapped to installed ones (fonts-arphic-uming, fonts-arphic-ukai, fonts-noto-cjk).
set -euo pipefail
prefix=$1
if [ -e "$prefix" ] && [ -n "$(ls -A "$prefix")" ]; then
  echo "$0: $prefix is not empty" >&2
  exit 2
fi
mkdir -p "$prefix"
prefix=$(realpath "$prefix")
source "$(dirname "$0")/wine-env.sh"
export WINEPREFIX=$prefix WINEARCH=win64
# Without a display wine makes no window; the prefix is the same.
env -u DISPLAY -u WAYLAND_DISPLAY wineboot -i >/dev/null 2>&1

replacements=$prefix/font-replacements.reg
{
  printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' '[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]'
  for face in SimSun 宋体 NSimSun 新宋体; do printf '"%s"="AR PL UMing CN"\r\n' "$face"; done
  for face in KaiTi 楷体; do printf '"%s"="AR PL UKai CN"\r\n' "$face"; done
  for face in "Microsoft YaHei" 微软雅黑 SimHei 黑体; do printf '"%s"="Noto Sans CJK SC"\r\n' "$face"; done
} | iconv -f UTF-8 -t UTF-16LE | { printf '\xff\xfe'; cat; } >"$replacements"
env -u DISPLAY wine regedit /S "Z:$replacements"
wineserver -w
rm -f "$replacements"
touch "$prefix/.qinghe-test-prefix"
