/*
 * Drives the ScreenCast portal as a chain of asynchronous steps. readOffer reads the interface's
 * properties, then createSession, selectSources and sourcesSelected (which sends Start) each go
 * through send, which hands the results of a successful answer to the next step. openRemote
 * finally passes the filled stream_ to opened_. The direct D-Bus calls check active_ and attempt_,
 * so an answer to a closed or earlier opening is dropped. Any failure goes through fail, which
 * closes the session and withdraws a pending request before telling failed_ why; restoreToken_
 * outlives close, so a later open can reuse the permission.
 */
#include "platform/dbus/ScreenCastPortal.h"

#include "platform/Logging.h"
#include "platform/dbus/PortalNames.h"
#include "platform/dbus/WhenAnswered.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace {

// org.freedesktop.portal.ScreenCast values.
constexpr uint monitorSource = 1;
// Cursor modes are single bits; the portal's AvailableCursorModes is their union, which
// selectSources tests with &.
constexpr uint cursorHidden = 1, cursorEmbedded = 2, cursorMetadata = 4;
constexpr uint persistWhileRunning = 1;
// persist_mode and restore_token are only sent to a portal reporting this interface version or
// later.
constexpr uint firstVersionWithRestore = 4;

// Sorts a failed call into Missing (no portal, no ScreenCast interface, no bus) or, by returning
// false, Failed; the name-has-no-owner error is matched by its name.
bool meansMissing(const QDBusError& error) {
    switch (error.type()) {
    case QDBusError::ServiceUnknown:
    case QDBusError::UnknownObject:
    case QDBusError::UnknownInterface:
    case QDBusError::UnknownMethod:
    case QDBusError::UnknownProperty:
    case QDBusError::InvalidArgs: // asked for the properties of an interface the portal lacks
    case QDBusError::Disconnected:
        return true;
    default:
        return error.name() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner");
    }
}

// A (ii) pair of the stream's properties.
bool readPair(const QVariant& value, int& first, int& second) {
    // Anything that is not a D-Bus structure leaves first and second untouched, so callers keep
    // whatever they set beforehand.
    if (!value.canConvert<QDBusArgument>())
        return false;
    const QDBusArgument argument = value.value<QDBusArgument>();
    argument.beginStructure();
    argument >> first >> second;
    argument.endStructure();
    return true;
}

// The first stream of Start's results: its node and where it lies; false when there is none.
bool readFirstStream(const QVariant& streams, PortalStream& stream) {
    if (!streams.canConvert<QDBusArgument>())
        return false;
    const QDBusArgument argument = streams.value<QDBusArgument>();
    bool found = false;
    argument.beginArray();
    // Every entry is read off the argument, so the array is walked to its end before endArray, but
    // only the first entry's node and placement are kept; later ones are skipped by the found
    // check.
    while (!argument.atEnd()) {
        uint node = 0;
        QVariantMap properties;
        argument.beginStructure();
        argument >> node >> properties;
        argument.endStructure();
        if (found)
            continue;
        found = true;
        stream.nodeId = node;
        // Reset first, so a stream without position or size gets the defaulted placement rather
        // than one left from an earlier start, since readPair leaves its outputs as they are when
        // a property is absent.
        stream.placement = {};
        readPair(properties.value(QStringLiteral("position")), stream.placement.x, stream.placement.y);
        readPair(properties.value(QStringLiteral("size")), stream.placement.width, stream.placement.height);
    }
    argument.endArray();
    return found;
}

} // namespace

ScreenCastPortal::ScreenCastPortal(QDBusConnection bus, std::function<void(const PortalStream&)> opened,
                                   std::function<void(CaptureState)> failed, QObject* parent,
                                   PortalDeadlines deadlines)
    : QObject(parent), bus_(std::move(bus)), deadlines_(deadlines), opened_(std::move(opened)),
      failed_(std::move(failed)) {}

ScreenCastPortal::~ScreenCastPortal() {
    close();
}

void ScreenCastPortal::open() {
    if (active_)
        return;
    // Set before the first call goes out, so a second open() during the conversation returns
    // early; attempt_ marks this opening, e.g. open, close, open turns it 1 then 2, and a GetAll
    // answer captured with 1 is then ignored.
    active_ = true;
    ++attempt_;
    readOffer();
}

