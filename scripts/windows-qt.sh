#!/usr/bin/env bash
# Provides Qt 6.4.2 for x86_64-w64-mingw32 in build-windows-qt/qt6-mingw/ and prints that path.
#   QH_MINGW_QT          an archive (.tar.xz, .tar.gz) holding such a prefix, or the prefix itself: taken as is
#   QH_MINGW_QT_SOURCES  a folder holding qtsvg-6.4.2.tar.xz and qtactiveqt-6.4.2.tar.xz; without it, the
#                        upstream release archives are downloaded (only when Qt is built here)
# Without QH_MINGW_QT, Qt is built from source: qtbase from Debian's qt6-base source package with two small
# patches, then qtsvg and ActiveQt's container. That takes about 35 minutes on 2 cores and needs root (or sudo)
# for apt. A prefix already in place is kept; remove build-windows-qt/ to make it again.
set -euo pipefail
cd "$(dirname "$0")/.."
checkout=$PWD
top=$checkout/build-windows-qt
prefix=$top/qt6-mingw
version=6.4.2
debianVersion=6.4.2+dfsg-10
jobs=${JOBS:-$(nproc)}

isPrefix() { [ -f "$1/lib/cmake/Qt6/qt.toolchain.cmake" ] && [ -f "$1/mingw-toolchain.cmake" ]; }

if isPrefix "$prefix"; then
  echo "$prefix"
  exit 0
fi
mkdir -p "$top"

# The chained toolchain: the generated qt.toolchain.cmake remembers the folders of the machine that built Qt,
# so every configure names this one instead.
writeMingwToolchain() {
  cat >"$1/mingw-toolchain.cmake" <<'EOT'
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER   x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER  x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOT
}

# A ready prefix: a folder is linked in place, an archive unpacked here.
if [ -n "${QH_MINGW_QT:-}" ]; then
  given=$(realpath -e "$QH_MINGW_QT")
  if [ -d "$given" ]; then
    isPrefix "$given" || {
      echo "QH_MINGW_QT=$QH_MINGW_QT: not a Qt prefix with mingw-toolchain.cmake" >&2
      exit 1
    }
    ln -sfn "$given" "$prefix"
  else
    unpack=$(mktemp -d "$top/unpack.XXXXXX")
    tar -xf "$given" -C "$unpack"
    found=$(find "$unpack" -maxdepth 3 -path '*/lib/cmake' -printf '%h\n' | head -n1)
    found=${found%/lib}
    if [ -z "$found" ] || ! isPrefix "$found"; then
      rm -rf "$unpack"
      echo "QH_MINGW_QT=$QH_MINGW_QT: the archive holds no Qt prefix with mingw-toolchain.cmake" >&2
      exit 1
    fi
    mv "$found" "$prefix"
    rm -rf "$unpack"
  fi
  echo "$prefix"
  exit 0
fi

# Built here. Sources and build trees live in a work folder that goes when the prefix is installed.
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
work=$(mktemp -d "$top/work.XXXXXX")
trap 'rm -rf "$work"' EXIT
staging=$work/qt6-mingw
cd "$work"

# Debian's source package of qtbase needs source entries in apt's lists.
if ! grep -rqs '^Types:.*deb-src\|^deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  sed -n 's/^Types: deb$/Types: deb-src/p; /^Types:/!p' /etc/apt/sources.list.d/debian.sources |
    $SUDO tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
  $SUDO apt-get update -qq
fi
bash "$checkout/scripts/deps.sh" --windows
apt-get source -qq --download-only "qt6-base=$debianVersion"
dpkg-source -x "qt6-base_$debianVersion.dsc" qtbase >/dev/null

# Debian's tarball has no src/3rdparty/wintab: the windows plugin goes without Wintab tablets (pen input
# through WM_POINTER stays). With direct2d off, QtGui has no DirectWrite font database, which the plugin
# would still use where directwrite3 is on.
plugin=qtbase/src/plugins/platforms/windows
sed -i 's/^#if QT_CONFIG(tabletevent)$/#if QT_CONFIG(tabletevent) \&\& !defined(QT_NO_WINTAB)/' \
  "$plugin/qwindowscontext.cpp"
