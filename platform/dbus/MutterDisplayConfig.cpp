/*
 * A blocking client of Mutter's display configuration, with the D-Bus marshalling for its records.
 * currentState() sends GetCurrentState and checks the reply's exact signature before unpacking it
 * into a MutterState through the operators below. applyTemporarily() sends that reading's serial
 * with a new layout and returns an empty string on success, else the error text. Flags travel in
 * a{sv} maps, where only set flags appear, so each reading operator turns an absent key into
 * false. registerMutterDisplayConfigTypes() must have run before any record or list of records is
 * put into or taken out of a QVariant; the constructor runs it.
 */
#include "platform/dbus/MutterDisplayConfig.h"

#include "platform/Logging.h"

#include <QDBusMessage>
#include <QDBusMetaType>
#include <QVariantMap>

const QString MutterDisplayConfig::service = QStringLiteral("org.gnome.Mutter.DisplayConfig");
const QString MutterDisplayConfig::path = QStringLiteral("/org/gnome/Mutter/DisplayConfig");
const QString MutterDisplayConfig::interface = QStringLiteral("org.gnome.Mutter.DisplayConfig");

namespace {

// A flag of an a{sv}: Mutter lists a flag only when it is set.
bool flag(const QVariantMap& properties, const char* key) {
    // An absent key gives an invalid QVariant, whose toBool() is false.
    return properties.value(QLatin1String(key)).toBool();
}

// Builds the map the way Mutter sends it: {{"is-current", true}, {"is-preferred", false}} gives a
// map with the single key is-current.
QVariantMap flags(std::initializer_list<std::pair<const char*, bool>> set) {
    QVariantMap properties;
    for (const auto& [key, value] : set)
        if (value)
            properties.insert(QLatin1String(key), true);
    return properties;
}

// The GetCurrentState reply: u, a((ssss)a(siiddada{sv})a{sv}), a(iiduba(ssss)a{sv}), a{sv}.
std::optional<MutterState> readState(const QDBusMessage& reply) {
    const QList<QVariant> arguments = reply.arguments();
    // An error reply, including a timeout, is logged and yields nullopt.
    if (reply.type() != QDBusMessage::ReplyMessage) {
        qCWarning(lcDisplay, "Mutter GetCurrentState: %s: %s", qUtf8Printable(reply.errorName()),
                  qUtf8Printable(reply.errorMessage()));
        return std::nullopt;
    }
    // The exact signature check guarantees that arguments 0 to 3 exist and have the types unpacked
    // below; any other shape yields nullopt rather than a partly filled state.
    if (reply.signature() != QLatin1String("ua((ssss)a(siiddada{sv})a{sv})a(iiduba(ssss)a{sv})a{sv}")) {
        qCWarning(lcDisplay, "Mutter GetCurrentState: unknown answer %s", qUtf8Printable(reply.signature()));
        return std::nullopt;
    }
    MutterState state;
    state.serial = arguments.at(0).toUInt();
    // Each list is unpacked through the registered QList operators, which call the record
    // operators below.
    arguments.at(1).value<QDBusArgument>() >> state.monitors;
    arguments.at(2).value<QDBusArgument>() >> state.logicalMonitors;
    const QVariantMap properties = qdbus_cast<QVariantMap>(arguments.at(3));
    // A reply without layout-mode is read as the logical layout.
    state.layoutMode = properties.value(QStringLiteral("layout-mode"), mutter::logicalLayout).toUInt();
    state.supportsChangingLayoutMode = flag(properties, "supports-changing-layout-mode");
    return state;
}

} // namespace

void registerMutterDisplayConfigTypes() {
    // A function-local static is initialised once, even with concurrent callers, so each type is
    // registered only once.
    static const bool registered = [] {
        // The lists need registering as well as the records, since the replies and the layout
        // travel as arrays of them.
        qDBusRegisterMetaType<MutterMonitorIdentity>();
        qDBusRegisterMetaType<MutterMode>();
        qDBusRegisterMetaType<MutterMonitor>();
        qDBusRegisterMetaType<MutterLogicalMonitor>();
        qDBusRegisterMetaType<MutterMonitorAssignment>();
        qDBusRegisterMetaType<MutterLogicalMonitorConfig>();
        qDBusRegisterMetaType<QList<MutterMonitorIdentity>>();
        qDBusRegisterMetaType<QList<MutterMode>>();
        qDBusRegisterMetaType<QList<MutterMonitor>>();
        qDBusRegisterMetaType<QList<MutterLogicalMonitor>>();
        qDBusRegisterMetaType<QList<MutterMonitorAssignment>>();
        qDBusRegisterMetaType<QList<MutterLogicalMonitorConfig>>();
        return true;
    }();
    (void)registered;
}

MutterDisplayConfig::MutterDisplayConfig(QDBusConnection bus, int timeoutMs)
    : bus_(std::move(bus)), timeoutMs_(timeoutMs) {
    registerMutterDisplayConfigTypes();
}

std::optional<MutterState> MutterDisplayConfig::currentState() const {
    const QDBusMessage call =
        QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("GetCurrentState"));
    // Blocks for at most timeoutMs_; the reply, or the error made for a timeout, goes straight to
    // readState.
    return readState(bus_.call(call, QDBus::Block, timeoutMs_));
}

