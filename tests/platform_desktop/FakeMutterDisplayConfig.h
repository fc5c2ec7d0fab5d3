#pragma once

#include "platform/dbus/MutterDisplayConfig.h"
#include "tests/fakes/PrivateSessionBus.h"
#include "tests/platform_desktop/DBusText.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QMutex>
#include <QThread>

// Mutter's display configuration as a test plays it, on a bus of the test's own. GetCurrentState answers the
// state it holds; each ApplyMonitorsConfig is recorded as the text of its arguments and, unless refused or
// ignored, applied to that state as Mutter does (the modes named become current, the layout is the one given,
// the serial moves on). It answers from a thread of its own, as a compositor answers from its own process.
class FakeMutterDisplayConfig : public QDBusVirtualObject {
public:
    struct Call {
        QString signature;
        QString arguments;
    };

    explicit FakeMutterDisplayConfig(const MutterState& state) : state_(state) {}

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.interface() != MutterDisplayConfig::interface)
            return false;
        if (message.member() == QLatin1String("GetCurrentState"))
            connection.send(currentStateReply(message));
        else if (message.member() == QLatin1String("ApplyMonitorsConfig"))
            connection.send(applyReply(message));
        else
            return false;
        return true;
    }

    MutterState state() const {
        QMutexLocker lock(&mutex_);
        return state_;
    }
    QList<Call> applied() const {
        QMutexLocker lock(&mutex_);
        return applied_;
    }
    int stateReads() const {
        QMutexLocker lock(&mutex_);
        return stateReads_;
    }
    // Every ApplyMonitorsConfig is answered with this error (as Mutter refuses a layout it cannot show).
    void refuseWith(const QString& message) {
        QMutexLocker lock(&mutex_);
        refusal_ = message;
    }
    // Every ApplyMonitorsConfig is answered as done, and nothing changes.
    void ignoreApplies() {
        QMutexLocker lock(&mutex_);
        ignore_ = true;
    }

private:
    QDBusMessage currentStateReply(const QDBusMessage& message) {
        QMutexLocker lock(&mutex_);
        ++stateReads_;
        QVariantMap properties{{QStringLiteral("layout-mode"), state_.layoutMode}};
        if (state_.supportsChangingLayoutMode)
            properties.insert(QStringLiteral("supports-changing-layout-mode"), true);
        return message.createReply({state_.serial, QVariant::fromValue(state_.monitors),
                                    QVariant::fromValue(state_.logicalMonitors), properties});
    }

    QDBusMessage applyReply(const QDBusMessage& message) {
        QMutexLocker lock(&mutex_);
        applied_.push_back({message.signature(), dbusArgumentsText(message)});
        const QString error = QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs");
        if (message.signature() != QLatin1String("uua(iiduba(ssa{sv}))a{sv}"))
            return message.createErrorReply(error, QStringLiteral("Wrong signature"));
        if (message.arguments().at(0).toUInt() != state_.serial)
            return message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"),
                                            QStringLiteral("The requested configuration is based on stale "
                                                           "information"));
        if (!refusal_.isEmpty())
            return message.createErrorReply(error, refusal_);
        if (!ignore_)
            apply(qdbus_cast<QList<MutterLogicalMonitorConfig>>(message.arguments().at(2)));
        return message.createReply();
    }

    void apply(const QList<MutterLogicalMonitorConfig>& layout) {
        state_.logicalMonitors.clear();
        for (const MutterLogicalMonitorConfig& config : layout) {
            MutterLogicalMonitor logical{config.x,         config.y,       config.scale,
                                         config.transform, config.primary, {}};
            for (const MutterMonitorAssignment& assignment : config.monitors)
                for (MutterMonitor& monitor : state_.monitors)
                    if (monitor.identity.connector == assignment.connector) {
                        logical.monitors.push_back(monitor.identity);
                        for (MutterMode& mode : monitor.modes)
                            mode.current = mode.id == assignment.modeId;
                    }
            state_.logicalMonitors.push_back(logical);
        }
        ++state_.serial;
    }

    mutable QMutex mutex_;
    MutterState state_;
    QList<Call> applied_;
    int stateReads_ = 0;
    QString refusal_;
    bool ignore_ = false;
};

// The fake, registered under Mutter's name and path on a connection of its own, served by its own thread.
class FakeMutterService {
public:
    FakeMutterService(PrivateSessionBus& bus, const MutterState& state)
        : fake_(new FakeMutterDisplayConfig(state)), connection_(bus.connect(QStringLiteral("fake-mutter"))) {
        registerMutterDisplayConfigTypes();
        thread_.start();
        fake_->moveToThread(&thread_);
        registered_ = connection_.registerVirtualObject(MutterDisplayConfig::path, fake_) &&
                      connection_.registerService(MutterDisplayConfig::service);
    }
    ~FakeMutterService() {
        connection_.unregisterService(MutterDisplayConfig::service);
        connection_.unregisterObject(MutterDisplayConfig::path);
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-mutter"));
        thread_.quit();
        thread_.wait();
        delete fake_;
    }
    FakeMutterService(const FakeMutterService&) = delete;
    FakeMutterService& operator=(const FakeMutterService&) = delete;

    bool registered() const { return registered_; }
    FakeMutterDisplayConfig& fake() { return *fake_; }

private:
    QThread thread_;
    FakeMutterDisplayConfig* fake_;
    QDBusConnection connection_;
    bool registered_ = false;
};
