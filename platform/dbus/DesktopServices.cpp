#include "platform/DesktopServices.h"

#include "platform/dbus/DesktopGlobalShortcut.h"
#include "platform/dbus/FreedesktopNotifier.h"
#include "platform/dbus/MutterDisplayModes.h"
#include "platform/dbus/PortalScreenCapture.h"

#include <QCoreApplication>
#include <QDBusConnection>

namespace {

// On Wayland the screen is the compositor's: it is seen through the portal, also by the program on XWayland,
// whose X screen reads black. The X server there still knows the pointer over X windows.
void addPortalScreenCapture(OsServices& os, const QDBusConnection& bus) {
    if (!underWayland(os.session))
        return;
    std::shared_ptr<ScreenCapture> xPointer =
        os.session->kind() == SessionKind::XWayland ? os.screenCapture : nullptr;
    os.screenCapture = makePortalScreenCapture(bus, std::move(xPointer));
}

} // namespace

// Linux desktops offer these over the session bus. Each service is added only where the desktop answers;
// without a bus (a bare X server) the services built by makeNativeOsServices stay as they are.
void addDesktopServices(OsServices& os) {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    addPortalScreenCapture(os, bus);
    addMutterDisplayModes(os, bus);
    if (FreedesktopNotifier::offeredOn(bus))
        os.desktopNotifier = std::make_shared<FreedesktopNotifier>(bus);
    os.globalShortcut = makeDesktopGlobalShortcut(bus, QCoreApplication::applicationName());
}
