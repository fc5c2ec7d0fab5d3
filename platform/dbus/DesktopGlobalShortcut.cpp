#include "platform/dbus/DesktopGlobalShortcut.h"

#include "platform/Logging.h"
#include "platform/dbus/BusNames.h"
#include "platform/dbus/KdeGlobalShortcut.h"
#include "platform/dbus/PortalNames.h"
#include "platform/dbus/ShortcutsPortal.h"

#include <QDBusConnectionInterface>

std::shared_ptr<GlobalShortcut> makeDesktopGlobalShortcut(const QDBusConnection& bus,
                                                          const QString& component) {
    QDBusConnectionInterface* names = bus.isConnected() ? bus.interface() : nullptr;
    if (!names)
        return nullptr;
    // Only a running service: the one started on demand outside Plasma could not grab keys on Wayland.
    if (names->isServiceRegistered(QStringLiteral("org.kde.kglobalaccel"))) {
        qCDebug(lcDesktop, "global shortcuts through kglobalaccel");
        return std::make_shared<KdeGlobalShortcut>(bus, component);
    }
    // The portal is usually started on demand.
    if (busOffers(bus, PortalNames::service)) {
        qCDebug(lcDesktop, "global shortcuts through the desktop portal");
        return std::make_shared<ShortcutsPortal>(bus);
    }
    qCDebug(lcDesktop, "no global shortcuts on the bus: F4 works in the program's windows");
    return nullptr;
}
