#pragma once

#include <QDBusConnection>
#include <QDBusError>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <functional>

// One call to the portal whose answer comes later: the call returns a request object, and that object's
// Response signal carries the result. The signal is listened to before the call is sent, at the path the
// portal will use, so the answer cannot slip past.
class PortalRequest : public QObject {
    Q_OBJECT
public:
    enum Response : uint { Success = 0, Cancelled = 1, Ended = 2 };

    // Calls `method` of `interface` with `arguments` followed by `options`, to which a handle token is added
    // unless they hold one already.
    PortalRequest(QDBusConnection bus, const QString& interface, const QString& method,
                  QVariantList arguments, QVariantMap options, QObject* parent);
    // A request still open is withdrawn (the portal closes its dialog).
    ~PortalRequest() override;

    // The object path a portal answer names its session by; sent as a path or as a string.
    static QString sessionHandleIn(const QVariantMap& results);

    // One step of a portal conversation held by `owner`: sends the request and keeps it in `pending` (so the
    // owner can withdraw it) until it answers. Then `succeeded` gets the results of a successful answer, or
    // `failed` the response code and, where the call itself failed, its error. The request goes once its
    // answer has been handled.
    static void send(QPointer<PortalRequest>& pending, QObject* owner, const QDBusConnection& bus,
                     const QString& interface, const QString& method, const QVariantList& arguments,
                     const QVariantMap& options, std::function<void(const QVariantMap& results)> succeeded,
                     std::function<void(uint response, const QDBusError& callError)> failed);

signals:
    void answered(uint response, const QVariantMap& results);
    void callFailed(const QDBusError& error);

private slots:
    void onResponse(uint response, const QVariantMap& results);

private:
    void listen(const QString& path);
    void stopListening();

    QDBusConnection bus_;
    QString path_;
    bool open_ = true;
};
