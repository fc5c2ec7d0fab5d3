#include "platform/dbus/FreedesktopNotifier.h"

#include "platform/Logging.h"
#include "platform/dbus/BusNames.h"
#include "platform/dbus/WhenAnswered.h"

#include <QDBusMessage>
#include <QDBusPendingReply>
#include <QDeadlineTimer>
#include <QStringList>
#include <QThread>
#include <QVariantMap>

const QString FreedesktopNotifier::service = QStringLiteral("org.freedesktop.Notifications");
const QString FreedesktopNotifier::path = QStringLiteral("/org/freedesktop/Notifications");

namespace {
constexpr int callTimeoutMs = 5000;
// How long a server that the bus starts on the first call may take to answer. A desktop may list a server
// that then never comes up (the bus gives it 25 seconds): the reminder does not wait for that.
constexpr int startTimeoutMs = 1500;
// How long an ending program waits for the server's answer to a notification it has just shown or replaced,
// so that it can take away what the server shows. A hung server must not hold the exit for the whole call
// timeout.
constexpr int answerAtExitMs = 1000;
constexpr uchar criticalUrgency = 2;

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

QDBusMessage call(const QString& method) {
    return QDBusMessage::createMethodCall(FreedesktopNotifier::service, FreedesktopNotifier::path,
                                          FreedesktopNotifier::service, method);
}

QStringList actionList(const DesktopNotification& notification) {
    QStringList actions;
    for (const DesktopNotification::Action& action : notification.actions)
        actions << text(action.key) << text(action.label);
    return actions;
}

// An urgent notification stays on screen until answered (critical), and stays listed after a click on one
// of its actions (resident), since the program decides when it has been answered. A replacement makes no
// sound: the content follows the program, the user heard the first one.
QVariantMap hints(const DesktopNotification& notification, bool replacing) {
    QVariantMap hints;
    if (notification.urgent) {
        hints.insert(QStringLiteral("urgency"), QVariant::fromValue(criticalUrgency));
        hints.insert(QStringLiteral("resident"), true);
    }
    if (!notification.appId.empty())
        hints.insert(QStringLiteral("desktop-entry"), text(notification.appId));
    if (replacing)
        hints.insert(QStringLiteral("suppress-sound"), true);
    return hints;
}

NotificationEnd endFor(uint reason) {
    switch (reason) {
    case 1:
        return NotificationEnd::Expired;
    case 2:
        return NotificationEnd::DismissedByUser;
    case 3:
        return NotificationEnd::ClosedByProgram;
    default:
        return NotificationEnd::Other;
    }
}

// The server's number in a Notify answer that has come by the deadline, or 0. The answer is read from the
// call itself: the bus thread completes it without this thread's event loop.
uint serverIdBy(const QDBusPendingCall& notify, const QDeadlineTimer& deadline) {
    while (!notify.isFinished() && !deadline.hasExpired())
        QThread::msleep(5);
    const QDBusPendingReply<uint> reply = notify;
    return reply.isFinished() && reply.isValid() ? reply.value() : 0;
}
} // namespace

FreedesktopNotifier::FreedesktopNotifier(QDBusConnection bus) : bus_(std::move(bus)) {
    bus_.connect(service, path, service, QStringLiteral("ActionInvoked"), this,
                 SLOT(actionInvoked(uint, QString)));
    bus_.connect(service, path, service, QStringLiteral("NotificationClosed"), this,
                 SLOT(notificationClosed(uint, uint)));
}

FreedesktopNotifier::~FreedesktopNotifier() {
    const QDeadlineTimer deadline(answerAtExitMs);
    for (auto& [id, shown] : shown_) {
        const uint answered = shown.unanswered ? serverIdBy(*shown.lastNotify, deadline) : 0;
        const uint serverId = answered ? answered : shown.serverId;
        if (serverId)
            closeOnServer(serverId);
    }
    for (QDBusPendingCall& closing : closing_)
        closing.waitForFinished();
}

bool FreedesktopNotifier::offeredOn(const QDBusConnection& bus) {
    return busOffers(bus, service);
}

DesktopNotifier::Id FreedesktopNotifier::show(const DesktopNotification& notification, Callbacks callbacks) {
    const Id id = nextId_++;
    shown_[id].callbacks = std::move(callbacks);
    if (busHasOwner(bus_, service))
        notify(id, notification, 0);
    else
        startServer(id, notification);
    return id;
}

