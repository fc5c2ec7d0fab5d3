"""A desktop portal's ScreenCast interface for the end-to-end tests (org.freedesktop.portal.Desktop).

Usage: screencast_portal.py LOG PIPEWIRE_SOCKET NODE WIDTH HEIGHT
       screencast_portal.py LOG PIPEWIRE_SOCKET mutter
Grants every request at once, as a desktop that shares its one monitor without asking would, and
OpenPipeWireRemote hands out a new connection to the PipeWire daemon at PIPEWIRE_SOCKET. With a NODE, Start
hands out PipeWire node NODE as a monitor of WIDTH x HEIGHT at 0,0, and the cursor is offered hidden or
embedded, never as metadata, as wlroots' portal does. With "mutter", Start records the primary monitor through
Mutter's own org.gnome.Mutter.ScreenCast, with the cursor mode asked for, as GNOME's portal does once the user
has chosen. Writes one JSON line to LOG for each call ("ready" once it owns the name).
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
HIDDEN, EMBEDDED, METADATA = 1, 2, 4
# Mutter counts its cursor modes from 0.
MUTTER_CURSOR_MODES = {HIDDEN: 0, EMBEDDED: 1, METADATA: 2}
MUTTER = "org.gnome.Mutter.ScreenCast"


def stream_of(node, position, size):
    return (node, {"position": GLib.Variant("(ii)", position), "size": GLib.Variant("(ii)", size),
                   "source_type": GLib.Variant("u", MONITOR)})


class FixedNode:
    """A PipeWire node of the test's own, shared as the monitor."""
    cursor_modes = HIDDEN | EMBEDDED

    def __init__(self, node, width, height):
        self.stream = stream_of(node, (0, 0), (width, height))

    def start(self, cursor_mode, answer):
        answer(self.stream)

    def stop(self):
        pass


class MutterMonitor:
    """The primary monitor, recorded by Mutter itself."""
    cursor_modes = HIDDEN | EMBEDDED | METADATA

    def __init__(self, service):
        self.service = service
        self.session = None

    def call(self, path, interface, method, arguments, reply):
        return self.service.connection.call_sync(MUTTER, path, interface, method, arguments,
                                                 GLib.VariantType(reply), Gio.DBusCallFlags.NONE, -1,
                                                 None).unpack()

    def start(self, cursor_mode, answer):
        (self.session,) = self.call("/org/gnome/Mutter/ScreenCast", MUTTER, "CreateSession",
                                    GLib.Variant("(a{sv})", ({},)), "(o)")
        (stream,) = self.call(self.session, MUTTER + ".Session", "RecordMonitor", GLib.Variant(
            "(sa{sv})", ("", {"cursor-mode": GLib.Variant("u", MUTTER_CURSOR_MODES[cursor_mode])})), "(o)")

        def added(connection, sender, path, interface, signal, parameters):
            (node,) = parameters.unpack()
            (parameters,) = self.call(stream, "org.freedesktop.DBus.Properties", "Get",
                                      GLib.Variant("(ss)", (MUTTER + ".Stream", "Parameters")), "(v)")
            self.service.record({"call": "mutter stream", "node": node, "position": parameters["position"],
                                 "size": parameters["size"]})
            answer(stream_of(node, parameters["position"], parameters["size"]))

        self.service.connection.signal_subscribe(MUTTER, MUTTER + ".Stream", "PipeWireStreamAdded", stream,
                                                 None, Gio.DBusSignalFlags.NONE, added)
        self.call(self.session, MUTTER + ".Session", "Start", None, "()")

    def stop(self):
        if self.session:
            self.call(self.session, MUTTER + ".Session", "Stop", None, "()")
            self.session = None


class Portal(BusService):
    def __init__(self, log_path, pipewire_socket, source):
        super().__init__(log_path)
        self.pipewire_socket = pipewire_socket
        self.source = source(self)
        self.cursor_mode = HIDDEN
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
            if interface == "org.freedesktop.portal.Session":
                self.source.stop()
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
            self.cursor_mode = options.get("cursor_mode", HIDDEN)
            self.respond(request, {})
        elif method == "Start":
            self.record({"call": "parent", "parent_window": parameters.unpack()[1]})
            self.source.start(self.cursor_mode, lambda stream: self.respond(
                request, {"streams": GLib.Variant("a(ua{sv})", [stream])}))

    def get_property(self, connection, sender, path, interface, name):
        return {"AvailableSourceTypes": GLib.Variant("u", MONITOR),
                "AvailableCursorModes": GLib.Variant("u", self.source.cursor_modes),
                "version": GLib.Variant("u", 4)}[name]


def main():
    if sys.argv[3] == "mutter":
        source = MutterMonitor
    else:
        node, width, height = (int(n) for n in sys.argv[3:6])

        def source(_):
            return FixedNode(node, width, height)
    portal = Portal(sys.argv[1], sys.argv[2], source)
    portal.connection.register_object(PATH, portal.info["org.freedesktop.portal.ScreenCast"], portal.call,
                                      portal.get_property, None)
    portal.serve(NAME)


if __name__ == "__main__":
    main()
