@echo off
title 查看系统详细信息
echo 正在收集系统信息，请稍候……
echo.
systeminfo
echo.
echo ==== 网络配置 ====
ipconfig /all
echo.
echo ==== 磁盘 ====
wmic diskdrive get model,size,interfacetype
echo.
pause