sed -i '10s/^#if QT_CONFIG(tabletevent)$/#if QT_CONFIG(tabletevent) \&\& !defined(QT_NO_WINTAB)/' \
  "$plugin/qwindowspointerhandler.cpp"
sed -i 's|^qt_internal_extend_target(QWindowsIntegrationPlugin CONDITION QT_FEATURE_tabletevent$|qt_internal_extend_target(QWindowsIntegrationPlugin CONDITION NOT EXISTS "${QtBase_SOURCE_DIR}/src/3rdparty/wintab/wintab.h"\n    DEFINES QT_NO_WINTAB\n)\nqt_internal_extend_target(QWindowsIntegrationPlugin CONDITION QT_FEATURE_tabletevent AND EXISTS "${QtBase_SOURCE_DIR}/src/3rdparty/wintab/wintab.h"|' \
  "$plugin/CMakeLists.txt"
sed -i 's/^#if QT_CONFIG(directwrite3)$/#if QT_CONFIG(directwrite3) \&\& QT_CONFIG(direct2d)/' \
  "$plugin/qwindowsintegration.cpp"
grep -q QT_NO_WINTAB "$plugin/CMakeLists.txt" && grep -q 'QT_CONFIG(direct2d)' "$plugin/qwindowsintegration.cpp" || {
  echo "qtbase $debianVersion no longer matches the patches" >&2
  exit 1
}

mkdir -p "$staging"
writeMingwToolchain "$staging"
cmake -G Ninja -S qtbase -B build-qtbase -DCMAKE_TOOLCHAIN_FILE="$staging/mingw-toolchain.cmake" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_INSTALL_PREFIX="$staging" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
  -DQT_BUILD_TESTS=OFF -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_BENCHMARKS=OFF -DQT_BUILD_MANUAL_TESTS=OFF \
  -DFEATURE_pkg_config=OFF -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_vulkan=OFF -DFEATURE_direct2d=OFF \
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF \
  -DFEATURE_printsupport=OFF -DFEATURE_testlib=ON -DFEATURE_zstd=OFF -DFEATURE_icu=OFF -DFEATURE_jpeg=ON \
  -DFEATURE_system_jpeg=OFF -DFEATURE_freetype=OFF >/dev/null
ninja -C build-qtbase -j"$jobs"
cmake --install build-qtbase >/dev/null

# qtsvg and ActiveQt (its container hosts the system's WebBrowser control) from upstream's release archives.
for module in qtsvg qtactiveqt; do
  archive=
  if [ -n "${QH_MINGW_QT_SOURCES:-}" ] && [ -f "$QH_MINGW_QT_SOURCES/$module-$version.tar.xz" ]; then
    archive=$QH_MINGW_QT_SOURCES/$module-$version.tar.xz
  else
    archive=$work/$module-everywhere-src-$version.tar.xz
    curl -fsSL -o "$archive" \
      "https://download.qt.io/archive/qt/${version%.*}/$version/submodules/$module-everywhere-src-$version.tar.xz"
  fi
  mkdir "src-$module"
  tar -xf "$archive" -C "src-$module" --strip-components=1
done
# ActiveQt: its top level asks for PrintSupport, which only its server side uses; its tools run on Windows.
sed -i 's/ OR NOT TARGET Qt::PrintSupport)/)/' src-qtactiveqt/CMakeLists.txt
sed -i 's/^    add_subdirectory(tools)$/    # add_subdirectory(tools)/' src-qtactiveqt/src/CMakeLists.txt
for module in qtsvg qtactiveqt; do
  cmake -G Ninja -S "src-$module" -B "build-$module" \
    -DCMAKE_TOOLCHAIN_FILE="$staging/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$staging/mingw-toolchain.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DQT_BUILD_TESTS=OFF -DQT_BUILD_EXAMPLES=OFF >/dev/null
  ninja -C "build-$module" -j"$jobs"
  cmake --install "build-$module" >/dev/null
done

mv "$staging" "$prefix"
echo "$prefix"
