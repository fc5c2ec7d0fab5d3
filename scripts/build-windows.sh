#!/usr/bin/env bash
# Cross-builds the Windows program with mingw-w64 into build-windows/ and leaves the portable folder
# build-windows/qinghe-toolbox/: the program with its icon and version, the music player's own program and
# its module, the Qt libraries and plugins they load, the compiler's runtime and the data folder. Copied to
# a Windows computer (or zipped), the folder runs as it is. Qt for mingw comes from scripts/windows-qt.sh; extra
# CMake options may follow.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build-windows
bash scripts/deps.sh --windows
qt=$(bash scripts/windows-qt.sh)

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD}
fi
# The test programs and the start-up bench are in the same tree; scripts/test-windows.sh and scripts/bench.sh
# build them.
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" \
  -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$qt/mingw-toolchain.cmake" -DQH_BUILD_TESTS=ON -DQH_BUILD_BENCH=ON "$@" >/dev/null
cmake --build "$dir" --target qinghe-toolbox qinghe-toolbox-player qh_musicbrowser qh_data

folder=$dir/qinghe-toolbox
rm -rf "$folder"
mkdir -p "$folder"
cp "$dir/qinghe-toolbox.exe" "$dir/qinghe-toolbox-player.exe" "$dir/qh_musicbrowser.dll" "$folder/"
x86_64-w64-mingw32-strip --strip-unneeded "$folder/qinghe-toolbox.exe" "$folder/qinghe-toolbox-player.exe" \
  "$folder/qh_musicbrowser.dll"
cp -r data/. "$folder/"
# The plugins the program loads: the window system, its style, SVG icons and pictures, and JPEG backgrounds.
bash scripts/windows-deploy.sh "$folder" "$qt" platforms/qwindows styles/qwindowsvistastyle \
  iconengines/qsvgicon imageformats/qsvg imageformats/qjpeg
echo "The Windows program: $folder/qinghe-toolbox.exe"
