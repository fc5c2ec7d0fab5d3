#!/usr/bin/env bash
# Packs the Windows program that scripts/build-windows.sh left into build-windows/packages/:
#   qinghe-toolbox-<version>-win64.zip        the portable folder 青禾工具箱\, to unpack and run from anywhere
#   qinghe-toolbox-<version>-win64-setup.exe  the installer (packaging/windows/installer.nsi)
# Options: --folder DIR (the portable folder; default build-windows/qinghe-toolbox), --version V (default the
# project's, as the Debian package has it), --out DIR (default build-windows/packages).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=$root/build-windows/qinghe-toolbox
out=$root/build-windows/packages
version=""
while [ $# -gt 0 ]; do
  case $1 in
  --folder) folder=$2 ;;
  --version) version=$2 ;;
  --out) out=$2 ;;
  *)
    echo "usage: $0 [--folder DIR] [--version V] [--out DIR]" >&2
    exit 2
    ;;
  esac
  shift 2
done
folder=$(realpath -e "$folder")
[ -f "$folder/qinghe-toolbox.exe" ] || {
  echo "$0: no qinghe-toolbox.exe in $folder (run scripts/build-windows.sh first)" >&2
  exit 1
}
if [ -z "$version" ]; then
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$root/build-windows/CMakeCache.txt" 2>/dev/null || true)
fi
[[ $version =~ ^[0-9]+(\.[0-9]+){0,3}$ ]] || {
  echo "$0: the version must be one to four numbers with dots, not '$version'" >&2
  exit 2
}
# Windows wants four numbers in a version resource.
quad=$version
while [[ $(tr -cd . <<<"$quad" | wc -c) -lt 3 ]]; do quad=$quad.0; done
# The icon the build drew for the program's file.
icon=$root/build-windows/windows-icon/qinghe-toolbox.ico
[ -f "$icon" ] || {
  echo "$0: no $icon (run scripts/build-windows.sh first)" >&2
  exit 1
}
command -v makensis >/dev/null || bash "$root/scripts/deps.sh" --windows

mkdir -p "$out"
out=$(realpath "$out")
stage=$(mktemp -d "$out/.stage.XXXXXX")
trap 'rm -rf -- "$stage"' EXIT
name=qinghe-toolbox-$version-win64

# The zip: the portable folder under the program's name, as it is.
mkdir "$stage/zip"
cp -r "$folder" "$stage/zip/青禾工具箱"
rm -f "$out/$name.zip"
(cd "$stage/zip" && cmake -E tar cf "$out/$name.zip" --format=zip -- 青禾工具箱)

# The installed copy also holds installed.txt: the program then writes only under %APPDATA%.
files=$stage/files
cp -r "$folder" "$files"
printf '%s\r\n' '此文件夹由青禾工具箱安装程序安装，请勿删改。' \
  '程序写入的文件（硬件检测结果、配置.ini）保存在 %APPDATA%\qinghe-toolbox\ 中。' |
  iconv -f UTF-8 -t GBK >"$files/installed.txt"

# NSIS strings: a dollar sign is doubled, a double quote is $\".
nsis_quoted() { sed -e 's/\$/$$/g' -e 's/"/$\\"/g' <<<"$1"; }
windows_path() { tr / '\\' <<<"$1"; }
{
  while IFS= read -r -d '' dir; do
    rel=${dir#"$files"}
    echo "SetOutPath \"\$INSTDIR$(nsis_quoted "$(windows_path "$rel")")\""
    while IFS= read -r -d '' file; do
      echo "File \"$(nsis_quoted "$file")\""
    done < <(find "$dir" -maxdepth 1 -type f -print0 | sort -z)
  done < <(find "$files" -type d -print0 | sort -z)
} >"$stage/install.nsh"
{
  while IFS= read -r -d '' file; do
    echo "Delete \"\$INSTDIR$(nsis_quoted "$(windows_path "${file#"$files"}")")\""
  done < <(find "$files" -type f -print0 | sort -z)
  # The deepest folders first; a folder the user put files in stays.
  while IFS= read -r -d '' dir; do
    echo "RMDir \"\$INSTDIR$(nsis_quoted "$(windows_path "${dir#"$files"}")")\""
  done < <(find "$files" -mindepth 1 -type d -print0 | sort -rz)
} >"$stage/remove.nsh"

# The picture beside the welcome and finish pages: the program's icon on the main window's green.
rsvg-convert --width 112 --height 112 --output "$stage/icon.png" "$root/app/art/app-icon.svg"
convert -size 164x314 gradient:'#2f7a52-#123f2a' "$stage/icon.png" -geometry +26+48 -composite \
  -type TrueColor "BMP3:$stage/side.bmp"

makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DVERSION_QUAD="$quad" -DICON="$icon" \
  -DSIDE_PICTURE="$stage/side.bmp" \
  -DOUTFILE="$out/$name-setup.exe" -DINSTALL_LIST="$stage/install.nsh" -DREMOVAL_LIST="$stage/remove.nsh" \
  "$root/packaging/windows/installer.nsi"
echo "The portable zip: $out/$name.zip"
echo "The installer:    $out/$name-setup.exe"
