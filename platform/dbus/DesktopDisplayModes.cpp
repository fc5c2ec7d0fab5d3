#include "platform/dbus/DesktopDisplayModes.h"

#include "platform/dbus/BusNames.h"
#include "platform/dbus/MutterDisplayConfig.h"
#include "platform/dbus/MutterDisplayModes.h"
#include "platform/linux/WaylandDisplayModes.h"

#include <QDBusConnection>

void addDesktopDisplayModes(OsServices& os, const QDBusConnection& bus, RunningDesktop desktop) {
    if (!underWayland(os.session))
        return;
    desktop.mutterOnBus = busHasOwner(bus, MutterDisplayConfig::service);
    desktop.kwinOnBus = busHasOwner(bus, QStringLiteral("org.kde.KWin"));
    const DisplayRoute route = displayRouteFor(desktop);
    if (route == DisplayRoute::Mutter)
        os.displayModes = std::make_shared<MutterDisplayModes>(std::make_shared<MutterDisplayConfig>(bus),
                                                               std::move(os.displayModes));
    else if (const OutputModeTool* tool = outputModeTool(route))
        os.displayModes = std::make_shared<WaylandDisplayModes>(*tool, std::move(os.displayModes));
}
