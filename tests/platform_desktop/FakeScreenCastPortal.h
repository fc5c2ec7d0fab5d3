#pragma once

#include "platform/dbus/PortalNames.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QDBusVirtualObject>
#include <QPoint>
#include <QSize>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>

// One entry of Start's "streams": a(ua{sv}).
struct FakeStreamEntry {
    uint node = 0;
    QVariantMap properties;
};
Q_DECLARE_METATYPE(FakeStreamEntry)
inline QDBusArgument& operator<<(QDBusArgument& argument, const FakeStreamEntry& entry) {
    argument.beginStructure();
    argument << entry.node << entry.properties;
    argument.endStructure();
    return argument;
}
inline const QDBusArgument& operator>>(const QDBusArgument& argument, FakeStreamEntry& entry) {
    argument.beginStructure();
    argument >> entry.node >> entry.properties;
    argument.endStructure();
    return argument;
}

// The desktop portal's ScreenCast interface as a desktop offers it, answering each request as told and
// recording what it was asked.
class FakeScreenCastPortal : public QDBusVirtualObject {
public:
    // What the portal offers.
    bool hasScreenCast = true;
    uint sourceTypes = 1 | 2;
    uint cursorModes = 1 | 2 | 4;
    uint version = 4;
    // The answers: 0 granted, 1 declined by the user, 2 ended otherwise; none: the user has not answered yet.
    uint selectResponse = 0;
    std::optional<uint> startResponse = 0;
    bool startGivesStreams = true;
    // The stream Start hands out.
    FakeStreamEntry stream{42,
                           {{QStringLiteral("position"), QPoint(1920, 0)},
                            {QStringLiteral("size"), QSize(1280, 1024)},
                            {QStringLiteral("source_type"), 1u}}};
    // Opens the PipeWire remote handed out (a descriptor the portal then owns); unset, the remote is one end
    // of a socket pair that nothing answers.
    std::function<int()> openRemote;

    // What it was asked.
    QStringList calls;
    QList<QVariantMap> selectOptions;
    QStringList startParents; // Start's parent window, for each start
    int remotesHandedOut = 0;

    explicit FakeScreenCastPortal(QDBusConnection bus) : bus_(std::move(bus)) {
        qDBusRegisterMetaType<FakeStreamEntry>();
        qDBusRegisterMetaType<QList<FakeStreamEntry>>();
        bus_.registerVirtualObject(PortalNames::path, this, QDBusConnection::SubPath);
        bus_.registerService(PortalNames::service);
    }
    ~FakeScreenCastPortal() override {
        bus_.unregisterService(PortalNames::service);
        bus_.unregisterObject(PortalNames::path, QDBusConnection::UnregisterTree);
        hangUp();
    }

    // The desktop ends the session (the user stopped sharing).
    void endSession() {
        bus_.send(QDBusMessage::createSignal(sessionPath_, PortalNames::session, QStringLiteral("Closed")));
    }
    // The PipeWire end of the remote goes away.
    void hangUp() {
        for (int fd : remoteEnds_)
            ::close(fd);
        remoteEnds_.clear();
    }

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        const QString member = message.member();
        if (message.interface() == PortalNames::properties && member == QLatin1String("GetAll")) {
            if (!hasScreenCast || message.arguments().value(0).toString() != PortalNames::screenCast)
                return connection.send(
                    message.createErrorReply(QDBusError::InvalidArgs, QStringLiteral("No such interface")));
            return connection.send(
                message.createReply(QVariantMap{{QStringLiteral("AvailableSourceTypes"), sourceTypes},
                                                {QStringLiteral("AvailableCursorModes"), cursorModes},
                                                {QStringLiteral("version"), version}}));
        }
        if (message.interface() == PortalNames::request || message.interface() == PortalNames::session) {
            calls << message.interface().section(QLatin1Char('.'), -1) + QLatin1Char('.') + member;
            return connection.send(message.createReply());
        }
        if (message.interface() != PortalNames::screenCast)
            return false;
        calls << member;
        if (member == QLatin1String("OpenPipeWireRemote")) {
            const int fd = openRemote ? openRemote() : unansweredRemote();
            if (fd < 0)
                return connection.send(
                    message.createErrorReply(QDBusError::Failed, QStringLiteral("no PipeWire remote")));
            ++remotesHandedOut;
            const QDBusUnixFileDescriptor remote(fd);
            ::close(fd);
            return connection.send(message.createReply(QVariant::fromValue(remote)));
        }
        const QVariantMap options =
            qdbus_cast<QVariantMap>(message.arguments().constLast().value<QDBusArgument>());
        const QString request = PortalNames::requestPath(
            message.service(), options.value(QStringLiteral("handle_token")).toString());
        connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
        if (member == QLatin1String("CreateSession")) {
            sessionPath_ = PortalNames::path + QStringLiteral("/session/") +
                           request.section(QLatin1Char('/'), -2, -2) + QLatin1Char('/') +
                           options.value(QStringLiteral("session_handle_token")).toString();
            answer(request, 0, {{QStringLiteral("session_handle"), sessionPath_}});
        } else if (member == QLatin1String("SelectSources")) {
            selectOptions << options;
            answer(request, selectResponse, {}, sessionPath_);
        } else if (member == QLatin1String("Start")) {
            startParents << message.arguments().value(1).toString();
            if (!startResponse)
                return true;
            QVariantMap results{
                {QStringLiteral("restore_token"), QStringLiteral("token-%1").arg(calls.count(member))}};
            if (startGivesStreams)
                results.insert(QStringLiteral("streams"),
                               QVariant::fromValue(QList<FakeStreamEntry>{stream}));
            answer(request, *startResponse, results, sessionPath_);
        }
        return true;
    }

private:
    // One end of a socket pair; the other is kept until hangUp().
    int unansweredRemote() {
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
            return -1;
        remoteEnds_ << ends[1];
        return ends[0];
    }

    // Answers after the call has returned, as a portal does. A refusal within the session ends it at once:
    // xdg-desktop-portal sends the session's Closed right behind the answer.
    void answer(const QString& request, uint response, const QVariantMap& results,
                const QString& session = {}) {
        QTimer::singleShot(0, [bus = bus_, request, response, results, session] {
            QDBusMessage signal =
                QDBusMessage::createSignal(request, PortalNames::request, QStringLiteral("Response"));
            signal << response << results;
            bus.send(signal);
            if (response != 0 && !session.isEmpty())
                bus.send(QDBusMessage::createSignal(session, PortalNames::session, QStringLiteral("Closed")));
        });
    }

    QDBusConnection bus_;
    QString sessionPath_;
    QList<int> remoteEnds_;
};
