#!/usr/bin/env bash
# Puts beside the Windows programs in FOLDER what they load: windows-deploy.sh FOLDER QT_PREFIX [PLUGIN...]
# Qt's plugins, each named as its folder and file without .dll (platforms/qwindows; without any: every
# platform, style, picture format and icon engine, as the test programs want), and every DLL the programs,
# the modules beside them and these plugins import that Qt or the compiler provides, found by reading their
# import tables. The copies are stripped of their debugging symbols; the DLLs of the system itself are left
# to it.
set -euo pipefail
folder=${1:-}
qt=${2:-}
[ -d "$folder" ] && [ -d "$qt/bin" ] && [ -d "$qt/plugins" ] || {
  echo "usage: $0 FOLDER QT_PREFIX [PLUGIN...]" >&2
  exit 2
}
shift 2
plugins=("$@")
if [ ${#plugins[@]} -eq 0 ]; then
  for kind in platforms styles iconengines imageformats; do
    for plugin in "$qt/plugins/$kind"/*.dll; do
      [ -f "$plugin" ] && plugins+=("$kind/$(basename "$plugin" .dll)")
    done
  done
fi

# Where the DLLs come from: Qt, then the compiler's runtime (C++, gcc and the posix threads).
gccRuntime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
sources=("$qt/bin" "$gccRuntime" /usr/x86_64-w64-mingw32/lib /usr/x86_64-w64-mingw32/bin)

added=()
for plugin in "${plugins[@]}"; do
  mkdir -p "$folder/$(dirname "$plugin")"
  cp "$qt/plugins/$plugin.dll" "$folder/$plugin.dll"
  added+=("$folder/$plugin.dll")
done

# The DLLs named in an import table, lower-case.
importsOf() {
  x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr '[:upper:]' '[:lower:]'
}
declare -A seen=()
queue=("${added[@]}")
while IFS= read -r -d '' program; do queue+=("$program"); done < <(find "$folder" -maxdepth 1 \( -name '*.exe' -o -name '*.dll' \) -print0)
while [ ${#queue[@]} -gt 0 ]; do
  file=${queue[0]}
  queue=("${queue[@]:1}")
  for dll in $(importsOf "$file"); do
    [ -n "${seen[$dll]:-}" ] && continue
    seen[$dll]=1
    for source in "${sources[@]}"; do
      found=$(find "$source" -maxdepth 1 -iname "$dll" -print -quit 2>/dev/null)
      if [ -n "$found" ]; then
        cp "$found" "$folder/"
        added+=("$folder/$(basename "$found")")
        queue+=("$folder/$(basename "$found")")
        break
      fi
    done # not found: a DLL of the system itself
  done
done
x86_64-w64-mingw32-strip --strip-unneeded "${added[@]}"
