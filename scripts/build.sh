#!/usr/bin/env bash
# Configures and builds into build/ (or the folder given), with any extra CMake options after it.
# Compiles through ccache where it is installed, so a second build of the same sources (another build
# folder, a later clone) takes seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # Paths below the checkout count as relative, and the build folder's own path is left out of the hash
  # (debug information then names the first clone's folder), so every clone shares the cache.
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$PWD} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
fi
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" >/dev/null
cmake --build "$dir"
