#!/bin/sh
# 查看系统详细信息: the Linux counterpart of the .cmd script beside it, shown in a terminal window.
section() { printf '\n==== %s ====\n' "$1"; }
run() { command -v "$1" >/dev/null 2>&1 && "$@"; }

printf '正在收集系统信息，请稍候……\n'
section '系统'
run hostnamectl || uname -a
section '处理器'
run lscpu || grep -m1 'model name' /proc/cpuinfo
section '内存'
run free -h
section '磁盘'
run lsblk -o NAME,MODEL,SIZE,TYPE,MOUNTPOINT
section 'PCI 设备'
run lspci
section '网络'
run ip -br address
printf '\n按回车键关闭窗口……'
read -r _
