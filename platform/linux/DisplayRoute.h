#pragma once

#include <string>

// How the display mode is switched on a Wayland desktop: through the running desktop's own interface. The
// program never goes by which configuration programs happen to be installed: run under another desktop
// they may hang or switch nothing (kscreen-doctor under weston waits for a KDE that is not there).
enum class DisplayRoute {
    None,          // the desktop keeps the mode to itself
    Mutter,        // GNOME: org.gnome.Mutter.DisplayConfig on the session bus
    KscreenDoctor, // KDE Plasma
    Swaymsg,       // sway, through its own IPC socket
    WlrRandr,      // another wlroots compositor (river, labwc, Hyprland, wayfire…)
};

// What tells which desktop runs.
struct RunningDesktop {
    bool mutterOnBus = false;      // org.gnome.Mutter.DisplayConfig has an owner on the session bus
    bool kwinOnBus = false;        // org.kde.KWin has an owner there
    std::string xdgCurrentDesktop; // as the session names it ("KDE", "sway", "labwc:wlroots")
    bool swaySocket = false;       // SWAYSOCK is set: the program runs inside a sway session
};

DisplayRoute displayRouteFor(const RunningDesktop& desktop);

// What the environment tells of the running desktop; the bus is asked elsewhere (both bus fields false).
RunningDesktop runningDesktopFromEnvironment();
