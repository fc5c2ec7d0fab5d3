#pragma once

#include <QDBusConnection>
#include <QString>

// True when a program on the bus owns `name` now.
bool busHasOwner(const QDBusConnection& bus, const QString& name);
// True when a program on the bus owns `name`, or the bus would start one that does on the first call.
bool busOffers(const QDBusConnection& bus, const QString& name);
