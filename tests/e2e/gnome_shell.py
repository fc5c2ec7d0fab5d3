#!/usr/bin/python3
"""Asks a gnome-shell of the test's own (started with --unsafe-mode, which lets org.gnome.Shell.Eval run) what
it shows, and gives it input as a user would. Written against GNOME Shell 43.

Usage:
  gnome_shell.py ready SECONDS       waits until the shell has started and org.freedesktop.Notifications is
                                     owned, then leaves the overview and closes the shell's own notices
  gnome_shell.py window TITLE shown|gone SECONDS
                                     waits until a window TITLE is on screen, or none is
  gnome_shell.py focus TITLE         activates the window TITLE, as a click on it would
  gnome_shell.py unfocus             leaves no window active, as when the user has turned to another program
  gnome_shell.py keys KEY COUNT      presses and releases the key KEY (a Clutter key name: Down) COUNT times
  gnome_shell.py arm LABEL           from now on describes each notification banner as it comes up, and clicks
                                     the button LABEL on the first one that has it
  gnome_shell.py banners             prints those banners as JSON, as they came up: {"id", "title", "body",
                                     "buttons"} (the buttons as labelled; "clicked" on the one clicked)
  gnome_shell.py listed              prints the notifications the shell holds from programs as JSON:
                                     {"id", "title", "body"}, whether on screen or in its list
Exits 1 when the shell cannot answer; the reason goes to stderr.
"""
import json
import sys
import time

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

NOTIFICATIONS = "org.freedesktop.Notifications"

# A user's first steps on the started shell: out of the overview it opens in (it takes the keyboard), the
# shell's own notices closed (a banner stays until closed while nobody moves the pointer, and holds back the
# next one). Then a keyboard of the test's own: the seat takes a moment to add a new device, and what it is
# told before then is lost.
SETTLE = """(() => {
    Main.overview.hide();
    for (const source of Main.messageTray.getSources())
        [...source.notifications].forEach(notification => notification.destroy());
    const Clutter = imports.gi.Clutter;
    global.testKeyboard = Clutter.get_default_backend().get_default_seat()
        .create_virtual_device(Clutter.InputDeviceType.KEYBOARD_DEVICE);
})()"""

WINDOWS = "global.get_window_actors().map(actor => actor.meta_window.get_title())"

FOCUS = """(() => {
    const actor = global.get_window_actors().find(a => a.meta_window.get_title() === %s);
    if (!actor)
        return false;
    actor.meta_window.activate(global.get_current_time());
    return true;
})()"""

UNFOCUS = "global.display.unset_input_focus(global.get_current_time())"

KEYS = """(() => {
    const Clutter = imports.gi.Clutter;
    let time = GLib.get_monotonic_time();
    for (let i = 0; i < %d; i++) {
        global.testKeyboard.notify_keyval(time += 20000, Clutter.%s, Clutter.KeyState.PRESSED);
        global.testKeyboard.notify_keyval(time += 20000, Clutter.%s, Clutter.KeyState.RELEASED);
    }
})()"""

# What a banner of Main.messageTray shows: the notification's title and text, the buttons it made from the
# notification's actions (three at most), and the number the shell's notification service gave it.
DESCRIBE = """function describe(banner) {
    const buttons = banner._buttonBox ? banner._buttonBox.get_children() : [];
    const shown = Main.notificationDaemon._fdoNotificationDaemon._notifications;
    const id = Object.keys(shown).find(key => shown[key].notification === banner.notification);
    return {
        id: id === undefined ? null : Number(id),
        title: banner.notification.title,
        body: banner.notification.bannerBodyText,
        buttons: buttons.map(button => button.label),
    };
}
"""

# Each banner is described as it comes up, and the button LABEL of the first one that has it is clicked there
# and then, as by a user who was waiting for it: the shell takes the buttons off a banner on screen when its
# notification is replaced, and the program replaces its reminder every second.
ARM = DESCRIBE + """global.testBanners = [];
Main.messageTray._bannerBin.connect('actor-added', (bin, banner) => {
    const seen = describe(banner);
    global.testBanners.push(seen);
    const button = banner._buttonBox && banner._buttonBox.get_children().find(b => b.label === %s);
    if (button && !global.testBanners.some(other => other.clicked)) {
        seen.clicked = true;
        button.emit('clicked', 1);
    }
});"""

BANNERS = "global.testBanners || []"

LISTED = """Object.entries(Main.notificationDaemon._fdoNotificationDaemon._notifications).map(
    ([id, shown]) => ({id: Number(id), title: shown.summary, body: shown.body}))"""

PRINTED = {"banners": BANNERS, "listed": LISTED}


class ShellError(Exception):
    pass


def bus():
    return Gio.bus_get_sync(Gio.BusType.SESSION, None)


def evaluate(code):
    """The value of a piece of the shell's JavaScript, through JSON."""
    reply = bus().call_sync("org.gnome.Shell", "/org/gnome/Shell", "org.gnome.Shell", "Eval",
                            GLib.Variant("(s)", (code,)), GLib.VariantType("(bs)"), Gio.DBusCallFlags.NONE,
                            5000, None)
    success, value = reply.unpack()
    if not success:
        raise ShellError(f"the shell refused or failed: {value or 'Eval is off (no --unsafe-mode)'}")
    return json.loads(value) if value else None


def owned(name):
    reply = bus().call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                            "NameHasOwner", GLib.Variant("(s)", (name,)), GLib.VariantType("(b)"),
                            Gio.DBusCallFlags.NONE, 5000, None)
    return reply.unpack()[0]


def ready(seconds):
    deadline = time.monotonic() + seconds
    missing = "an answer from org.gnome.Shell"
    while time.monotonic() < deadline:
        try:
            if evaluate("Main.layoutManager._startingUp") is not False:
                missing = "the end of the shell's start"
            elif not owned(NOTIFICATIONS):
                missing = f"an owner of {NOTIFICATIONS}"
            else:
                evaluate(SETTLE)
                time.sleep(0.5)
                return
        except GLib.Error as error:
            missing = f"an answer from org.gnome.Shell ({error.message})"
        time.sleep(0.2)
    raise ShellError(f"no {missing} in {seconds:g} s")


def wait_for_window(title, wanted, seconds):
    deadline = time.monotonic() + seconds
    while True:
        windows = evaluate(WINDOWS)
        if (title in windows) == (wanted == "shown"):
            return
        if time.monotonic() > deadline:
            raise ShellError(f"the window '{title}' is not {wanted} in {seconds:g} s; on screen: {windows}")
        time.sleep(0.1)


def main():
    command, arguments = sys.argv[1], sys.argv[2:]
    try:
        if command == "ready":
            ready(float(arguments[0]))
        elif command == "window":
            wait_for_window(arguments[0], arguments[1], float(arguments[2]))
        elif command == "focus":
            if not evaluate(FOCUS % json.dumps(arguments[0])):
                raise ShellError(f"no window '{arguments[0]}' on the shell")
        elif command == "unfocus":
            evaluate(UNFOCUS)
        elif command == "keys":
            key = "KEY_" + arguments[0]
            evaluate(KEYS % (int(arguments[1]), key, key))
        elif command == "arm":
            evaluate(ARM % json.dumps(arguments[0]))
        elif command in PRINTED:
            print(json.dumps(evaluate(PRINTED[command]), ensure_ascii=False, sort_keys=True))
    except (ShellError, GLib.Error) as error:
        print(f"gnome-shell {command}: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
