"""A desktop portal's ScreenCast interface for the end-to-end tests (org.freedesktop.portal.Desktop).

Usage: screencast_portal.py LOG PIPEWIRE_SOCKET NODE WIDTH HEIGHT
Grants every request at once, as a desktop that shares its one monitor without asking would. Start hands out
PipeWire node NODE as a monitor of WIDTH x HEIGHT at 0,0, and OpenPipeWireRemote a new connection to the
PipeWire daemon at PIPEWIRE_SOCKET. The cursor is offered hidden or embedded, never as metadata, as wlroots'
portal does. Writes one JSON line to LOG for each call ("ready" once it owns the name).
"""
import socket
import sys

from bus_service import BusService
from gi.repository import Gio, GLib

NAME = "org.freedesktop.portal.Desktop"
PATH = "/org/freedesktop/portal/desktop"
INTERFACES = """
<node>
<interface name="org.freedesktop.portal.ScreenCast">
  <method name="CreateSession">
    <arg type="a{sv}" direction="in"/><arg type="o" direction="out"/>
  </method>
  <method name="SelectSources">
    <arg type="o" direction="in"/><arg type="a{sv}" direction="in"/><arg type="o" direction="out"/>
  </method>
  <method name="Start">
    <arg type="o" direction="in"/><arg type="s" direction="in"/><arg type="a{sv}" direction="in"/>
    <arg type="o" direction="out"/>
  </method>
  <method name="OpenPipeWireRemote">
    <arg type="o" direction="in"/><arg type="a{sv}" direction="in"/><arg type="h" direction="out"/>
  </method>
  <property name="AvailableSourceTypes" type="u" access="read"/>
  <property name="AvailableCursorModes" type="u" access="read"/>
  <property name="version" type="u" access="read"/>
</interface>
<interface name="org.freedesktop.portal.Session">
  <method name="Close"/>
  <signal name="Closed"><arg type="a{sv}"/></signal>
</interface>
<interface name="org.freedesktop.portal.Request">
  <method name="Close"/>
  <signal name="Response"><arg type="u"/><arg type="a{sv}"/></signal>
</interface>
</node>
"""
MONITOR = 1
PROPERTIES = {"AvailableSourceTypes": GLib.Variant("u", MONITOR),
              "AvailableCursorModes": GLib.Variant("u", 1 | 2),
              "version": GLib.Variant("u", 4)}


class Portal(BusService):
    def __init__(self, log_path, pipewire_socket, node, width, height):
        super().__init__(log_path)
        self.pipewire_socket = pipewire_socket
        self.node = node
        self.size = (width, height)
        self.info = {i.name: i for i in Gio.DBusNodeInfo.new_for_xml(INTERFACES).interfaces}

    def register(self, path, interface, handler):
        try:
            self.connection.register_object(path, self.info[interface], handler, None, None)
        except GLib.Error:
            pass  # the same handle again: the object is there already

    def request_path(self, sender, options):
        token = options.get("handle_token", "t")
        return "/org/freedesktop/portal/desktop/request/%s/%s" % (sender[1:].replace(".", "_"), token)

    def respond(self, request, results):
        """Answers a request after its call has returned, as a portal does."""
        def send():
            self.connection.emit_signal(None, request, "org.freedesktop.portal.Request", "Response",
                                        GLib.Variant("(ua{sv})", (0, results)))
            return False
        GLib.idle_add(send)

    def call(self, connection, sender, path, interface, method, parameters, invocation):
        self.record({"call": method, "interface": interface})
        if interface != "org.freedesktop.portal.ScreenCast":
            invocation.return_value(None)
            return
        if method == "OpenPipeWireRemote":
            remote = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
            remote.connect(self.pipewire_socket)
            fds = Gio.UnixFDList.new_from_array([remote.detach()])
            invocation.return_value_with_unix_fd_list(GLib.Variant("(h)", (0,)), fds)
            return
        options = parameters.unpack()[-1]
        request = self.request_path(sender, options)
        self.register(request, "org.freedesktop.portal.Request", self.call)
        invocation.return_value(GLib.Variant("(o)", (request,)))
        if method == "CreateSession":
            session = "/org/freedesktop/portal/desktop/session/%s/%s" % (
                sender[1:].replace(".", "_"), options.get("session_handle_token", "s"))
            self.register(session, "org.freedesktop.portal.Session", self.call)
            self.respond(request, {"session_handle": GLib.Variant("s", session)})
        elif method == "SelectSources":
            self.record({"call": "options", "cursor_mode": options.get("cursor_mode")})
            self.respond(request, {})
        elif method == "Start":
            self.record({"call": "parent", "parent_window": parameters.unpack()[1]})
            stream = (self.node, {"position": GLib.Variant("(ii)", (0, 0)),
                                  "size": GLib.Variant("(ii)", self.size),
                                  "source_type": GLib.Variant("u", MONITOR)})
            self.respond(request, {"streams": GLib.Variant("a(ua{sv})", [stream])})

    def get_property(self, connection, sender, path, interface, name):
        return PROPERTIES[name]


def main():
    portal = Portal(sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5]))
    portal.connection.register_object(PATH, portal.info["org.freedesktop.portal.ScreenCast"], portal.call,
                                      portal.get_property, None)
    portal.serve(NAME)


if __name__ == "__main__":
    main()
