#include "platform/DesktopServices.h"

#include "platform/dbus/FreedesktopNotifier.h"
#include "platform/dbus/MutterDisplayModes.h"

#include <QDBusConnection>

// Linux desktops offer these over the session bus. Each service is added only where the desktop answers;
// without a bus (a bare X server) the services built by makeNativeOsServices stay as they are.
void addDesktopServices(OsServices& os) {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    addMutterDisplayModes(os, bus);
    if (FreedesktopNotifier::offeredOn(bus))
        os.desktopNotifier = std::make_shared<FreedesktopNotifier>(bus);
}
