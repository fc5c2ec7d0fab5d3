#pragma once

#include "platform/OsServices.h"
#include "platform/linux/DisplayRoute.h"

class QDBusConnection;

// Where the program runs on Wayland (natively, or on XWayland, whose RandR cannot switch), puts the running
// desktop's route in front of os.displayModes: Mutter where its display configuration has an owner on the
// bus, kscreen-doctor on KDE (KWin on the bus, or the session's name), sway's own IPC inside sway, wlr-randr
// on other wlroots desktops. `desktop` holds what the environment tells; the bus fills in the rest. Any other
// desktop keeps the mode to itself, whatever programs are installed. On X11 nothing changes.
void addDesktopDisplayModes(OsServices& os, const QDBusConnection& bus, RunningDesktop desktop);
