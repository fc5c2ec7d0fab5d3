"""Watches the desktop notifications on the session bus, where a real desktop serves them.

Usage: notification_monitor.py LOG
Writes one JSON line to LOG for each notification call a program makes to org.freedesktop.Notifications, in
the form notification_server.py logs them: a Notify once the server has answered it (with the server's
number as "id", or the error), a CloseNotification, and the ActionInvoked and NotificationClosed signals the
server sends to a program that notified. "ready" comes once the bus lets it watch.
"""
import sys

from bus_service import BusService
from gi.repository import Gio, GLib

NAME = "org.freedesktop.Notifications"


class Monitor(BusService):
    def __init__(self, log_path):
        super().__init__(log_path)
        self.calls = {}  # (sender, serial) of a Notify waiting for its answer: what it asked
        self.callers = set()

    def notify_entry(self, message):
        app_name, replaces_id, app_icon, summary, body, actions, hints, timeout = message.get_body().unpack()
        hint_values = message.get_body().get_child_value(6)
        hint_types = {key: hint_values.lookup_value(key, None).get_type_string() for key in hints}
        return {"call": "Notify", "app_name": app_name, "replaces_id": replaces_id, "app_icon": app_icon,
                "summary": summary, "body": body, "actions": actions, "hints": hints,
                "hint_types": hint_types, "expire_timeout": timeout}

    def seen(self, message):
        kind = message.get_message_type()
        if kind == Gio.DBusMessageType.METHOD_CALL and message.get_destination() == NAME:
            if message.get_member() == "Notify":
                self.calls[(message.get_sender(), message.get_serial())] = self.notify_entry(message)
                self.callers.add(message.get_sender())
            elif message.get_member() == "CloseNotification":
                self.record({"call": "CloseNotification", "id": message.get_body().unpack()[0]})
        elif kind in (Gio.DBusMessageType.METHOD_RETURN, Gio.DBusMessageType.ERROR):
            entry = self.calls.pop((message.get_destination(), message.get_reply_serial()), None)
            if entry is None:
                return
            if kind == Gio.DBusMessageType.ERROR:
                entry["error"] = message.get_error_name()
            else:
                entry["id"] = message.get_body().unpack()[0]
            self.record(entry)
        elif kind == Gio.DBusMessageType.SIGNAL and message.get_interface() == NAME and \
                message.get_destination() in self.callers:
            values = message.get_body().unpack()
            if message.get_member() == "ActionInvoked":
                self.record({"call": "ActionInvoked", "id": values[0], "action": values[1]})
            elif message.get_member() == "NotificationClosed":
                self.record({"call": "NotificationClosed", "id": values[0], "reason": values[1]})

    def watch(self):
        # A monitor only listens: every message it sees is taken here, so none is answered or passed on. The
        # answers to its own calls go on to them.
        own = self.connection.get_unique_name()

        def take(connection, message, incoming):
            if not incoming or message.get_destination() == own:
                return message
            GLib.idle_add(self.seen, message.copy())
            return None

        self.connection.add_filter(take)
        self.connection.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                  "org.freedesktop.DBus.Monitoring", "BecomeMonitor",
                                  GLib.Variant("(asu)", ([], 0)), None, Gio.DBusCallFlags.NONE, -1, None)
        self.record({"call": "ready"})
        GLib.MainLoop().run()


def main():
    Monitor(sys.argv[1]).watch()


if __name__ == "__main__":
    main()
