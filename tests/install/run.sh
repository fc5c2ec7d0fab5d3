#!/usr/bin/env bash
# Builds the Debian package from a build folder, checks it with Debian's and freedesktop's validators, installs
# it, and runs the installed program as an ordinary user under Xvfb (test_installed.sh), from the install
# prefix and from a copy of the package unpacked elsewhere (a moved prefix); nothing under either prefix may
# change.
#
# As root the package is installed with apt (a CI machine is disposable) and removed again afterwards unless it
# was installed before; set QH_PACKAGE_INSTALL=extract to leave the system alone and test only the unpacked
# copy, which is all an ordinary user's run does. The ordinary user is "nobody" when run as root.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
e2e=$(cd "$here/../e2e" && pwd)
build=$(cd "${1:-build}" && pwd) || exit 1
[ -f "$build/CPackConfig.cmake" ] || { echo "$build is not a configured build folder" >&2; exit 1; }

fail() {
  echo "$*" >&2
  exit 1
}

work=$(mktemp -d /tmp/qh-install.XXXXXX)
readonly work
installed_here=
cleanup() {
  if [ -n "$installed_here" ]; then
    echo "-- removing the package installed for the test"
    apt-get purge -y -qq qinghe-toolbox >/dev/null || true
  fi
  case "$work" in
  /tmp/qh-install.??????) if [ -d "$work" ]; then rm -rf -- "$work"; fi ;;
  esac
}
trap cleanup EXIT
chmod 755 "$work"

echo "-- package"
(cd "$build" && cpack -G DEB -B "$work/package") >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log" >&2; exit 1; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb=$work/package/qinghe-toolbox_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "no $(basename "$deb"); cpack made: $(ls "$work/package")"
depends=$(dpkg-deb -f "$deb" Depends)
# Library dependencies are read from the binaries; the rest are named in the package's rules.
for needed in libqt6widgets6 libpci3 libqt6webenginewidgets6 qt6-qpa-plugins libqt6webenginecore6-bin fonts-noto-cjk; do
  grep -q "\\b$needed\\b" <<<"$depends" || fail "the package does not depend on $needed: $depends"
done
grep -q '\bxdg-utils\b' <<<"$(dpkg-deb -f "$deb" Recommends)" || fail "the package does not recommend xdg-utils"

echo "-- validators"
extracted=$work/extracted
dpkg-deb -x "$deb" "$extracted"
chmod -R a+rX "$extracted"
desktop_entry=share/applications/cn.qinghe.toolbox.desktop
desktop-file-validate "$extracted/usr/$desktop_entry"
metainfo=$extracted/usr/share/metainfo/cn.qinghe.toolbox.metainfo.xml
appstreamcli validate --no-net "$metainfo"
# A software centre reads the catalog made from it, where each translation is keyed by its locale: the name
# and summary in Chinese for the people the program is for.
appstreamcli convert --format=yaml "$metainfo" "$work/catalog.yml" >/dev/null
catalog_entry() { # FIELD LOCALE: the field's translation for the locale
  awk -v field="$1:" -v key="  $2: " '$0 == field { inside = 1; next } /^[^ ]/ { inside = 0 }
    inside && index($0, key) == 1 { print substr($0, length(key) + 1) }' "$work/catalog.yml"
}
for locale in zh_CN zh_TW; do
  [ "$(catalog_entry Name "$locale")" = 青禾工具箱 ] || fail "the AppStream catalog has no name for $locale"
  [ -n "$(catalog_entry Summary "$locale")" ] || fail "the AppStream catalog has no summary for $locale"
done
lintian_status=0
lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || lintian_status=$?
grep -v '^running with root privileges' "$work/lintian.log" || true # its only grumble about root
[ "$lintian_status" -eq 0 ] || fail "lintian reports errors"

prefixes=("$extracted/usr")
if [ "$(id -u)" -eq 0 ] && [ "${QH_PACKAGE_INSTALL:-system}" = system ]; then
  echo "-- install"
  dpkg-query -W -f='${Status}' qinghe-toolbox 2>/dev/null | grep -q "install ok installed" || installed_here=yes
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" >"$work/apt.log" 2>&1 ||
    { cat "$work/apt.log" >&2; exit 1; }
  prefixes=(/usr "${prefixes[@]}")
fi

# The scripts are copied where the user can read them, whoever owns the checkout.
mkdir -p "$work/scripts"
cp "$e2e/lib.sh" "$e2e/harness.sh" "$e2e/stubs.sh" "$e2e/x11.sh" "$e2e/player.sh" "$e2e/window_manager.sh" \
  "$e2e/message_text.py" "$e2e/accessible.py" "$here/test_installed.sh" "$work/scripts/"
chmod -R a+rX "$work/scripts"

# The package's files missing under a prefix.
missing_files() {
  local prefix=$1 path
  dpkg-deb --fsys-tarfile "$deb" | tar -t --quoting-style=literal | sed 's|^\./usr/||; /^$/d; /\/$/d' |
    while IFS= read -r path; do
      [ -e "$prefix/$path" ] || echo "$path"
    done
}
# Every file and folder of the program's own under a prefix, with its size, mode, time and content.
program_files() {
  local prefix=$1
  find "$prefix/bin/qinghe-toolbox" "$prefix/lib/qinghe-toolbox" "$prefix/share/qinghe-toolbox" \
    -printf '%s %m %T@ %p\n' | sort
  find "$prefix/bin/qinghe-toolbox" "$prefix/lib/qinghe-toolbox" "$prefix/share/qinghe-toolbox" -type f \
    -exec md5sum {} + | sort
}

server=150
for prefix in "${prefixes[@]}"; do
  echo "-- the program installed in $prefix, run by an ordinary user"
  server=$((server + 1))
  home=$work/home-$server
  mkdir -p "$home"
  as_user=()
  if [ "$(id -u)" -eq 0 ]; then
    chown nobody:nogroup "$home"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  fi
  missing=$(missing_files "$prefix")
  [ -z "$missing" ] || fail "files of the package missing under $prefix: $missing"
  program_files "$prefix" >"$work/before"
  "${as_user[@]}" env -i HOME="$home" PATH=/usr/bin:/bin LANG=C.UTF-8 \
    QH_INSTALLED_PROGRAM="$prefix/bin/qinghe-toolbox" QH_DESKTOP_ENTRY="$prefix/$desktop_entry" \
    QH_E2E_DIR="$work/scripts" \
    dbus-run-session -- xvfb-run -a -n "$server" -s "-screen 0 1280x1024x24 -noreset" bash "$work/scripts/test_installed.sh"
  program_files "$prefix" >"$work/after"
  diff "$work/before" "$work/after" || fail "files under $prefix changed"
  if [ ! -s "$home/.local/share/qinghe-toolbox/system/记忆/配置.ini" ]; then fail "no 配置.ini in the user's folder"; fi
done
echo "-- package: ok"
