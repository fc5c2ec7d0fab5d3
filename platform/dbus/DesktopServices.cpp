#include "platform/DesktopServices.h"

#include "platform/Logging.h"
#include "platform/dbus/DesktopDisplayModes.h"
#include "platform/dbus/DesktopGlobalShortcut.h"
#include "platform/dbus/FreedesktopNotifier.h"
#include "platform/dbus/PortalScreenCapture.h"
#include "platform/dbus/WaylandActivation.h"

#include <QCoreApplication>
#include <QDBusConnection>

namespace {

// On Wayland the screen is the compositor's: it is seen through the portal, also by the program on XWayland,
// whose X screen reads black. The X server there still knows the pointer over X windows.
void addPortalScreenCapture(OsServices& os, const QDBusConnection& bus) {
    std::shared_ptr<ScreenCapture> xPointer =
        os.session->kind() == SessionKind::XWayland ? os.screenCapture : nullptr;
    os.screenCapture = makePortalScreenCapture(bus, std::move(xPointer));
}

} // namespace

// Wayland desktops offer these over the session bus (the display modes also through the desktop's own
// programs). Each service is added only where the desktop answers; on X11, or without a bus, the services
// built by makeNativeOsServices (the program's own X requests) stay as they are.
void addDesktopServices(OsServices& os) {
    if (!underWayland(os.session))
        return;
    addWindowActivation(os);
    const QDBusConnection bus = QDBusConnection::sessionBus();
    // Also without a bus: sway and the other wlroots desktops are reached through their own programs.
    addDesktopDisplayModes(os, bus, runningDesktopFromEnvironment());
    if (!bus.isConnected()) {
        qCWarning(lcDesktop, "no session bus (%s): no screen cast, notifications or global shortcuts",
                  qUtf8Printable(bus.lastError().message()));
        return;
    }
    addPortalScreenCapture(os, bus);
    if (FreedesktopNotifier::offeredOn(bus))
        os.desktopNotifier = std::make_shared<FreedesktopNotifier>(bus);
    else
        qCDebug(lcDesktop, "no notification server on the bus");
    os.globalShortcut = makeDesktopGlobalShortcut(bus, QCoreApplication::applicationName());
}

void addWindowActivation(OsServices& os) {
    os.windowActivation = makeWaylandWindowActivation();
}
