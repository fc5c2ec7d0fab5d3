#pragma once

#include "platform/dbus/MutterState.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QMetaType>

#include <optional>

// The client of GNOME's org.gnome.Mutter.DisplayConfig on the bus it is given. Calls block until the
// compositor answers or the time runs out: a switch is one user action, answered at once.
class MutterDisplayConfig {
public:
    static const QString service;
    static const QString path;
    static const QString interface;

    explicit MutterDisplayConfig(QDBusConnection bus, int timeoutMs = 5000);

    // nullopt when the compositor does not answer, or answers in another shape.
    std::optional<MutterState> currentState() const;
    // ApplyMonitorsConfig(serial, temporary, layout, properties): the layout holds until the user logs out or
    // the user's own display settings change it, and is never saved. Empty when the compositor took it, else
    // why not.
    QString applyTemporarily(const MutterState& basis, const QList<MutterLogicalMonitorConfig>& layout) const;

private:
    QDBusConnection bus_;
    int timeoutMs_;
};

// The D-Bus form of each record, in both directions (QtDBus needs both to register a type).
void registerMutterDisplayConfigTypes();
QDBusArgument& operator<<(QDBusArgument& argument, const MutterMonitorIdentity& identity);
const QDBusArgument& operator>>(const QDBusArgument& argument, MutterMonitorIdentity& identity);
QDBusArgument& operator<<(QDBusArgument& argument, const MutterMode& mode);
const QDBusArgument& operator>>(const QDBusArgument& argument, MutterMode& mode);
QDBusArgument& operator<<(QDBusArgument& argument, const MutterMonitor& monitor);
const QDBusArgument& operator>>(const QDBusArgument& argument, MutterMonitor& monitor);
QDBusArgument& operator<<(QDBusArgument& argument, const MutterLogicalMonitor& logical);
const QDBusArgument& operator>>(const QDBusArgument& argument, MutterLogicalMonitor& logical);
QDBusArgument& operator<<(QDBusArgument& argument, const MutterMonitorAssignment& assignment);
const QDBusArgument& operator>>(const QDBusArgument& argument, MutterMonitorAssignment& assignment);
QDBusArgument& operator<<(QDBusArgument& argument, const MutterLogicalMonitorConfig& logical);
const QDBusArgument& operator>>(const QDBusArgument& argument, MutterLogicalMonitorConfig& logical);

Q_DECLARE_METATYPE(MutterMonitorIdentity)
Q_DECLARE_METATYPE(MutterMode)
Q_DECLARE_METATYPE(MutterMonitor)
Q_DECLARE_METATYPE(MutterLogicalMonitor)
Q_DECLARE_METATYPE(MutterMonitorAssignment)
Q_DECLARE_METATYPE(MutterLogicalMonitorConfig)
