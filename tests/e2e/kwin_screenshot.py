#!/usr/bin/python3
"""Reads an area of the screen of the test's own KWin through its ScreenShot2 interface (KWin started with
KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1) and prints the share of its pixels that are black, in percent.

Usage: kwin_screenshot.py X Y WIDTH HEIGHT
"""
import os
import sys

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402


def capture(x, y, width, height):
    bus = Gio.bus_get_sync(Gio.BusType.SESSION)
    read_end, write_end = os.pipe()
    fds = Gio.UnixFDList.new()
    fds.append(write_end)
    os.close(write_end)
    reply, _ = bus.call_with_unix_fd_list_sync(
        "org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2", "CaptureArea",
        GLib.Variant("(iiuua{sv}h)", (x, y, width, height, {"native-resolution": GLib.Variant("b", True)}, 0)),
        GLib.VariantType("(a{sv})"), Gio.DBusCallFlags.NONE, 10000, fds, None)
    results = reply.unpack()[0]
    # KWin writes the pixels once it has answered, then closes its end; the list's copy of it goes first.
    for fd in fds.steal_fds():
        os.close(fd)
    data = bytearray()
    with os.fdopen(read_end, "rb") as pipe:
        while chunk := pipe.read(1 << 16):
            data += chunk
    return results, bytes(data)


def black_share(results, data):
    width, height, stride = results["width"], results["height"], results["stride"]
    if len(data) < stride * height or width == 0:
        raise SystemExit(f"KWin gave {len(data)} bytes for {width}x{height}")
    black = 0
    # 32-bit pixels (QImage's RGB32 and ARGB32 kinds): blue, green, red, alpha in memory.
    for row in range(height):
        line = data[row * stride:row * stride + width * 4]
        black += sum(1 for i in range(0, len(line), 4) if max(line[i], line[i + 1], line[i + 2]) < 24)
    return round(100 * black / (width * height))


def main():
    x, y, width, height = (int(value) for value in sys.argv[1:5])
    results, data = capture(x, y, width, height)
    print(black_share(results, data))
    return 0


if __name__ == "__main__":
    sys.exit(main())
