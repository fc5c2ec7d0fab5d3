#include "platform/dbus/BusNames.h"

#include <QDBusConnectionInterface>
#include <QDBusReply>

bool busOffers(const QDBusConnection& bus, const QString& name) {
    QDBusConnectionInterface* daemon = bus.isConnected() ? bus.interface() : nullptr;
    if (!daemon)
        return false;
    if (daemon->isServiceRegistered(name))
        return true;
    const QDBusReply<QStringList> startable = daemon->activatableServiceNames();
    return startable.isValid() && startable.value().contains(name);
}
