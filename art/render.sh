#!/bin/sh
# Renders the main window backgrounds from background.svg (needs rsvg-convert and ImageMagick).
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
rsvg-convert -w 618 -h 487 "$here/background.svg" -o "$tmp/background.png"
# Full chroma keeps the thin title-band lines crisp; the built-in copy is smaller.
convert "$tmp/background.png" -strip -sampling-factor 1x1 -quality 92 "$root/data/system/pifu/zhujiemian/1.jpg"
convert "$tmp/background.png" -strip -quality 88 "$root/app/art/background-fallback.jpg"