QString MutterDisplayConfig::applyTemporarily(const MutterState& basis,
                                              const QList<MutterLogicalMonitorConfig>& layout) const {
    QDBusMessage call =
        QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("ApplyMonitorsConfig"));
    // The layout mode may be named only where the compositor lets it change.
    QVariantMap properties;
    // Without that support, the properties map stays empty.
    if (basis.supportsChangingLayoutMode)
        properties.insert(QStringLiteral("layout-mode"), basis.layoutMode);
    // The serial is the one of the reading the layout was planned from, in the argument order of
    // ApplyMonitorsConfig.
    call << basis.serial << mutter::temporaryMethod << QVariant::fromValue(layout) << properties;
    const QDBusMessage reply = bus_.call(call, QDBus::Block, timeoutMs_);
    if (reply.type() == QDBusMessage::ReplyMessage)
        return {};
    qCWarning(lcDisplay, "Mutter ApplyMonitorsConfig: %s: %s", qUtf8Printable(reply.errorName()),
              qUtf8Printable(reply.errorMessage()));
    // Prefers the error message, and falls back to the error name when the message is empty.
    return reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
}

QDBusArgument& operator<<(QDBusArgument& argument, const MutterMonitorIdentity& identity) {
    argument.beginStructure();
    argument << identity.connector << identity.vendor << identity.product << identity.serial;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, MutterMonitorIdentity& identity) {
    argument.beginStructure();
    argument >> identity.connector >> identity.vendor >> identity.product >> identity.serial;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const MutterMode& mode) {
    argument.beginStructure();
    // The order must follow (siiddada{sv}): id, size, rate, preferred scale, scale list, then the
    // flag map holding only the true flags.
    argument << mode.id << mode.width << mode.height << mode.refreshRate << mode.preferredScale
             << mode.supportedScales
             << flags({{"is-current", mode.current},
                       {"is-preferred", mode.preferred},
                       {"is-interlaced", mode.interlaced}});
    argument.endStructure();
    return argument;
}

// The flags are set from the map after the structure is closed; a flag missing from the map is
// false.
const QDBusArgument& operator>>(const QDBusArgument& argument, MutterMode& mode) {
    QVariantMap properties;
    argument.beginStructure();
    argument >> mode.id >> mode.width >> mode.height >> mode.refreshRate >> mode.preferredScale >>
        mode.supportedScales >> properties;
    argument.endStructure();
    mode.current = flag(properties, "is-current");
    mode.preferred = flag(properties, "is-preferred");
    mode.interlaced = flag(properties, "is-interlaced");
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const MutterMonitor& monitor) {
    QVariantMap properties = flags({{"is-underscanning", monitor.underscanning}});
    // The display name is written only when there is one; reading an absent key gives an empty
    // string, so both directions agree.
    if (!monitor.displayName.isEmpty())
        properties.insert(QStringLiteral("display-name"), monitor.displayName);
    argument.beginStructure();
    argument << monitor.identity << monitor.modes << properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, MutterMonitor& monitor) {
    QVariantMap properties;
    argument.beginStructure();
    argument >> monitor.identity >> monitor.modes >> properties;
    argument.endStructure();
    // Underscanning comes from the monitor's properties here; MutterMonitorAssignment carries it
    // on to the layout.
    monitor.underscanning = flag(properties, "is-underscanning");
    monitor.displayName = properties.value(QStringLiteral("display-name")).toString();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const MutterLogicalMonitor& logical) {
    argument.beginStructure();
    // The trailing a{sv} is always written empty.
    argument << logical.x << logical.y << logical.scale << logical.transform << logical.primary
             << logical.monitors << QVariantMap();
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, MutterLogicalMonitor& logical) {
    QVariantMap properties;
    argument.beginStructure();
    // The properties map is read so the structure ends in the right place, then discarded.
    argument >> logical.x >> logical.y >> logical.scale >> logical.transform >> logical.primary >>
        logical.monitors >> properties;
    argument.endStructure();
    return argument;
}

// Underscanning is kept as it was: a monitor named without it would have it switched off.
QDBusArgument& operator<<(QDBusArgument& argument, const MutterMonitorAssignment& assignment) {
    QVariantMap properties;
    // Sent only when set, like Mutter's own flags.
    if (assignment.underscanning)
        properties.insert(QStringLiteral("enable_underscanning"), true);
    argument.beginStructure();
    argument << assignment.connector << assignment.modeId << properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, MutterMonitorAssignment& assignment) {
    QVariantMap properties;
    argument.beginStructure();
    argument >> assignment.connector >> assignment.modeId >> properties;
    argument.endStructure();
    assignment.underscanning = flag(properties, "enable_underscanning");
    return argument;
}

// Unlike MutterLogicalMonitor, this record has no properties map: (iiduba(ssa{sv})) is the form
// ApplyMonitorsConfig takes.
QDBusArgument& operator<<(QDBusArgument& argument, const MutterLogicalMonitorConfig& logical) {
    argument.beginStructure();
    argument << logical.x << logical.y << logical.scale << logical.transform << logical.primary
             << logical.monitors;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, MutterLogicalMonitorConfig& logical) {
    argument.beginStructure();
    argument >> logical.x >> logical.y >> logical.scale >> logical.transform >> logical.primary >>
        logical.monitors;
    argument.endStructure();
    return argument;
}
