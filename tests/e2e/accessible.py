#!/usr/bin/python3
"""Drives the running qinghe-toolbox through the accessibility bus, where no input device reaches it
(a native Wayland client on a headless compositor).

Usage:
  accessible.py press-after NAME BUTTON      presses the first button (or option) BUTTON that follows widget NAME
  accessible.py focus NAME WIDGET            gives the keyboard focus to the first WIDGET that follows NAME
  accessible.py list-shows NAME INDEX TEXT   waits until the INDEX-th list (from 1) after NAME shows TEXT
  accessible.py description NAME [SECONDS]   prints the description of widget NAME once it has one
  accessible.py set-text NAME TEXT           puts TEXT into the text field of widget NAME (an editable list)
  accessible.py shows TEXT [SECONDS]         waits until a widget showing TEXT (a label's text) is on screen
  accessible.py window PATTERN [SECONDS]     prints the caption of a window whose whole caption matches PATTERN
  accessible.py no-window PATTERN [SECONDS]  waits until no window's caption matches PATTERN
  accessible.py focused                      prints "role|name|where" of the control with the keyboard focus;
                                             where is "shown" when it shows inside its window, else "hidden"
  accessible.py selected-tab                 prints the name of the page tab reported as selected
  accessible.py unnamed WINDOW               prints each control of WINDOW that can take the focus, shows
                                             and has no name ("role in parent"), one a line
  accessible.py shown-outside WINDOW         prints each part of WINDOW reported as showing although it lies
                                             wholly outside the window, one a line
  accessible.py labels WINDOW                prints "list|label" for each list of WINDOW and the label that
                                             names it (empty when none does)
Exits 1 when the widget does not appear in time (10 s unless told). Its helpers serve message_text.py too.
"""
import re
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


def set_text(name, text):
    for node in program_nodes():
        if node.get_name() != name:
            continue
        for field in walk(node):
            if "EditableText" in field.get_interfaces():
                return Atspi.EditableText.set_text_contents(field, text)
    return False


def shows(text):
    """Names are read afresh: a label's text changes under the cache."""
    for app in program_apps():
        app.clear_cache()
        for node in walk(app):
            if node.get_name() == text and node.get_state_set().contains(Atspi.StateType.SHOWING):
                return True
    return False


def window(pattern):
    for app in program_apps():
        for top in children(app):
            if re.fullmatch(pattern, top.get_name()):
                return top.get_name()
    return None


def top_window(title):
    for app in program_apps():
        for top in children(app):
            if top.get_name() == title:
                return top
    return None


def extents(node):
    box = node.get_extents(Atspi.CoordType.SCREEN)
    return box.x, box.y, box.x + box.width, box.y + box.height


def inside(inner, outer):
    left, top, right, bottom = extents(inner)
    o_left, o_top, o_right, o_bottom = extents(outer)
    return left >= o_left and top >= o_top and right <= o_right and bottom <= o_bottom


def showing(node):
    return node.get_state_set().contains(Atspi.StateType.SHOWING)


def focused():
    for app in program_apps():
        for top in children(app):
            for node in walk(top):
                states = node.get_state_set()
                if states.contains(Atspi.StateType.FOCUSED) and node.get_role() != Atspi.Role.LIST_ITEM:
                    where = "shown" if showing(node) and inside(node, top) else "hidden"
                    return f"{node.get_role_name()}|{node.get_name()}|{where}"
    return None


def selected_tab():
    for node in program_nodes():
        if node.get_role() == Atspi.Role.PAGE_TAB and node.get_state_set().contains(Atspi.StateType.SELECTED):
            return node.get_name()
    return None


def unnamed(title):
    """The controls a person reaches (focusable, showing) whose name is empty; the lists inside a combo box
    and the items of lists are the box's and the list's."""
    top = top_window(title)
    if top is None:
        return None
    found = []

    def visit(node, parent):
        states = node.get_state_set()
        if (states.contains(Atspi.StateType.FOCUSABLE) and showing(node) and not node.get_name().strip()
                and node.get_role() not in (Atspi.Role.LIST_ITEM, Atspi.Role.LIST)):
            found.append(f"{node.get_role_name()} in {parent.get_name() or parent.get_role_name()}")
        for child in children(node):
            visit(child, node)

    visit(top, top)
    return "".join(line + "\n" for line in found) or "\n"


def shown_outside(title):
    top = top_window(title)
    if top is None:
        return None
    o_left, o_top, o_right, o_bottom = extents(top)
    found = []

    def visit(node):
        """What a part that does not show holds does not show either (the lists of closed drop-downs)."""
        for child in children(node):
            if not showing(child):
                continue
            left, upper, right, bottom = extents(child)
            if right <= o_left or left >= o_right or bottom <= o_top or upper >= o_bottom:
                found.append(f"{child.get_role_name()} '{child.get_name()}'")
            visit(child)

    visit(top)
    return "".join(line + "\n" for line in found) or "\n"


def labels(title):
    top = top_window(title)
    if top is None:
        return None
    found = []
    for node in walk(top):
        if node.get_role() != Atspi.Role.COMBO_BOX:
            continue
        label = ""
        for relation in node.get_relation_set():
            if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY and relation.get_n_targets():
                label = relation.get_target(0).get_name()
        found.append(f"{node.get_name()}|{label}")
    return "".join(line + "\n" for line in found) or "\n"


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


# Each command: what it tries until it works (given NAME and the further arguments), and what it says when it
# never does.
COMMANDS = {
    "press-after": (lambda name, rest: press_after(name, rest[0]), "no button '{rest[0]}' after '{name}'"),
    "focus": (lambda name, rest: focus(name, rest[0]), "no '{rest[0]}' after '{name}' that takes the focus"),
    "list-shows": (lambda name, rest: list_shows(name, int(rest[0]), rest[1]),
                   "list {rest[0]} after '{name}' does not show '{rest[1]}'"),
    "set-text": (lambda name, rest: set_text(name, rest[0]), "no text field '{name}'"),
    "description": (lambda name, rest: description(name), "'{name}' has no description"),
    "shows": (lambda name, rest: shows(name), "nothing shows '{name}'"),
    "window": (lambda name, rest: window(name), "no window called '{name}'"),
    "no-window": (lambda name, rest: window(name) is None, "still a window called '{name}'"),
    "focused": (lambda name, rest: focused(), "no control has the focus"),
    "selected-tab": (lambda name, rest: selected_tab(), "no page tab is selected"),
    "unnamed": (lambda name, rest: unnamed(name), "no window called '{name}'"),
    "shown-outside": (lambda name, rest: shown_outside(name), "no window called '{name}'"),
    "labels": (lambda name, rest: labels(name), "no window called '{name}'"),
}


# The commands that may be told how long to wait; the ones that read text print it.
TIMED = ("description", "shows", "window", "no-window")


def main():
    command, name, rest = sys.argv[1], (sys.argv[2:] or [""])[0], sys.argv[3:]
    if command not in COMMANDS:
        sys.exit(__doc__)
    attempt, failure = COMMANDS[command]
    result = until(float(rest[0]) if command in TIMED and rest else 10.0, lambda: attempt(name, rest))
    if not result:
        print(f"{failure.format(name=name, rest=rest)} in {PROGRAM}", file=sys.stderr)
        return 1
    if isinstance(result, str):
        sys.stdout.write(result)
    return 0


if __name__ == "__main__":
    sys.exit(main())
