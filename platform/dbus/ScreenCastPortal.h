#pragma once

#include "platform/ScreenCapture.h"
#include "platform/dbus/PortalRequest.h"
#include "platform/dbus/StreamComposition.h"

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QPointer>

#include <functional>

class QDBusError;

// What the portal hands over once the user has allowed it: a PipeWire remote and the stream to read there.
struct PortalStream {
    QDBusUnixFileDescriptor remote;
    uint nodeId = 0;
    StreamPlacement placement;
    bool cursorAsMetadata = false; // false: the cursor is in the picture, or not shown at all
};

// The conversation with the desktop portal's ScreenCast interface: read what it offers, create a session,
// select one monitor with the cursor as metadata where offered, start (the desktop may ask the user), and
// open the PipeWire remote. Each step waits for the portal's answer on the event loop.
// Where the portal can keep the permission, the restore token it hands out is kept for the next session,
// so the user is asked once while the program runs.
class ScreenCastPortal : public QObject {
    Q_OBJECT
public:
    // opened: the stream to read; failed: why there is none (Missing, Declined or Failed), also when the
    // desktop ends a running session or leaves a request unanswered past its deadline.
    ScreenCastPortal(QDBusConnection bus, std::function<void(const PortalStream&)> opened,
                     std::function<void(CaptureState)> failed, QObject* parent = nullptr,
                     PortalDeadlines deadlines = {});
    ~ScreenCastPortal() override;

    // Starts a session; does nothing while one is being opened or open.
    void open();
    // Ends the session; a later open() may use the permission this one was given.
    void close();
    bool active() const { return active_; }
    // Names the window the desktop's question stands over, as portals name windows ("x11:…", "wayland:…");
    // asked when the question is about to be asked, once the window is on the screen.
    void setParentWindow(std::function<QString()> identify) { parentWindow_ = std::move(identify); }

private slots:
    void onSessionClosed();

private:
    void readOffer();
    void createSession();
    void selectSources();
    void openRemote();
    // Sends one request; then runs next with its results when the portal answers with success.
    void send(const QString& method, const QVariantList& arguments, const QVariantMap& options,
              std::chrono::milliseconds deadline, void (ScreenCastPortal::*next)(const QVariantMap& results));
    void sessionCreated(const QVariantMap& results);
    void sourcesSelected(const QVariantMap& results); // starts: the desktop may ask the user here
    void started(const QVariantMap& results);
    void fail(CaptureState why);
    void failCall(const QString& step, const QDBusError& error);
    // Says in the trace why a step failed.
    static void trace(const QString& step, uint response, const QDBusError& callError);

    QDBusConnection bus_;
    PortalDeadlines deadlines_;
    std::function<void(const PortalStream&)> opened_;
    std::function<void(CaptureState)> failed_;
    QPointer<PortalRequest> pending_;
    bool active_ = false;
    uint attempt_ = 0; // answers to an earlier opening are not this one's
    QString session_;
    uint cursorModes_ = 0;
    uint version_ = 0;
    QString restoreToken_;
    std::function<QString()> parentWindow_;
    PortalStream stream_;
};
