"""A desktop notification server for the end-to-end tests (org.freedesktop.Notifications on the session bus).

Usage: notification_server.py LOG [ACTION]
Writes one JSON line to LOG for each call it gets ("ready" once it owns the name). With ACTION, it answers the
first notification a second after it came, as a user picking that action would (ActionInvoked). A notification
the program closes is reported closed (NotificationClosed, reason 3), as a real server does.
"""
import sys

from bus_service import BusService
from gi.repository import Gio, GLib

NAME = "org.freedesktop.Notifications"
PATH = "/org/freedesktop/Notifications"
INTERFACE = """
<node><interface name="org.freedesktop.Notifications">
  <method name="Notify">
    <arg type="s" direction="in"/><arg type="u" direction="in"/><arg type="s" direction="in"/>
    <arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="as" direction="in"/>
    <arg type="a{sv}" direction="in"/><arg type="i" direction="in"/><arg type="u" direction="out"/>
  </method>
  <method name="CloseNotification"><arg type="u" direction="in"/></method>
  <method name="GetCapabilities"><arg type="as" direction="out"/></method>
  <method name="GetServerInformation">
    <arg type="s" direction="out"/><arg type="s" direction="out"/>
    <arg type="s" direction="out"/><arg type="s" direction="out"/>
  </method>
  <signal name="NotificationClosed"><arg type="u"/><arg type="u"/></signal>
  <signal name="ActionInvoked"><arg type="u"/><arg type="s"/></signal>
</interface></node>
"""


class Server(BusService):
    def __init__(self, log_path, answer):
        super().__init__(log_path)
        self.answer = answer
        self.next_id = 1
        self.answered = False

    def emit(self, signal, value):
        self.connection.emit_signal(None, PATH, NAME, signal, value)

    def call(self, connection, sender, path, interface, method, parameters, invocation):
        if method == "Notify":
            app_name, replaces_id, app_icon, summary, body, actions, hints, timeout = parameters.unpack()
            hint_types = {key: parameters.get_child_value(6).lookup_value(key, None).get_type_string()
                          for key in hints}
            notification = replaces_id or self.next_id
            if not replaces_id:
                self.next_id += 1
            self.record({"call": "Notify", "app_name": app_name, "replaces_id": replaces_id,
                         "app_icon": app_icon, "summary": summary, "body": body, "actions": actions,
                         "hints": hints, "hint_types": hint_types, "expire_timeout": timeout,
                         "id": notification})
            invocation.return_value(GLib.Variant("(u)", (notification,)))
            if self.answer and not self.answered:
                self.answered = True
                GLib.timeout_add(1000, self.invoke, notification)
        elif method == "CloseNotification":
            (notification,) = parameters.unpack()
            self.record({"call": "CloseNotification", "id": notification})
            invocation.return_value(None)
            self.emit("NotificationClosed", GLib.Variant("(uu)", (notification, 3)))
        elif method == "GetCapabilities":
            invocation.return_value(GLib.Variant("(as)", (["actions", "body", "persistence"],)))
        else:
            invocation.return_value(GLib.Variant("(ssss)", ("test server", "tests", "1", "1.2")))

    def invoke(self, notification):
        self.record({"call": "ActionInvoked", "id": notification, "action": self.answer})
        self.emit("ActionInvoked", GLib.Variant("(us)", (notification, self.answer)))
        return False


def main():
    server = Server(sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else None)
    info = Gio.DBusNodeInfo.new_for_xml(INTERFACE).interfaces[0]
    server.connection.register_object(PATH, info, server.call, None, None)
    server.serve(NAME)


if __name__ == "__main__":
    main()
