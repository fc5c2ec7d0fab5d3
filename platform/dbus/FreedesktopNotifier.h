#pragma once

#include "platform/DesktopNotifier.h"

#include <QDBusConnection>
#include <QDBusPendingCall>
#include <QList>
#include <QObject>

#include <map>
#include <optional>

// Notifications through the desktop's notification server (org.freedesktop.Notifications on the session
// bus). Calls do not wait for the server, so a slow or hung server never blocks a window; the server's own
// numbers arrive later and are mapped to the program's. A server that the bus only starts on demand counts
// only when it answers within a second or two; otherwise the notification is dropped, as where there is no
// server.
class FreedesktopNotifier : public QObject, public DesktopNotifier {
    Q_OBJECT
public:
    static const QString service;
    static const QString path;

    explicit FreedesktopNotifier(QDBusConnection bus);
    // Takes away what is still shown: its actions would reach a program that is gone.
    ~FreedesktopNotifier() override;

    // The bus has a notification server running, or one it starts on the first call.
    static bool offeredOn(const QDBusConnection& bus);

    Id show(const DesktopNotification& notification, Callbacks callbacks) override;
    void update(Id id, const DesktopNotification& notification) override;
    void close(Id id) override;

private slots:
    void actionInvoked(uint serverId, const QString& actionKey);
    void notificationClosed(uint serverId, uint reason);

private:
    struct Shown {
        Callbacks callbacks;
        uint serverId = 0;                           // 0 until the server has answered the first call
        std::optional<DesktopNotification> pending;  // content to send once the server has answered
        bool closed = false;                         // closed by the program before the server answered
        std::optional<QDBusPendingCall> firstNotify; // the call whose answer gives serverId; none until sent
    };

    void startServer(Id id, const DesktopNotification& notification);
    QDBusPendingCall notify(Id id, const DesktopNotification& notification, uint replaces);
    void notified(Id id, uint serverId);
    void closeOnServer(uint serverId);
    std::map<Id, Shown>::iterator byServerId(uint serverId);

    QDBusConnection bus_;
    std::map<Id, Shown> shown_;
    QList<QDBusPendingCall> closing_; // waited for when the program ends, so the server hears of it
    Id nextId_ = 1;
};
