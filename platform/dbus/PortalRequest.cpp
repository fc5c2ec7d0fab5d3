/*
 * Makes one portal call and turns its request object's Response signal into answered, with a
 * deadline after which the request is withdrawn. The constructor subscribes at the path derived
 * from the handle token before calling. It moves the subscription if the call returns another path
 * and reports a failed call through callFailed. open_ keeps the outcome single: the first of
 * response, deadline, call error or withdraw closes the request, and later ones are ignored. send
 * wraps one request in callbacks for an owner and deletes it after its outcome.
 */
#include "platform/dbus/PortalRequest.h"

#include "platform/Logging.h"
#include "platform/dbus/PortalNames.h"
#include "platform/dbus/WhenAnswered.h"

#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingReply>
#include <QTimer>

namespace {
QString nextToken() {
    static uint counter = 0;
    // Tokens count up per process, qinghe1, qinghe2 and so on, so each request of this connection
    // gets its own path.
    return QStringLiteral("qinghe%1").arg(++counter);
}
} // namespace

PortalRequest::PortalRequest(QDBusConnection bus, const QString& interface, const QString& method,
                             QVariantList arguments, QVariantMap options, std::chrono::milliseconds deadline,
                             QObject* parent)
    : QObject(parent), bus_(std::move(bus)),
      name_(interface.section(QLatin1Char('.'), -1) + QLatin1Char('.') + method), deadline_(deadline) {
    const QString handleToken = QStringLiteral("handle_token");
    // A token the caller gave is kept, and the path follows whichever token is used.
    if (!options.contains(handleToken))
        options.insert(handleToken, nextToken());
    const QString token = options.value(handleToken).toString();
    // Subscribed before the call goes out, so a Response sent before the call's reply is read is
    // not missed.
    listen(PortalNames::requestPath(bus_.baseService(), token));
    QDBusMessage call =
        QDBusMessage::createMethodCall(PortalNames::service, PortalNames::path, interface, method);
    // The options dictionary always goes last among the arguments.
    arguments.append(options);
    call.setArguments(arguments);
    qCDebug(lcDesktop, "portal %s asked", qUtf8Printable(name_));
    // The timer is tied to this object, so it cannot fire after the request is deleted.
    QTimer::singleShot(deadline_, this, &PortalRequest::onDeadline);
    // The user may take their time over a dialog, but the call itself returns at once.
    whenAnswered(this, bus_.asyncCall(call), [this](const QDBusPendingCall& answer) {
        const QDBusPendingReply<QDBusObjectPath> reply = answer;
        // A failed call closes the request, so a later deadline finds open_ false and does
        // nothing.
        if (reply.isError()) {
            open_ = false;
            stopListening();
            emit callFailed(reply.error());
            return;
        }
        // Portals older than the handle token answer at a path of their own choice.
        if (open_ && reply.value().path() != path_) {
            stopListening();
            listen(reply.value().path());
        }
    });
}

PortalRequest::~PortalRequest() {
    // A request still open is withdrawn, so the portal does not keep it open after its listener is
    // gone.
    if (open_)
        withdraw();
}

void PortalRequest::withdraw() {
    open_ = false;
    stopListening();
    // The Close call's reply is not awaited.
    bus_.asyncCall(QDBusMessage::createMethodCall(PortalNames::service, path_, PortalNames::request,
                                                  QStringLiteral("Close")));
}

// A portal that hangs (its backend cannot show its dialog, or never answers) would keep the caller waiting
// for ever.
void PortalRequest::onDeadline() {
    if (!open_)
        return;
    qCWarning(lcDesktop, "portal %s: no answer within %g s, withdrawn", qUtf8Printable(name_),
              std::chrono::duration<double>(deadline_).count());
    withdraw();
    emit answered(Unanswered, {});
}

QString PortalRequest::sessionHandleIn(const QVariantMap& results) {
    // Accepts session_handle as an object path or a string; absent gives an empty string.
    const QVariant handle = results.value(QStringLiteral("session_handle"));
    return handle.metaType() == QMetaType::fromType<QDBusObjectPath>()
               ? handle.value<QDBusObjectPath>().path()
               : handle.toString();
}

QString PortalRequest::failureText(uint response, const QDBusError& callError) {
    // A call error takes precedence over the response code.
    if (callError.isValid())
        return callError.name() + QStringLiteral(": ") + callError.message();
    switch (response) {
    case Success:
        return QStringLiteral("granted");
    case Cancelled:
        return QStringLiteral("cancelled by the user");
    case Ended:
        return QStringLiteral("ended by the desktop");
    case Unanswered:
        return QStringLiteral("no answer in time");
    default:
        // Any other code is shown as its number: 7 gives "answer 7".
        return QStringLiteral("answer %1").arg(response);
    }
}

void PortalRequest::send(QPointer<PortalRequest>& pending, QObject* owner, const QDBusConnection& bus,
                         const QString& interface, const QString& method, const QVariantList& arguments,
                         const QVariantMap& options, std::chrono::milliseconds deadline,
                         std::function<void(const QVariantMap&)> succeeded,
                         std::function<void(uint, const QDBusError&)> failed) {
    // Parented to owner, so a request that never answers goes with the owner.
    auto* request = new PortalRequest(bus, interface, method, arguments, options, deadline, owner);
    pending = request;
    // A request that has answered goes once its signal returns, not in the middle of it. `pending` is a
    // member of the owner, which outlives these connections.
    const auto done = [&pending, request] {
        pending = nullptr;
        request->deleteLater();
    };
    // Both connections use owner as context, so neither runs after the owner is destroyed. A
    // failed call reaches failed as Ended with the D-Bus error.
    connect(request, &PortalRequest::callFailed, owner, [done, failed](const QDBusError& error) {
        done();
        failed(Ended, error);
    });
    connect(request, &PortalRequest::answered, owner,
            [done, succeeded, failed](uint response, const QVariantMap& results) {
                done();
                // Any other response reaches failed with an empty error, which failureText names
                // by its code.
                if (response == Success)
                    succeeded(results);
                else
                    failed(response, QDBusError());
            });
}

void PortalRequest::listen(const QString& path) {
    path_ = path;
    bus_.connect(PortalNames::service, path_, PortalNames::request, QStringLiteral("Response"), this,
                 SLOT(onResponse(uint, QVariantMap)));
}

void PortalRequest::stopListening() {
    bus_.disconnect(PortalNames::service, path_, PortalNames::request, QStringLiteral("Response"), this,
                    SLOT(onResponse(uint, QVariantMap)));
}

void PortalRequest::onResponse(uint response, const QVariantMap& results) {
    // Drops a second Response, or one that arrives after the deadline or a withdraw.
    if (!open_)
        return;
    open_ = false;
    stopListening();
    qCDebug(lcDesktop, "portal %s answered %u", qUtf8Printable(name_), response);
    emit answered(response, results);
}
