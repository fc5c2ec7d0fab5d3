#include "platform/dbus/ShortcutsPortal.h"

#include "platform/dbus/WhenAnswered.h"

#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingReply>
#include <QPair>

namespace {
const QString portal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString sessionInterface = QStringLiteral("org.freedesktop.portal.Session");

// The portal's list of shortcuts: each an id and its properties.
using PortalShortcuts = QList<QPair<QString, QVariantMap>>;

constexpr uint responseSuccess = 0;

QDBusMessage shortcutsCall(const QString& method) {
    return QDBusMessage::createMethodCall(portal, portalPath, shortcutsInterface, method);
}

// The session's handle is an object path sent as a string; accept either.
QString pathIn(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path();
    return value.toString();
}
} // namespace

ShortcutsPortal::ShortcutsPortal(const QDBusConnection& bus) : bus_(bus) {
    qDBusRegisterMetaType<QPair<QString, QVariantMap>>();
    qDBusRegisterMetaType<PortalShortcuts>();
}

ShortcutsPortal::~ShortcutsPortal() {
    stop();
}

// The portal names a request's object after the caller's unique bus name and the token the caller chose, so
// the answer can be awaited before the request is even sent.
QString ShortcutsPortal::requestPath(const QString& token) const {
    QString sender = bus_.baseService();
    sender.remove(0, sender.startsWith(QLatin1Char(':')) ? 1 : 0).replace(QLatin1Char('.'), QLatin1Char('_'));
    return portalPath + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
}

QString ShortcutsPortal::nextToken() {
    return QStringLiteral("qinghe_%1").arg(++tokens_);
}

void ShortcutsPortal::listen(const ShortcutRequest& request, std::function<void()> pressed,
                             std::function<void()> refused) {
    stop();
    ++attempt_;
    request_ = request;
    pressed_ = std::move(pressed);
    refused_ = std::move(refused);
    const QString token = nextToken();
    const QVariantMap options{{QStringLiteral("handle_token"), token},
                              {QStringLiteral("session_handle_token"), nextToken()}};
    ask(shortcutsCall(QStringLiteral("CreateSession")) << options, token, Step::CreatingSession);
}

void ShortcutsPortal::ask(const QDBusMessage& call, const QString& token, Step step) {
    step_ = step;
    const QString predicted = requestPath(token);
    watchResponse(predicted);
    const int attempt = attempt_;
    whenAnswered(this, bus_.asyncCall(call), [this, attempt, step, predicted](const QDBusPendingCall& reply) {
        const QDBusPendingReply<QDBusObjectPath> handle = reply;
        if (attempt != attempt_ || step != step_)
            return;
        if (handle.isError()) // no such interface: a portal older than the shortcuts, or none at all
            refuse();
        else if (responsePath_ == predicted && handle.value().path() != predicted) // named its own way
            watchResponse(handle.value().path());
    });
}

void ShortcutsPortal::watchResponse(const QString& requestPath) {
    const char* slot = SLOT(onResponse(uint, QVariantMap, QDBusMessage));
    if (!responsePath_.isEmpty())
        bus_.disconnect(portal, responsePath_, requestInterface, QStringLiteral("Response"), this, slot);
    responsePath_ = requestPath;
    if (!responsePath_.isEmpty())
        bus_.connect(portal, responsePath_, requestInterface, QStringLiteral("Response"), this, slot);
}

void ShortcutsPortal::onResponse(uint response, const QVariantMap& results, const QDBusMessage& message) {
    if (message.path() != responsePath_)
        return;
    watchResponse({});
    if (response != responseSuccess) { // the user cancelled, or the portal failed
        refuse();
        return;
    }
    if (step_ == Step::CreatingSession)
        sessionCreated(results);
    else if (step_ == Step::Binding)
        bound(results);
}

void ShortcutsPortal::sessionCreated(const QVariantMap& results) {
    session_ = pathIn(results.value(QStringLiteral("session_handle")));
    if (session_.isEmpty()) {
        refuse();
        return;
    }
    bus_.connect(portal, portalPath, shortcutsInterface, QStringLiteral("Activated"), this,
                 SLOT(onActivated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
    const QVariantMap shortcut{{QStringLiteral("description"), QString::fromStdString(request_.description)},
                               {QStringLiteral("preferred_trigger"), QStringLiteral("F4")}};
    const PortalShortcuts shortcuts{{QString::fromStdString(request_.id), shortcut}};
    const QString token = nextToken();
    ask(shortcutsCall(QStringLiteral("BindShortcuts"))
            << QVariant::fromValue(QDBusObjectPath(session_)) << QVariant::fromValue(shortcuts) << QString()
            << QVariantMap{{QStringLiteral("handle_token"), token}},
        token, Step::Binding);
}

// The answer lists the shortcuts the user (or the desktop) accepted: F4 must be among them.
void ShortcutsPortal::bound(const QVariantMap& results) {
    const auto accepted = qdbus_cast<PortalShortcuts>(results.value(QStringLiteral("shortcuts")));
    const QString id = QString::fromStdString(request_.id);
    for (const auto& shortcut : accepted) {
        if (shortcut.first == id) {
            step_ = Step::Bound;
            return;
        }
    }
    refuse();
}

void ShortcutsPortal::onActivated(const QDBusObjectPath& session, const QString& id, qulonglong,
                                  const QVariantMap&) {
    if (session.path() == session_ && id == QString::fromStdString(request_.id) && pressed_)
        pressed_();
}

void ShortcutsPortal::refuse() {
    std::function<void()> refused = std::move(refused_);
    stop();
    if (refused)
        refused();
}

// Closing the session gives the key back to the desktop.
void ShortcutsPortal::stop() {
    ++attempt_;
    watchResponse({});
    if (!session_.isEmpty()) {
        bus_.disconnect(portal, portalPath, shortcutsInterface, QStringLiteral("Activated"), this,
                        SLOT(onActivated(QDBusObjectPath, QString, qulonglong, QVariantMap)));
        bus_.asyncCall(
            QDBusMessage::createMethodCall(portal, session_, sessionInterface, QStringLiteral("Close")));
        session_.clear();
    }
    step_ = Step::Idle;
    pressed_ = nullptr;
    refused_ = nullptr;
}
