#!/usr/bin/env bash
# Regenerates the PC encyclopedia articles of data/ from their UTF-8 sources in art/articles/.
# The program reads these files as GBK text with CR LF line ends, so every source is converted to that
# form and checked: it must convert without loss and hold no character that GBK cannot represent.
# Usage: scripts/articles.sh          convert every source
#        scripts/articles.sh --check  only verify that data/ matches the sources
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
src="$root/art/articles"
dst="$root/data"
check_only=0
[[ "${1:-}" == "--check" ]] && check_only=1

# The 23 files the encyclopedia menus open; names are binding (note the blank in 防黑客必备知识 .txt).
expected=(
  "system/text/运行命令大全.txt" "system/text/电脑小知识集锦.txt" "system/text/电脑快捷键大全.txt"
  "system/text/电脑报警声音详解.txt" "system/text/电脑硬件基础知识.txt" "system/text/计算机常用路径.txt"
  "system/text/计算机常用英语词汇.txt" "system/text/CMD命令大全.txt" "system/text/IPC知识大全.txt"
  "system/text/查询对方qqip地址.txt" "system/text/系统优化方法.txt" "system/text/防黑客必备知识 .txt"
  "system/text/电脑系统维护小知识.txt" "system/text/局域网内打印机共享方法.txt"
  "system/text/电脑无法开机处理方法.txt" "system/text/QQ能上网页打不开.txt"
  "system/text/IE首页被篡改的解决方法.txt" "system/text/电脑没声音的解决办法.txt"
  "system/text/桌面没有了怎么办.txt" "system/text/CPU使用率高的解决办法.txt"
  "system/text/应用程序出错的原因与解决.txt" "更新内容.txt" "使用说明.txt"
)

status=0
tmp="$(mktemp)"
trap 'rm -f "$tmp"' EXIT

for rel in "${expected[@]}"; do
  in="$src/$rel"
  out="$dst/$rel"
  if [[ ! -f "$in" ]]; then
    echo "missing source: art/articles/$rel" >&2
    status=1
    continue
  fi
  # Strip any CR first so an edited source with mixed line ends still gives clean CR LF.
  if ! { tr -d '\r' <"$in"; [[ -z "$(tail -c1 "$in")" ]] || echo; } | iconv -f UTF-8 -t GBK | sed 's/$/\r/' >"$tmp"; then
    echo "cannot convert to GBK: art/articles/$rel" >&2
    status=1
    continue
  fi
  if ! iconv -f GBK -t UTF-8 "$tmp" | tr -d '\r' | cmp -s - <({ tr -d '\r' <"$in"; [[ -z "$(tail -c1 "$in")" ]] || echo; }); then
    echo "GBK round trip differs: art/articles/$rel" >&2
    status=1
    continue
  fi
  if [[ $check_only -eq 1 ]]; then
    if ! cmp -s "$tmp" "$out"; then
      echo "out of date: data/$rel" >&2
      status=1
    fi
  else
    mkdir -p "$(dirname "$out")"
    cat "$tmp" >"$out" # a plain write keeps the usual file mode; mktemp files are private
  fi
done

exit $status
