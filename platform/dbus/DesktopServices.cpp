#include "platform/DesktopServices.h"

#include "platform/dbus/DesktopGlobalShortcut.h"

#include <QCoreApplication>

// Linux desktops offer these over the session bus. Each service is added only where the desktop answers;
// without a bus (a bare X server) the services built by makeNativeOsServices stay as they are.
void addDesktopServices(OsServices& os) {
    os.globalShortcut =
        makeDesktopGlobalShortcut(QDBusConnection::sessionBus(), QCoreApplication::applicationName());
}
