#!/usr/bin/python3
"""Drives the running qinghe-toolbox through the accessibility bus, where no input device reaches it
(a native Wayland client on a headless compositor).

Usage:
  accessible.py press-after NAME BUTTON   presses the first button BUTTON that follows the widget NAME
  accessible.py description NAME [SECONDS]  prints the description of widget NAME once it has one
  accessible.py set-text NAME TEXT        puts TEXT into the first editable text in widget NAME (a combo box's)
Exits 1 when the widget does not appear in time (10 s unless told). Its helpers serve message_text.py too.
"""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

PROGRAM = "qinghe-toolbox"


def children(node):
    for index in range(node.get_child_count()):
        child = node.get_child_at_index(index)
        if child is not None:
            yield child


def walk(node):
    yield node
    for child in children(node):
        yield from walk(child)


def program_apps():
    for app in children(Atspi.get_desktop(0)):
        if app.get_name() == PROGRAM:
            yield app


def program_nodes():
    for app in program_apps():
        yield from walk(app)


def press_after(name, button):
    seen = False
    for node in program_nodes():
        if node.get_name() == name:
            seen = True
        elif seen and node.get_role() == Atspi.Role.PUSH_BUTTON and node.get_name() == button:
            Atspi.Action.do_action(node, 0)
            return True
    return False


def set_text(name, text):
    for node in program_nodes():
        if node.get_name() == name:
            for inner in walk(node):
                if "EditableText" in inner.get_interfaces():
                    return Atspi.EditableText.set_text_contents(inner, text)
    return False


def description(name):
    for node in program_nodes():
        if node.get_name() == name and node.get_description():
            return node.get_description()
    return None


def until(seconds, attempt):
    """The first true result of attempt(), tried every 0.2 s for `seconds`; None when there is none."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            result = attempt()
        except GLib.Error:  # a window went away while it was read
            result = None
        if result:
            return result
        time.sleep(0.2)
    return None


def main():
    command, name = sys.argv[1], sys.argv[2]
    if command == "press-after":
        if until(10.0, lambda: press_after(name, sys.argv[3])):
            return 0
        print(f"no button '{sys.argv[3]}' after '{name}' in {PROGRAM}", file=sys.stderr)
        return 1
    if command == "set-text":
        if until(10.0, lambda: set_text(name, sys.argv[3])):
            return 0
        print(f"no editable text in '{name}' of {PROGRAM}", file=sys.stderr)
        return 1
    text = until(float(sys.argv[3]) if len(sys.argv) > 3 else 10.0, lambda: description(name))
    if text is None:
        print(f"'{name}' of {PROGRAM} has no description", file=sys.stderr)
        return 1
    sys.stdout.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
