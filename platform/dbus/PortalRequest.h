#pragma once

#include <QDBusConnection>
#include <QDBusError>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <chrono>
#include <functional>

// How long the portal may take to answer a request: one it answers by itself, and one where the desktop may
// first ask the user (a dialog, a chooser). A request unanswered by then is withdrawn and fails, so that a
// portal that hangs ends as a failure the caller shows, not as a wait for ever.
struct PortalDeadlines {
    std::chrono::milliseconds byItself{std::chrono::seconds(25)};
    std::chrono::milliseconds askingTheUser{std::chrono::minutes(5)};
};

// One call to the portal whose answer comes later: the call returns a request object, and that object's
// Response signal carries the result. The signal is listened to before the call is sent, at the path the
// portal will use, so the answer cannot slip past.
class PortalRequest : public QObject {
    Q_OBJECT
public:
    // The portal's answers, and one of our own: no answer by the deadline.
    enum Response : uint { Success = 0, Cancelled = 1, Ended = 2, Unanswered = 3 };

    // Calls `method` of `interface` with `arguments` followed by `options`, to which a handle token is added
    // unless they hold one already. Unanswered after `deadline`, the request is withdrawn and answers
    // Unanswered.
    PortalRequest(QDBusConnection bus, const QString& interface, const QString& method,
                  QVariantList arguments, QVariantMap options, std::chrono::milliseconds deadline,
                  QObject* parent);
    // A request still open is withdrawn (the portal closes its dialog).
    ~PortalRequest() override;

    // The object path a portal answer names its session by; sent as a path or as a string.
    static QString sessionHandleIn(const QVariantMap& results);
    // Why a request failed, for the trace: the call's error, else what the answer means.
    static QString failureText(uint response, const QDBusError& callError);

    // One step of a portal conversation held by `owner`: sends the request and keeps it in `pending` (so the
    // owner can withdraw it) until it answers. Then `succeeded` gets the results of a successful answer, or
    // `failed` the response code and, where the call itself failed, its error. The request goes once its
    // answer has been handled.
    static void send(QPointer<PortalRequest>& pending, QObject* owner, const QDBusConnection& bus,
                     const QString& interface, const QString& method, const QVariantList& arguments,
                     const QVariantMap& options, std::chrono::milliseconds deadline,
                     std::function<void(const QVariantMap& results)> succeeded,
                     std::function<void(uint response, const QDBusError& callError)> failed);

signals:
    void answered(uint response, const QVariantMap& results);
    void callFailed(const QDBusError& error);

private slots:
    void onResponse(uint response, const QVariantMap& results);
    void onDeadline();

private:
    void listen(const QString& path);
    void stopListening();
    // Stops listening and closes the request at the portal (its dialog goes).
    void withdraw();

    QDBusConnection bus_;
    QString name_; // "ScreenCast.Start", for the trace
    QString path_;
    std::chrono::milliseconds deadline_;
    bool open_ = true;
};