// The bus starts the server on the first call. A ping goes first (the server's bus library answers it), so
// that a server coming up too late never gets a notification the program has given up on: its actions would
// reach nobody.
void FreedesktopNotifier::startServer(Id id, const DesktopNotification& notification) {
    shown_[id].pending = notification;
    const QDBusMessage ping = QDBusMessage::createMethodCall(
        service, path, QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
    whenAnswered(this, bus_.asyncCall(ping, startTimeoutMs), [this, id](const QDBusPendingCall& answer) {
        auto found = shown_.find(id);
        if (found == shown_.end())
            return; // closed meanwhile
        if (answer.isError()) {
            qCWarning(lcDesktop, "notification server did not start: %s: %s",
                      qUtf8Printable(answer.error().name()), qUtf8Printable(answer.error().message()));
            shown_.erase(found); // as on a desktop without a server: the windows remind on their own
            return;
        }
        const DesktopNotification content = *found->second.pending;
        found->second.pending.reset();
        notify(id, content, 0);
    });
}

void FreedesktopNotifier::update(Id id, const DesktopNotification& notification) {
    auto found = shown_.find(id);
    if (found == shown_.end() || found->second.closed)
        return;
    // Until the server has told its number, a second Notify would show a second notification.
    if (!found->second.serverId)
        found->second.pending = notification;
    else
        notify(id, notification, found->second.serverId);
}

// While a call is unanswered the close waits for its answer: a server may take in the close before a
// replacement sent earlier, and then show the replacement as a new notification that nobody takes away.
void FreedesktopNotifier::close(Id id) {
    auto found = shown_.find(id);
    if (found == shown_.end())
        return;
    if (!found->second.unanswered) {
        if (found->second.serverId) // none while the server is still starting: nothing was shown
            closeOnServer(found->second.serverId);
        shown_.erase(found);
    } else {
        found->second.closed = true; // closed on the server as soon as it has answered
        found->second.callbacks = {};
    }
}

void FreedesktopNotifier::notify(Id id, const DesktopNotification& notification, uint replaces) {
    QDBusMessage message = call(QStringLiteral("Notify"));
    message << text(notification.appName) << replaces << text(notification.appId)
            << text(notification.summary) << text(notification.body) << actionList(notification)
            << hints(notification, replaces != 0) << (notification.urgent ? 0 : -1);
    QDBusPendingCall call = bus_.asyncCall(message, callTimeoutMs);
    Shown& shown = shown_[id];
    ++shown.unanswered;
    shown.lastNotify = call;
    whenAnswered(this, call, [this, id](const QDBusPendingCall& answer) {
        const QDBusPendingReply<uint> reply = answer;
        if (reply.isError())
            qCWarning(lcDesktop, "Notify: %s: %s", qUtf8Printable(reply.error().name()),
                      qUtf8Printable(reply.error().message()));
        notified(id, reply.isValid() ? reply.value() : 0);
    });
}

void FreedesktopNotifier::notified(Id id, uint serverId) {
    auto found = shown_.find(id);
    if (found == shown_.end())
        return;
    Shown& shown = found->second;
    --shown.unanswered;
    if (serverId) {
        shown.serverId = serverId;
    } else if (!shown.serverId) {
        // A server that refused leaves the program's windows to remind on their own. (A refused replacement
        // leaves the notification as it was.)
        shown_.erase(found);
        return;
    }
    if (shown.unanswered)
        return; // the latest answer decides
    if (shown.closed) {
        closeOnServer(shown.serverId);
        shown_.erase(found);
    } else if (shown.pending) {
        notify(id, *shown.pending, shown.serverId);
        shown.pending.reset();
    }
}

void FreedesktopNotifier::closeOnServer(uint serverId) {
    QDBusMessage message = call(QStringLiteral("CloseNotification"));
    message << serverId;
    closing_.removeIf([](const QDBusPendingCall& closing) { return closing.isFinished(); });
    closing_ << bus_.asyncCall(message, callTimeoutMs);
}

std::map<DesktopNotifier::Id, FreedesktopNotifier::Shown>::iterator
FreedesktopNotifier::byServerId(uint serverId) {
    for (auto it = shown_.begin(); it != shown_.end(); ++it)
        if (serverId && it->second.serverId == serverId && !it->second.closed)
            return it;
    return shown_.end();
}

void FreedesktopNotifier::actionInvoked(uint serverId, const QString& actionKey) {
    auto found = byServerId(serverId);
    if (found == shown_.end() || !found->second.callbacks.actionInvoked)
        return;
    // A copy: the callback may close the notification.
    const auto callback = found->second.callbacks.actionInvoked;
    callback(actionKey.toStdString());
}

void FreedesktopNotifier::notificationClosed(uint serverId, uint reason) {
    auto found = byServerId(serverId);
    if (found == shown_.end())
        return;
    const auto callback = found->second.callbacks.closed;
    shown_.erase(found);
    if (callback)
        callback(endFor(reason));
}
