/*
 * Asks the bus daemon about names, treating a disconnected bus as having no names at all;
 * busOffers also accepts names the daemon lists as activatable.
 */
#include "platform/dbus/BusNames.h"

#include <QDBusConnectionInterface>
#include <QDBusReply>

namespace {
QDBusConnectionInterface* daemonOf(const QDBusConnection& bus) {
    return bus.isConnected() ? bus.interface() : nullptr;
}
} // namespace

bool busHasOwner(const QDBusConnection& bus, const QString& name) {
    QDBusConnectionInterface* daemon = daemonOf(bus);
    return daemon && daemon->isServiceRegistered(name).value();
}

bool busOffers(const QDBusConnection& bus, const QString& name) {
    if (busHasOwner(bus, name))
        return true;
    QDBusConnectionInterface* daemon = daemonOf(bus);
    if (!daemon)
        return false;
    // Asked only after the owner check fails; an error reply counts as not offered.
    const QDBusReply<QStringList> startable = daemon->activatableServiceNames();
    return startable.isValid() && startable.value().contains(name);
}
