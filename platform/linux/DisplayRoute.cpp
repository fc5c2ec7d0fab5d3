/*
 * Picks how display modes are switched from bus owners and the environment, in a fixed precedence:
 * Mutter on the bus, then KWin on the bus or a KDE name, then a sway socket, then any wlroots
 * desktop name, else None.
 */
#include "platform/linux/DisplayRoute.h"

#include "platform/linux/Desktop.h"

#include <algorithm>
#include <cstdlib>
#include <strings.h>

namespace {

// The names wlroots desktops give their sessions (sway without its socket is reached like the others).
bool wlrootsDesktop(const std::string& xdgCurrentDesktop) {
    static const char* const wlroots[] = {"wlroots", "sway", "river", "labwc", "Hyprland", "wayfire", "dwl"};
    // Case is ignored, and any listed name matching is enough, so labwc:wlroots matches on its
    // first part.
    for (const std::string& name : desktopNames(xdgCurrentDesktop))
        if (std::any_of(std::begin(wlroots), std::end(wlroots),
                        [&](const char* known) { return strcasecmp(name.c_str(), known) == 0; }))
            return true;
    return false;
}

} // namespace

DisplayRoute displayRouteFor(const RunningDesktop& desktop) {
    if (desktop.mutterOnBus)
        return DisplayRoute::Mutter;
    if (desktop.kwinOnBus || desktopFromXdg(desktop.xdgCurrentDesktop) == StandIn::Desktop::Kde)
        return DisplayRoute::KscreenDoctor;
    if (desktop.swaySocket)
        return DisplayRoute::Swaymsg;
    if (wlrootsDesktop(desktop.xdgCurrentDesktop))
        return DisplayRoute::WlrRandr;
    return DisplayRoute::None;
}

RunningDesktop runningDesktopFromEnvironment() {
    RunningDesktop desktop;
    const char* xdg = std::getenv("XDG_CURRENT_DESKTOP");
    desktop.xdgCurrentDesktop = xdg ? xdg : "";
    const char* swaySocket = std::getenv("SWAYSOCK");
    // An empty SWAYSOCK counts as unset.
    desktop.swaySocket = swaySocket && *swaySocket;
    return desktop;
}
