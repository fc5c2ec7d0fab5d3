#!/usr/bin/python3
"""A window covering the monitor whose every pixel tells where it is, for the end-to-end tests.

Usage:
  position_window.py show WIDTH HEIGHT     opens the window (undecorated, maximised) on the desktop
  position_window.py copies PICTURE X Y    reads a screenshot of the whole screen: prints how many pixels far
                                           from X,Y show a place near X,Y (a magnified copy), and the middle
                                           of the places they show ("COUNT X Y")
The pixel at x,y is red x*256/WIDTH, green y*256/HEIGHT and blue 64, so a copy of it anywhere on the screen still
says where it came from.
"""
import subprocess
import sys

BLUE = 64
# How far a colour may stray from the pattern's (none has been seen to; a little room costs nothing).
TOLERANCE = 2
# Pixels closer than this to the pointer are the pattern itself.
OWN_REACH = 160
# A copy counts when it comes from this close to the pointer: well inside OWN_REACH, so that the pattern beyond
# it never passes for a copy.
COPY_REACH = 120


def pattern(width, height):
    """The picture as packed RGB rows."""
    reds = bytes(x * 256 // width for x in range(width))
    rows = bytearray(width * height * 3)
    for y in range(height):
        row = bytearray(width * 3)
        row[0::3] = reds
        row[1::3] = bytes([y * 256 // height]) * width
        row[2::3] = bytes([BLUE]) * width
        rows[y * width * 3:(y + 1) * width * 3] = row
    return bytes(rows)


def show(width, height):
    import gi
    gi.require_version("Gtk", "3.0")
    gi.require_version("GdkPixbuf", "2.0")
    from gi.repository import GdkPixbuf, GLib, Gtk

    pixbuf = GdkPixbuf.Pixbuf.new_from_bytes(GLib.Bytes.new(pattern(width, height)), GdkPixbuf.Colorspace.RGB,
                                             False, 8, width, height, width * 3)
    window = Gtk.Window(title="position pattern")
    window.set_decorated(False)
    image = Gtk.Image.new_from_pixbuf(pixbuf)
    image.set_halign(Gtk.Align.START)
    image.set_valign(Gtk.Align.START)
    window.add(image)
    window.connect("destroy", Gtk.main_quit)
    # Said once the desktop shows it: the windows opened after it then lie above it.
    window.connect("map-event", lambda *_: print("shown", flush=True))
    window.maximize()
    window.show_all()
    Gtk.main()


def copies(picture, x, y):
    raw = subprocess.run(["convert", picture, "-depth", "8", "rgb:-"], check=True, capture_output=True).stdout
    size = subprocess.run(["identify", "-format", "%w %h", picture], check=True, capture_output=True, text=True)
    width, height = (int(n) for n in size.stdout.split())
    # The pattern's own steps: one level of red is this many pixels across, of green this many down.
    step_x, step_y = width / 256, height / 256
    count = sum_x = sum_y = 0
    for row in range(0, height, 2):
        if abs(row - y) < OWN_REACH:
            columns = [c for c in range(0, width, 2) if abs(c - x) >= OWN_REACH]
        else:
            columns = range(0, width, 2)
        base = row * width * 3
        for column in columns:
            at = base + column * 3
            if abs(raw[at + 2] - BLUE) > TOLERANCE:
                continue
            # The middle of the pixels of this colour.
            place_x, place_y = (raw[at] + 0.5) * step_x, (raw[at + 1] + 0.5) * step_y
            if abs(place_x - x) <= COPY_REACH and abs(place_y - y) <= COPY_REACH:
                count += 1
                sum_x += place_x
                sum_y += place_y
    # Every second pixel in each direction was looked at.
    if count:
        print(count * 4, round(sum_x / count), round(sum_y / count))
    else:
        print(0, -1, -1)


def main():
    if sys.argv[1] == "show":
        show(int(sys.argv[2]), int(sys.argv[3]))
    else:
        copies(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
    return 0


if __name__ == "__main__":
    sys.exit(main())