void ScreenCastPortal::close() {
    active_ = false;
    delete pending_; // withdraws a question still open
    // Nothing was created at the portal yet, or the desktop already ended the session, so there is
    // no Close to send.
    if (session_.isEmpty())
        return;
    // The Closed watch is removed before Close is asked, so the desktop's answer to our own Close
    // no longer reaches onSessionClosed.
    bus_.disconnect(PortalNames::service, session_, PortalNames::session, QStringLiteral("Closed"), this,
                    SLOT(onSessionClosed()));
    bus_.asyncCall(QDBusMessage::createMethodCall(PortalNames::service, session_, PortalNames::session,
                                                  QStringLiteral("Close")));
    session_.clear();
}

void ScreenCastPortal::onSessionClosed() {
    // xdg-desktop-portal closes the session right behind a refusal; that Closed may still be on its way when
    // the refusal has closed the conversation, and must not turn "declined" into "failed".
    if (!active_)
        return;
    qCWarning(lcCapture, "the desktop closed the screen cast session");
    // Cleared before fail, so close() neither disconnects from nor sends Close to a session the
    // desktop has already ended.
    session_.clear();
    fail(CaptureState::Failed);
}

void ScreenCastPortal::fail(CaptureState why) {
    // close() runs first, so failed_ finds the portal inactive and may call open() again at once.
    close();
    if (failed_)
        failed_(why);
}

void ScreenCastPortal::trace(const QString& step, uint response, const QDBusError& callError) {
    qCWarning(lcCapture, "screen cast portal %s: %s", qUtf8Printable(step),
              qUtf8Printable(PortalRequest::failureText(response, callError)));
}

void ScreenCastPortal::failCall(const QString& step, const QDBusError& error) {
    // Ended is passed together with a valid error, so failureText reports the call's error rather
    // than the response.
    trace(step, PortalRequest::Ended, error);
    fail(meansMissing(error) ? CaptureState::Missing : CaptureState::Failed);
}

void ScreenCastPortal::readOffer() {
    QDBusMessage call = QDBusMessage::createMethodCall(PortalNames::service, PortalNames::path,
                                                       PortalNames::properties, QStringLiteral("GetAll"));
    call.setArguments({PortalNames::screenCast});
    whenAnswered(this, bus_.asyncCall(call), [this, attempt = attempt_](const QDBusPendingCall& answer) {
        const QDBusPendingReply<QVariantMap> reply = answer;
        // Checked after the reply is taken from answer: a close() or a new open() since the call
        // was sent makes this answer stale.
        if (!active_ || attempt != attempt_)
            return;
        if (reply.isError())
            return failCall(QStringLiteral("GetAll"), reply.error());
        const QVariantMap offer = reply.value();
        // A missing property reads as 0, so a portal that lists no source types is treated like
        // one without monitors: Missing.
        const uint sources = offer.value(QStringLiteral("AvailableSourceTypes")).toUInt();
        if (!(sources & monitorSource)) {
            qCWarning(lcCapture, "the screen cast portal offers no monitors (source types %u)", sources);
            return fail(CaptureState::Missing);
        }
        cursorModes_ = offer.value(QStringLiteral("AvailableCursorModes")).toUInt();
        version_ = offer.value(QStringLiteral("version")).toUInt();
        qCDebug(lcCapture, "screen cast portal version %u, cursor modes %u", version_, cursorModes_);
        createSession();
    });
}

void ScreenCastPortal::send(const QString& method, const QVariantList& arguments, const QVariantMap& options,
                            std::chrono::milliseconds deadline,
                            void (ScreenCastPortal::*next)(const QVariantMap&)) {
    PortalRequest::send(
        pending_, this, bus_, PortalNames::screenCast, method, arguments, options, deadline,
        [this, next](const QVariantMap& results) { (this->*next)(results); },
        [this, method](uint response, const QDBusError& callError) {
            // A call error is classified by meansMissing; otherwise the portal answered: Cancelled
            // (1) means the user declined, while Ended (2) or Unanswered (3, the deadline passed)
            // count as Failed.
            if (callError.isValid())
                return failCall(method, callError);
            trace(method, response, callError);
            fail(response == PortalRequest::Cancelled ? CaptureState::Declined : CaptureState::Failed);
        });
}

void ScreenCastPortal::createSession() {
    // byItself: creating a session involves no question to the user, so the shorter deadline
    // applies.
    send(QStringLiteral("CreateSession"), {},
         {{QStringLiteral("session_handle_token"), QStringLiteral("qinghe_magnifier")}}, deadlines_.byItself,
         &ScreenCastPortal::sessionCreated);
}

