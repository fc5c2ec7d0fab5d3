/*
 * Binds one shortcut through the GlobalShortcuts portal. listen starts a session; sessionCreated
 * watches Activated and asks BindShortcuts for the request's id with F4 as the preferred trigger;
 * bound checks that the id came back among the accepted shortcuts. Every request goes through ask,
 * where any failure refuses the key. refuse and stop tear the session down, withdraw a pending
 * request and drop both callbacks, so a late answer or activation calls nothing.
 */
#include "platform/dbus/ShortcutsPortal.h"

#include "platform/Logging.h"
#include "platform/dbus/PortalNames.h"

#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QPair>

namespace {
// The portal's list of shortcuts: each an id and its properties.
using PortalShortcuts = QList<QPair<QString, QVariantMap>>;

// One slot signature serves both connect and disconnect, so stop() removes exactly the connection
// sessionCreated made.
const char* const activatedSlot = SLOT(onActivated(QDBusObjectPath, QString, qulonglong, QVariantMap));
} // namespace

ShortcutsPortal::ShortcutsPortal(const QDBusConnection& bus, PortalDeadlines deadlines)
    : bus_(bus), deadlines_(deadlines) {
    // Registered so the shortcut list marshals as an array of (id, properties) structures and
    // qdbus_cast can read it back.
    qDBusRegisterMetaType<QPair<QString, QVariantMap>>();
    qDBusRegisterMetaType<PortalShortcuts>();
}

ShortcutsPortal::~ShortcutsPortal() {
    stop();
}

QString ShortcutsPortal::nextToken() {
    // Each call yields a fresh token; the first listen uses counter value 1 for the request handle
    // and 2 for the session handle.
    return QStringLiteral("qinghe_%1").arg(++tokens_);
}

void ShortcutsPortal::listen(const ShortcutRequest& request, std::function<void()> pressed,
                             std::function<void()> refused) {
    // stop() runs first because it clears pressed_ and refused_; the new callbacks are stored
    // after it.
    stop();
    request_ = request;
    pressed_ = std::move(pressed);
    refused_ = std::move(refused);
    const QString token = nextToken();
    ask(QStringLiteral("CreateSession"), {},
        {{QStringLiteral("handle_token"), token}, {QStringLiteral("session_handle_token"), nextToken()}},
        deadlines_.byItself, &ShortcutsPortal::sessionCreated);
}

// No such interface (a portal older than the shortcuts, or none at all), a cancelled dialog or a failed
// request all refuse the key.
void ShortcutsPortal::ask(const QString& method, const QVariantList& arguments, const QVariantMap& options,
                          std::chrono::milliseconds deadline,
                          void (ShortcutsPortal::*next)(const QVariantMap&)) {
    PortalRequest::send(
        pending_, this, bus_, PortalNames::globalShortcuts, method, arguments, options, deadline,
        [this, next](const QVariantMap& results) { (this->*next)(results); },
        [this, method](uint response, const QDBusError& callError) {
            qCWarning(lcDesktop, "global shortcuts portal %s: %s", qUtf8Printable(method),
                      qUtf8Printable(PortalRequest::failureText(response, callError)));
            refuse();
        });
}

void ShortcutsPortal::sessionCreated(const QVariantMap& results) {
    session_ = PortalRequest::sessionHandleIn(results);
    if (session_.isEmpty()) {
        qCWarning(lcDesktop, "the global shortcuts portal named no session");
        return refuse();
    }
    // Activated is watched on the portal object rather than the session, so onActivated checks the
    // session and id itself.
    bus_.connect(PortalNames::service, PortalNames::path, PortalNames::globalShortcuts,
                 QStringLiteral("Activated"), this, activatedSlot);
    const QVariantMap shortcut{{QStringLiteral("description"), QString::fromStdString(request_.description)},
                               {QStringLiteral("preferred_trigger"), QStringLiteral("F4")}};
    const PortalShortcuts shortcuts{{QString::fromStdString(request_.id), shortcut}};
    // The desktop may ask the user which key to give.
    ask(QStringLiteral("BindShortcuts"),
        {QVariant::fromValue(QDBusObjectPath(session_)), QVariant::fromValue(shortcuts), QString()},
        {{QStringLiteral("handle_token"), nextToken()}}, deadlines_.askingTheUser, &ShortcutsPortal::bound);
}

// The answer lists the shortcuts the user (or the desktop) accepted: F4 must be among them.
void ShortcutsPortal::bound(const QVariantMap& results) {
    // A missing shortcuts entry casts to an empty list, which refuses the key.
    const auto accepted = qdbus_cast<PortalShortcuts>(results.value(QStringLiteral("shortcuts")));
    const QString id = QString::fromStdString(request_.id);
    for (const auto& shortcut : accepted)
        if (shortcut.first == id) {
            qCDebug(lcDesktop, "F4 bound through the global shortcuts portal");
            return;
        }
    qCWarning(lcDesktop, "the global shortcuts portal did not bind %s", qUtf8Printable(id));
    refuse();
}

void ShortcutsPortal::onActivated(const QDBusObjectPath& session, const QString& id, qulonglong,
                                  const QVariantMap&) {
    if (session.path() == session_ && id == QString::fromStdString(request_.id) && pressed_)
        pressed_();
}

void ShortcutsPortal::refuse() {
    // Taken before stop() clears it, and called after, so the callback finds the portal stopped
    // and may call listen again.
    std::function<void()> refused = std::move(refused_);
    stop();
    if (refused)
        refused();
}

// Closing the session gives the key back to the desktop; a request still open is withdrawn.
void ShortcutsPortal::stop() {
    delete pending_;
    if (!session_.isEmpty()) {
        bus_.disconnect(PortalNames::service, PortalNames::path, PortalNames::globalShortcuts,
                        QStringLiteral("Activated"), this, activatedSlot);
        // Close is sent without awaiting its answer; session_ is cleared at once, so a second stop
        // sends nothing.
        bus_.asyncCall(QDBusMessage::createMethodCall(PortalNames::service, session_, PortalNames::session,
                                                      QStringLiteral("Close")));
        session_.clear();
    }
    // Cleared even without a session, so no answer or activation arriving later calls out.
    pressed_ = nullptr;
    refused_ = nullptr;
}
