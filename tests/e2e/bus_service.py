"""What the end-to-end tests' stand-in desktop services share: a log of one JSON line per call, and a name of
their own on the session bus."""
import json

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402


class BusService:
    def __init__(self, log_path):
        self.log = open(log_path, "a", encoding="utf-8")
        self.connection = Gio.bus_get_sync(Gio.BusType.SESSION, None)

    def record(self, entry):
        self.log.write(json.dumps(entry, ensure_ascii=False) + "\n")
        self.log.flush()

    def serve(self, name):
        """Owns `name` (the objects are registered first) and answers until the name is lost. Records "ready"
        once the name is owned."""
        loop = GLib.MainLoop()

        def acquired(*_):
            self.record({"call": "ready"})

        def lost(*_):
            self.record({"call": "name lost"})
            loop.quit()

        Gio.bus_own_name_on_connection(self.connection, name, Gio.BusNameOwnerFlags.NONE, acquired, lost)
        loop.run()
