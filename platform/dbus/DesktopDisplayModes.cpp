/*
 * Picks a display-mode backend for a Wayland session. It records which compositors own names on
 * the bus, asks displayRouteFor for a route, and wraps the existing os.displayModes in the chosen
 * backend, which takes the previous one as its fallback.
 */
#include "platform/dbus/DesktopDisplayModes.h"

#include "platform/Logging.h"
#include "platform/dbus/BusNames.h"
#include "platform/dbus/MutterDisplayConfig.h"
#include "platform/dbus/MutterDisplayModes.h"
#include "platform/linux/WaylandDisplayModes.h"

#include <QDBusConnection>

void addDesktopDisplayModes(OsServices& os, const QDBusConnection& bus, RunningDesktop desktop) {
    if (!underWayland(os.session))
        return;
    // desktop is taken by value, so these bus facts change only this call's copy.
    desktop.mutterOnBus = busHasOwner(bus, MutterDisplayConfig::service);
    desktop.kwinOnBus = busHasOwner(bus, QStringLiteral("org.kde.KWin"));
    const DisplayRoute route = displayRouteFor(desktop);
    // Mutter is tested first. Any other route is served by an external tool when outputModeTool
    // knows one; otherwise os.displayModes stays unchanged.
    if (route == DisplayRoute::Mutter) {
        qCDebug(lcDisplay, "display modes through Mutter's DisplayConfig");
        os.displayModes = std::make_shared<MutterDisplayModes>(std::make_shared<MutterDisplayConfig>(bus),
                                                               std::move(os.displayModes));
    } else if (const OutputModeTool* tool = outputModeTool(route)) {
        qCDebug(lcDisplay, "display modes through %s", tool->listArgv.front().c_str());
        os.displayModes = std::make_shared<WaylandDisplayModes>(*tool, std::move(os.displayModes));
    } else {
        qCDebug(lcDisplay, "no display route for desktop \"%s\": its own settings switch modes",
                desktop.xdgCurrentDesktop.c_str());
    }
}