void ScreenCastPortal::sessionCreated(const QVariantMap& results) {
    // An empty result means the answer named no session path, whether as an object path or as a
    // string.
    session_ = PortalRequest::sessionHandleIn(results);
    if (session_.isEmpty()) {
        qCWarning(lcCapture, "the screen cast portal named no session");
        return fail(CaptureState::Failed);
    }
    // Watching Closed on the session's path lets a desktop that ends a running cast reach
    // onSessionClosed and fail the capture.
    bus_.connect(PortalNames::service, session_, PortalNames::session, QStringLiteral("Closed"), this,
                 SLOT(onSessionClosed()));
    selectSources();
}

void ScreenCastPortal::selectSources() {
    // The pointer's position is what the magnifier follows: as metadata where the desktop offers it,
    // otherwise at least drawn into the picture.
    const uint cursorMode = cursorModes_ & cursorMetadata   ? cursorMetadata
                            : cursorModes_ & cursorEmbedded ? cursorEmbedded
                                                            : cursorHidden;
    stream_.cursorAsMetadata = cursorMode == cursorMetadata;
    QVariantMap options{{QStringLiteral("types"), monitorSource},
                        {QStringLiteral("multiple"), false},
                        {QStringLiteral("cursor_mode"), cursorMode}};
    // Persist mode 1 keeps the permission while the program runs; the token from the previous
    // start, if any, is sent along with it.
    if (version_ >= firstVersionWithRestore) {
        options.insert(QStringLiteral("persist_mode"), persistWhileRunning);
        if (!restoreToken_.isEmpty())
            options.insert(QStringLiteral("restore_token"), restoreToken_);
    }
    // Some desktops let the user choose the monitor here already.
    send(QStringLiteral("SelectSources"), {QVariant::fromValue(QDBusObjectPath(session_))}, options,
         deadlines_.askingTheUser, &ScreenCastPortal::sourcesSelected);
}

void ScreenCastPortal::sourcesSelected(const QVariantMap&) {
    // The parent window is identified now, just before Start, not when setParentWindow stored the
    // function; with none set an empty string is sent.
    const QString parent = parentWindow_ ? parentWindow_() : QString();
    qCDebug(lcCapture, "screen cast starts, the desktop's question over window \"%s\"",
            qUtf8Printable(parent));
    send(QStringLiteral("Start"), {QVariant::fromValue(QDBusObjectPath(session_)), parent}, {},
         deadlines_.askingTheUser, &ScreenCastPortal::started);
}

void ScreenCastPortal::started(const QVariantMap& results) {
    // A token is good for one use; the portal hands out the next one with each start.
    const QString token = results.value(QStringLiteral("restore_token")).toString();
    // An answer without a token keeps the previous one, so a later start can still send it.
    if (!token.isEmpty())
        restoreToken_ = token;
    // A successful Start whose streams entry is absent or empty still fails, as there is no node
    // to read.
    if (!readFirstStream(results.value(QStringLiteral("streams")), stream_)) {
        qCWarning(lcCapture, "the screen cast portal started no stream");
        return fail(CaptureState::Failed);
    }
    qCDebug(lcCapture, "screen cast stream %u: %dx%d at %d,%d", stream_.nodeId, stream_.placement.width,
            stream_.placement.height, stream_.placement.x, stream_.placement.y);
    openRemote();
}

void ScreenCastPortal::openRemote() {
    QDBusMessage call =
        QDBusMessage::createMethodCall(PortalNames::service, PortalNames::path, PortalNames::screenCast,
                                       QStringLiteral("OpenPipeWireRemote"));
    // The empty map is the call's options argument.
    call.setArguments({QVariant::fromValue(QDBusObjectPath(session_)), QVariantMap()});
    whenAnswered(this, bus_.asyncCall(call), [this, attempt = attempt_](const QDBusPendingCall& answer) {
        const QDBusPendingReply<QDBusUnixFileDescriptor> reply = answer;
        // Same stale-answer check as in readOffer: the descriptor for a closed or superseded
        // opening is dropped.
        if (!active_ || attempt != attempt_)
            return;
        if (reply.isError())
            trace(QStringLiteral("OpenPipeWireRemote"), PortalRequest::Ended, reply.error());
        else if (!reply.value().isValid())
            qCWarning(lcCapture, "the screen cast portal handed out no PipeWire remote");
        // Both an error and an invalid descriptor end as Failed; the two branches above only word
        // the trace differently.
        if (reply.isError() || !reply.value().isValid())
            return fail(CaptureState::Failed);
        // stream_ already holds the node, placement and cursor mode from the earlier steps; the
        // remote completes it before opened_ gets it.
        stream_.remote = reply.value();
        if (opened_)
            opened_(stream_);
    });
}
