#!/usr/bin/python3
"""Drives the running qinghe-toolbox through the accessibility bus, where no input device reaches it
(a native Wayland client on a headless compositor).

Usage:
  accessible.py press-after NAME BUTTON      presses the first button (or option) BUTTON that follows widget NAME
  accessible.py focus NAME WIDGET            gives the keyboard focus to the first WIDGET that follows NAME
  accessible.py list-shows NAME INDEX TEXT   waits until the INDEX-th list (from 1) after NAME shows TEXT
  accessible.py description NAME [SECONDS]   prints the description of widget NAME once it has one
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


BUTTON_ROLES = (Atspi.Role.PUSH_BUTTON, Atspi.Role.RADIO_BUTTON)


def after(name, wanted):
    """The first node that follows the widget `name` and is `wanted`."""
    seen = False
    for node in program_nodes():
        if node.get_name() == name:
            seen = True
        elif seen and wanted(node):
            return node
    return None


def press_after(name, button):
    node = after(name, lambda node: node.get_role() in BUTTON_ROLES and node.get_name() == button)
    if node is None:
        return False
    Atspi.Action.do_action(node, 0)
    return True


def focus(name, widget):
    node = after(name, lambda node: node.get_name() == widget)
    return node is not None and Atspi.Component.grab_focus(node)


def list_shows(name, index, text):
    """A list is named after the item it shows; the name is read afresh, not from what was seen before."""
    lists = []

    def counted(node):
        if node.get_role() == Atspi.Role.COMBO_BOX:
            lists.append(node)
        return len(lists) == index

    node = after(name, counted)
    if node is None:
        return False
    node.clear_cache()
    return node.get_name() == text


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


def action(command, name, rest):
    """What a command other than description tries until it works, and what it says when it never does."""
    if command == "press-after":
        return lambda: press_after(name, rest[0]), f"no button '{rest[0]}' after '{name}'"
    if command == "focus":
        return lambda: focus(name, rest[0]), f"no '{rest[0]}' after '{name}' that takes the focus"
    return lambda: list_shows(name, int(rest[0]), rest[1]), f"list {rest[0]} after '{name}' does not show '{rest[1]}'"


def main():
    command, name, rest = sys.argv[1], sys.argv[2], sys.argv[3:]
    if command != "description":
        attempt, failure = action(command, name, rest)
        if until(10.0, attempt):
            return 0
        print(f"{failure} in {PROGRAM}", file=sys.stderr)
        return 1
    text = until(float(rest[0]) if rest else 10.0, lambda: description(name))
    if text is None:
        print(f"'{name}' of {PROGRAM} has no description", file=sys.stderr)
        return 1
    sys.stdout.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
