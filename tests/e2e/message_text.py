#!/usr/bin/python3
"""Prints the text of a message box of the running qinghe-toolbox, read through the accessibility bus.

Usage: message_text.py TITLE [SECONDS]
The program exposes its widgets over AT-SPI (QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1); a message box is an
alert whose label carries the text exactly as shown, CR LF included. Waits up to SECONDS (default 10)
for the box; exits 1 when it does not appear.
"""
import sys

from accessible import PROGRAM, children, program_apps, until
from gi.repository import Atspi

BOX_ROLES = (Atspi.Role.ALERT, Atspi.Role.DIALOG)


def box_text(title):
    for app in program_apps():
        for window in children(app):
            if window.get_role() not in BOX_ROLES or window.get_name() != title:
                continue
            for child in children(window):
                if child.get_role() == Atspi.Role.LABEL and child.get_name():
                    return child.get_name()
    return None


def main():
    title = sys.argv[1]
    text = until(float(sys.argv[2]) if len(sys.argv) > 2 else 10.0, lambda: box_text(title))
    if text is not None:
        sys.stdout.write(text)
        return 0
    print(f"no message box '{title}' of {PROGRAM} on the accessibility bus", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
