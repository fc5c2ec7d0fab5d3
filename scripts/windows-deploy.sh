#!/usr/bin/env bash
# Puts beside the Windows programs in FOLDER what they load: windows-deploy.sh FOLDER QT_PREFIX
# Qt's plugins (the platforms, styles, picture formats and SVG icons) and every DLL the programs and these
# plugins import that Qt or the compiler provides, found by reading their import tables. The copies are
# stripped of their debugging symbols; the DLLs of the system itself are left to it.
set -euo pipefail
folder=$1
qt=$2
[ -d "$folder" ] && [ -d "$qt/bin" ] && [ -d "$qt/plugins" ] || {
  echo "usage: $0 FOLDER QT_PREFIX" >&2
  exit 2
}

# Where the DLLs come from: Qt, then the compiler's runtime (C++, gcc and the posix threads).
gccRuntime=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)")
sources=("$qt/bin" "$gccRuntime" /usr/x86_64-w64-mingw32/lib /usr/x86_64-w64-mingw32/bin)

added=()
for plugins in platforms styles iconengines imageformats; do
  [ -d "$qt/plugins/$plugins" ] || continue
  mkdir -p "$folder/$plugins"
  for plugin in "$qt/plugins/$plugins"/*.dll; do
    cp "$plugin" "$folder/$plugins/"
    added+=("$folder/$plugins/$(basename "$plugin")")
  done
done

# The DLLs named in an import table, lower-case.
importsOf() {
  x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr '[:upper:]' '[:lower:]'
}
declare -A seen=()
queue=("${added[@]}")
while IFS= read -r -d '' program; do queue+=("$program"); done < <(find "$folder" -maxdepth 1 -name '*.exe' -print0)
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
