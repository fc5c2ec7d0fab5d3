#!/usr/bin/env bash
# Draws the directory-link logos: a text badge in each portal's colours, 170 × 56.
# Re-run after changing a row: bash launchers/art/make-logos.sh
set -euo pipefail
out=$(cd "$(dirname "$0")" && pwd)/links
mkdir -p "$out"

# file | big text | small text | badge colour | accent colour
while IFS='|' read -r file big small colour accent; do
  [ -z "$file" ] && continue
  cat >"$out/$file.svg" <<SVG
<svg xmlns="http://www.w3.org/2000/svg" width="170" height="56" viewBox="0 0 170 56">
  <rect x="1" y="1" width="168" height="54" rx="9" fill="$colour"/>
  <path d="M1,40 H169 V46 A9,9 0 0 1 160,55 H10 A9,9 0 0 1 1,46 Z" fill="$accent" opacity="0.9"/>
  <rect x="1" y="1" width="168" height="54" rx="9" fill="none" stroke="#ffffff" stroke-opacity="0.55" stroke-width="2"/>
  <text x="85" y="31" text-anchor="middle" font-family="Noto Sans CJK SC" font-size="24" font-weight="bold" fill="#ffffff">$big</text>
  <text x="85" y="52" text-anchor="middle" font-family="Noto Sans CJK SC" font-size="11" fill="#ffffff">$small</text>
</svg>
SVG
done <<'ROWS'
hao123|hao123|网址之家|#1b74d1|#0f4f96
duote|多特|网址导航|#f07c1c|#b95508
hao360|360|安全网址|#22a94f|#137a35
la11|啦11|网址导航|#8a3fb0|#5f2a7a
sogou123|搜狗|网址导航|#f25d22|#b83f10
haoqq|QQ|网址导航|#10a8e6|#0b78a6
duba|金山|网址大全|#d93a32|#9c211b
googlecn|谷歌|网址导航|#3a78e7|#2a9a4a
sitebaidu|百度|网站大全|#2b3ad9|#d9302b
w46|46|网址导航|#0d8c6b|#075e48
w1166|1166|网址导航|#eb9b17|#a86a08
taowangzhi|淘网址|网址导航|#ff5a0a|#c23f00
w726|726|网址导航|#3f51b5|#283593
w568|568|网址导航|#00897b|#005f56
w1616|1616|网址导航|#cf1d5e|#8e1240
w1122|1122|网址导航|#795044|#4e342e
jingcai|精彩网址|中国精彩网址|#c62828|#e5a31d
ROWS
